#pragma once
// tolvane-cli eval: works formulas with the text evaluator and prints, per formula, the value
// and the text as the evaluator leaves it.

#include <iosfwd>
#include <string>
#include <vector>

namespace tolvane::cli {

// args are the words after "eval". Returns the exit status: 0 whatever the formulas give,
// 2 for a usage error.
int RunEvalCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err);

}  // namespace tolvane::cli
