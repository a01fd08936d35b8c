#pragma once
// tolvane-cli show: prints a Worksheet (with its Variables Library), a Variables Library or an
// Equations Library, as tables or as one JSON object.

#include <iosfwd>
#include <string>
#include <vector>

namespace tolvane::cli {

// args are the words after "show": the file and optionally --json. Returns the exit status:
// 0 when the document was read, 2 when it could not be read (the reason is on err) or for a
// usage error.
int RunShowCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tolvane::cli
