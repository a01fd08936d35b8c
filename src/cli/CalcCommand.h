#pragma once
// tolvane-cli calc: loads a Worksheet with its Variables Library, calculates its records and
// prints their results as a table or as JSON.

#include <iosfwd>
#include <string>
#include <vector>

namespace tolvane::cli {

// args are the words after "calc". Returns the exit status: 0 when every requested record was
// calculated, 1 when some were not, 2 for a usage error or a file that cannot be read.
int RunCalcCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tolvane::cli
