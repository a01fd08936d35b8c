// tolvane-cli: batch runs of Tolvane's worksheets and formulas.

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "CalcCommand.h"
#include "EvalCommand.h"
#include "ReportCommand.h"
#include "ShowCommand.h"

namespace {

// Goes to stdout for --help, -h or no arguments at all, and to stderr after an unknown command.
constexpr std::string_view Usage =
    "usage: tolvane-cli COMMAND [OPTIONS]\n"
    "\n"
    "commands:\n"
    "  eval [--precision 3|5|9] FORMULA...\n"
    "  eval [--precision 3|5|9] --stdin\n"
    "                     print the value of each formula, a TAB, and the formula as the\n"
    "                     evaluator leaves it (\"%\" + formula + \" \" + code on failure)\n"
    "  calc FILE.TV [--all | --record NAME] [--method standard|quick|scan]\n"
    "       [--scan-var NAME] [--int-start VALUE] [--min-max] [--raw-data]\n"
    "       [--precision 3|5|9] [--threads N] [--save] [--json]\n"
    "                     calculate the Worksheet's Incomplete records (all of them, or\n"
    "                     one) and print their results as a table or as JSON; Standard\n"
    "                     Calc runs on N threads (default: every hardware thread)\n"
    "  show FILE.TV|FILE.VAR|FILE.EQ [--json]\n"
    "                     print a document's records and notes (a Worksheet with its\n"
    "                     Variables Library), each status as the program shows it after\n"
    "                     loading, as tables or as one JSON object; the kind of document\n"
    "                     is told by the file's first field\n"
    "  report FILE.TV|FILE.VAR|FILE.EQ [--kind work|var|eq]\n"
    "       [--mode summary|record NAME|all] [--probabilities] [--sensitivities]\n"
    "       [--graphs] [--pdf] [--precision 3|5|9] [-o OUT]\n"
    "                     print a document as the desktop program's File > Print does:\n"
    "                     an RTF document (opened by word processors under its .doc\n"
    "                     name), or with --pdf a PDF file, in the Worksheet's folder,\n"
    "                     or OUT; prints its path\n"
    "  --version          print the version\n"
    "  --help             print this text\n";

}  // namespace

int main(int argc, char** argv) {
    // Drops the program name, so args[0] is the command word and each command gets only the words
    // after it.
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        std::cout << Usage;
        // No arguments is a usage error with exit status 2, though it prints the same text that
        // --help prints with exit status 0.
        return args.empty() ? 2 : 0;
    }
    // TOLVANE_VERSION is a macro that the build must define, since this file declares no such
    // name.
    if (args[0] == "--version") {
        std::cout << "tolvane-cli " << TOLVANE_VERSION << '\n';
        return 0;
    }
    if (args[0] == "eval") {
        // Unties the C++ streams from C stdio before eval reads std::cin for --stdin. After this,
        // output written through C stdio and through std::cout is no longer kept in order.
        std::ios::sync_with_stdio(false);
        // eval is the only command that is handed std::cin, which it reads for --stdin.
        return tolvane::cli::RunEvalCommand({args.begin() + 1, args.end()}, std::cin, std::cout,
                                            std::cerr);
    }
    if (args[0] == "calc")
        return tolvane::cli::RunCalcCommand({args.begin() + 1, args.end()}, std::cout, std::cerr);
    if (args[0] == "report")
        return tolvane::cli::RunReportCommand({args.begin() + 1, args.end()}, std::cout, std::cerr);
    if (args[0] == "show")
        return tolvane::cli::RunShowCommand({args.begin() + 1, args.end()}, std::cout, std::cerr);
    // Exit status 2 marks usage errors here, as it does in the commands' own argument parsing,
    // which RunShowCommand shows.
    std::cerr << "tolvane-cli: unknown command '" << args[0] << "'\n" << Usage;
    return 2;
}
