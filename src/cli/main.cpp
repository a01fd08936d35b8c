// tolvane-cli: batch runs of Tolvane's worksheets and formulas.

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view Usage =
    "usage: tolvane-cli COMMAND [OPTIONS]\n"
    "\n"
    "commands:\n"
    "  --version          print the version\n"
    "  --help             print this text\n";

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        std::cout << Usage;
        return args.empty() ? 2 : 0;
    }
    if (args[0] == "--version") {
        std::cout << "tolvane-cli " << TOLVANE_VERSION << '\n';
        return 0;
    }
    std::cerr << "tolvane-cli: unknown command '" << args[0] << "'\n" << Usage;
    return 2;
}
