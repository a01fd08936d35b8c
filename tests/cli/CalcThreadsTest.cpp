// tolvane-cli calc --threads: the same output on any number of threads, and counts it refuses.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/CliRunner.h"

namespace tolvane::test {
namespace {

namespace fs = std::filesystem;

// The examples folder is found two parent_path steps above TOLVANE_TEST_DATA, with examples
// appended.
const fs::path Examples = fs::path(TOLVANE_TEST_DATA).parent_path().parent_path() / "examples";

TEST(CalcThreads, SameOutputOnAnyNumberOfThreads) {
    for (const char* base : {"Amplifier", "RCFilter", "Regulator"}) {
        // Single quotes keep the example's path one argument on the command line RunCli is given,
        // even if it holds spaces.
        std::string file = "'" + (Examples / (std::string(base) + ".TV")).string() + "'";
        // The run on one thread is the reference; --precision 9 prints enough digits that a
        // difference in rounding between thread counts would show.
        CliRun one = RunCli("calc " + file + " --all --json --precision 9 --threads 1");
        ASSERT_EQ(one.status, 0) << base << one.err;
        ASSERT_NE(one.out.find("\"name\""), std::string::npos) << one.out;
        for (const char* n : {"2", "3", "16"}) {
            CliRun many = RunCli("calc " + file + " --all --json --precision 9 --threads " + n);
            EXPECT_EQ(many.status, one.status) << base << " " << n;
            // Standard output must match byte for byte, so the thread count may change neither the
            // order of records nor any printed digit.
            EXPECT_EQ(many.out, one.out) << base << " " << n;
        }
    }
}

TEST(CalcThreads, CountsRefusedWithTheUsage) {
    std::string file = "'" + (Examples / "Regulator.TV").string() + "'";
    // Zero, a negative, a word, a fraction, an empty value and a very large count are each
    // refused.
    for (const char* bad : {"0", "-1", "x", "2.5", "", "99999"}) {
        CliRun run = RunCli("calc " + file + " --threads '" + bad + "'");
        EXPECT_EQ(run.status, 2) << bad;
        EXPECT_NE(run.err.find("usage: tolvane-cli calc"), std::string::npos) << bad;
        EXPECT_NE(run.err.find("[--threads N]"), std::string::npos) << bad;
    }
    // A --threads with no value after it is also a usage error, with exit status 2.
    CliRun missing = RunCli("calc " + file + " --threads");
    EXPECT_EQ(missing.status, 2);
}

}  // namespace
}  // namespace tolvane::test
