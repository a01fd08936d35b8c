// Every subcommand of tolvane-cli refuses an option it does not know, wherever it stands, with
// its usage and exit status 2, and does nothing else: no value printed, no file read or written.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/CliRunner.h"

namespace tolvane::test {
namespace {

namespace fs = std::filesystem;

const fs::path Examples = fs::path(TOLVANE_TEST_DATA).parent_path().parent_path() / "examples";

struct Subcommand {
    const char* name;
    std::string operand;  // what the subcommand would work on, were the option not there
};

TEST(UnknownOptions, EverySubcommandRefusesThemWithItsUsage) {
    const std::string worksheet = "'" + (Examples / "Regulator.TV").string() + "'";
    const Subcommand subcommands[] = {
        {"eval", "1+1"},
        {"calc", worksheet},
        {"show", worksheet},
        {"report", worksheet + " -o /dev/null"},
    };
    // Options no subcommand takes: a misspelling, another program's "=" form, a wrong case.
    const char* options[] = {"--bogus", "--precision=5", "--JSON"};
    for (const Subcommand& sub : subcommands) {
        for (const char* option : options) {
            for (bool first : {true, false}) {
                std::string args =
                    std::string(sub.name) + " " +
                    (first ? std::string(option) + " " + sub.operand : sub.operand + " " + option);
                SCOPED_TRACE(args);
                CliRun run = RunCli(args);
                EXPECT_EQ(run.status, 2);
                EXPECT_EQ(run.out, "");
                EXPECT_NE(run.err.find("'" + std::string(option) + "'"), std::string::npos)
                    << run.err;
                EXPECT_NE(run.err.find("usage: tolvane-cli " + std::string(sub.name)),
                          std::string::npos)
                    << run.err;
            }
        }
    }
}

// A formula may start with "-", so eval takes "-x" as one; the subcommands that name files take
// a single "-" as an option too, and refuse it.
TEST(UnknownOptions, ASingleDashIsAnOptionOnlyWhereFilesAreNamed) {
    const std::string worksheet = "'" + (Examples / "Regulator.TV").string() + "'";
    for (const char* sub : {"calc", "show", "report"}) {
        CliRun run = RunCli(std::string(sub) + " " + worksheet + " -x");
        EXPECT_EQ(run.status, 2) << sub;
        EXPECT_EQ(run.out, "") << sub;
        EXPECT_NE(run.err.find("usage: tolvane-cli " + std::string(sub)), std::string::npos)
            << sub << ": " << run.err;
    }
    CliRun eval = RunCli("eval -e -- --2");
    EXPECT_EQ(eval.status, 0) << eval.err;
    EXPECT_EQ(eval.out, "-2.71828182845905\t-e\n2\t--2\n");
}

}  // namespace
}  // namespace tolvane::test
