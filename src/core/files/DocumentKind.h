#pragma once
// Which of the three documents a file holds, told by the magic text of its first field; the
// older magics of files written before the program took its present name count too.

#include <string_view>

#include "port/WorkspaceEvents.h"

namespace tolvane {

// ".TV", ".VAR" or ".EQ" for a file whose first field is one of their magics; "" for anything
// else (another file, an empty one, binary junk).
std::string_view DocumentKindOf(std::string_view bytes);

// The kind named by a path's extension, in any mix of capitals; "" for another extension.
std::string_view DocumentKindOfPath(std::string_view path);

// The document of a kind ".TV", ".VAR" or ".EQ" (the Equations Library for anything else).
Document DocumentOfKind(std::string_view kind);

}  // namespace tolvane
