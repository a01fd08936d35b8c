#pragma once
// tolvane-cli report: prints a Worksheet, Variables Library or Equations Library document as
// the desktop program's File > Print does, without a display.

#include <iosfwd>
#include <string>
#include <vector>

namespace tolvane::cli {

int RunReportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tolvane::cli
