// tolvane-cli show, run as a program.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "shell/FileErrors.h"
#include "support/CliRunner.h"

namespace {

using tolvane::test::CliRun;
using tolvane::test::RunCli;

namespace fs = std::filesystem;

std::string ShowData(const std::string& name) {
    return (fs::path(TOLVANE_TEST_DATA) / "show" / name).string();
}

CliRun RunShow(const std::string& args) {
    return RunCli("show " + args);
}

TEST(ShowCommand, PrintsRecordsAndLibraryAsATable) {
    CliRun run = RunShow("'" + ShowData("Show.TV") + "'");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              "Worksheet Show.TV: 4 records\n"
              "No.\tStatus\tName\tFormula\tMin Limit\tMax Limit\tMinimum\tAverage\tMaximum\n"
              "1\tOK\tGain\tR2/R1\t9\t11\t9.5\t10\t10.5\n"
              "2\tQ/INFO\tVout\tGain*Vin\t\t\t.95\t1\t1.05\n"
              "3\tIncomplete\tSpare\t\t\t\t0\t0\t0\n"
              "4\tALERT\tLoss\t20*LOG(Vout)\t\t.3\t-.445\t0\t.424\n"
              "\n"
              "Variables Library ShowLib.VAR: 3 variables\n"
              "Name\tDescription\tMinimum\tMaximum\tScale\tSamples\tPeaking\tSkew\tType\n"
              "R1\tinput\t990\t1010\tLIN\t3\t2.8\t.5\tStat\n"
              "R2\tfeedback\t9000\t11000\tLOG\t2\t3\t.25\tDyn\n"
              "Vin\tnot entered\t\t\tLIN\t2\t2.8\t.5\tStat\n");
}

TEST(ShowCommand, PrintsOneJsonObject) {
    CliRun run = RunShow("--json '" + ShowData("Show.TV") + "'");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(
        run.out,
        "{\"records\":["
        "{\"number\":1,\"status\":\"OK\",\"name\":\"Gain\",\"description\":\"Stage gain, "
        "5\u00b5F\\tfilm\",\"formula\":\"R2/R1\",\"min_limit\":9,\"max_limit\":11,"
        "\"minimum\":9.5,\"average\":10,\"maximum\":10.5},"
        "{\"number\":2,\"status\":\"Q/INFO\",\"name\":\"Vout\",\"description\":\"Output\","
        "\"formula\":\"Gain*Vin\",\"min_limit\":null,\"max_limit\":null,\"minimum\":0.95,"
        "\"average\":1,\"maximum\":1.05},"
        "{\"number\":3,\"status\":\"Incomplete\",\"name\":\"Spare\",\"description\":\"\","
        "\"formula\":\"\",\"min_limit\":null,\"max_limit\":null,\"minimum\":0,\"average\":0,"
        "\"maximum\":0},"
        "{\"number\":4,\"status\":\"ALERT\",\"name\":\"Loss\",\"description\":\"Loss \\\\ dB\","
        "\"formula\":\"20*LOG(Vout)\",\"min_limit\":null,\"max_limit\":0.3,\"minimum\":-0.445,"
        "\"average\":0,\"maximum\":0.424}],"
        "\"variables\":["
        "{\"name\":\"R1\",\"description\":\"input\",\"minimum\":990,\"maximum\":1010,"
        "\"scale\":\"LIN\",\"samples\":3,\"peaking\":2.8,\"skew\":0.5,\"type\":\"Stat\"},"
        "{\"name\":\"R2\",\"description\":\"feedback\",\"minimum\":9000,\"maximum\":11000,"
        "\"scale\":\"LOG\",\"samples\":2,\"peaking\":3,\"skew\":0.25,\"type\":\"Dyn\"},"
        "{\"name\":\"Vin\",\"description\":\"not entered\",\"minimum\":null,\"maximum\":null,"
        "\"scale\":\"LIN\",\"samples\":2,\"peaking\":2.8,\"skew\":0.5,\"type\":\"Stat\"}]}\n");
}

struct UnreadableCase {
    const char* what;
    std::string args;
    std::string err;  // standard error, exactly
};

TEST(ShowCommand, UnreadableFilesGiveTheFileErrorAndStatus2) {
    using tolvane::FileErrorKind;
    auto fileError = [](FileErrorKind kind, const std::string& name) {
        return tolvane::FileErrorTitle(kind) + ": " + tolvane::FileErrorMessage(kind, name) + "\n";
    };
    const std::string library = (fs::path(TOLVANE_TEST_DATA) / "files" / "LIB4.VAR").string();
    const UnreadableCase cases[] = {
        {"missing", "'" + ShowData("Nope.TV") + "'",
         fileError(FileErrorKind::FileNotFound, "Nope.TV")},
        {"cut short", "'" + ShowData("Cut.TV") + "'",
         fileError(FileErrorKind::ReadPastEnd, "Cut.TV")},
        {"binary junk", "'" + ShowData("Junk.TV") + "' --json",
         "WORKSHEET: " + ShowData("Junk.TV") + " is not a TV Worksheet file.\n"},
        {"another kind", "'" + library + "'",
         "WORKSHEET: " + library + " is not a TV Worksheet file.\n"},
        {"no file named", "", "usage: tolvane-cli show FILE.TV [--json]\n"},
    };
    for (const UnreadableCase& c : cases) {
        SCOPED_TRACE(c.what);
        CliRun run = RunShow(c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
    }
}

}  // namespace
