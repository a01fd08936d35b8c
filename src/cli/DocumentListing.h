#pragma once
// What tolvane-cli show prints for a loaded document: a table per record table (tab-separated,
// one line per record) with the notes after it, or one JSON object.

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "workspace/Workspace.h"

namespace tolvane::cli {

struct DocumentListing {
    const Workspace& ws;
    std::string_view kind;  // ".TV" (with its Variables Library), ".VAR" or ".EQ"
    // The plain text of each record's note, by record number (0 unused); "" for none.
    std::vector<std::string> notes;
};

void PrintListingText(const DocumentListing& doc, std::ostream& out);
void PrintListingJson(const DocumentListing& doc, std::ostream& out);

}  // namespace tolvane::cli
