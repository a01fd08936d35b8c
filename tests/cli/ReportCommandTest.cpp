// tolvane-cli report, run as a program on a calculated copy of a shipped example.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "files/DocumentFiles.h"
#include "files/FileSession.h"
#include "port/NoWorkspaceEvents.h"
#include "stats/GraphText.h"
#include "support/CliRunner.h"
#include "support/ReportRtf.h"
#include "support/ScriptedUi.h"

namespace {

using tolvane::test::CliRun;
using tolvane::test::ReadReport;
using tolvane::test::ReadWholeFile;
using tolvane::test::ReportRead;
using tolvane::test::RunCli;

namespace fs = std::filesystem;

// The repository's examples folder, two levels above the test data folder.
const fs::path ExamplesFolder =
    fs::path(TOLVANE_TEST_DATA).parent_path().parent_path() / "examples";

class ReportCommand : public ::testing::Test {
  protected:
    // Each test gets a fresh folder holding only the SensorFrontEnd files, calculated and saved by
    // calc --all --save so that report finds stored results; a failed calc stops the test in
    // SetUp.
    void SetUp() override {
        // Leftovers of an earlier run with the same process id are cleared first.
        dir = fs::temp_directory_path() / ("tolvane-report-cli-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const auto& e : fs::directory_iterator(ExamplesFolder))
            if (e.path().filename().string().starts_with("SensorFrontEnd"))
                fs::copy_file(e.path(), dir / e.path().filename());
        CliRun calc = RunCli("calc SensorFrontEnd.TV --all --save", "", dir);
        ASSERT_EQ(calc.status, 0) << calc.err;
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs in dir, so the worksheet name and any -o name are relative to it, and the default
    // document lands there.
    CliRun Report(const std::string& args) { return RunCli("report " + args, "", dir); }

    fs::path dir;
};

// Rows[1] is the value row of the first record, Vmid, and Texts[6] its minimum at three digits;
// Rows[13] is the value row of the seventh record, Vzero, with its status and outside probability.
TEST_F(ReportCommand, AllRecordsWithProbabilitiesGoBesideTheWorksheet) {
    CliRun run = Report("SensorFrontEnd.TV --mode all --probabilities --precision 3");
    ASSERT_EQ(run.status, 0) << run.err;
    fs::path doc = dir / "SensorFrontEnd Analysis Worksheet.doc";
    EXPECT_EQ(run.out, doc.string() + "\n");
    ReportRead read = ReadReport(ReadWholeFile(doc));
    // A heading row and a value row per record.
    ASSERT_EQ(read.Rows.size(), 2 * 15u);
    EXPECT_EQ(read.Rows[1].Texts[2], "Vmid");
    EXPECT_EQ(read.Rows[1].Texts[6], "0.249");
    EXPECT_EQ(read.Rows[13].Texts[1], "ALERT\n0.532 %");
#ifdef TOLVANE_CLI_DRAWS
    // Every record of the example has a range, so each gets its probability chart.
    ASSERT_EQ(read.Pictures.size(), 15u);
    // Each picture must start with the PNG signature.
    for (const auto& picture : read.Pictures) EXPECT_TRUE(picture.Bytes.starts_with("\x89PNG"));
#else
    EXPECT_TRUE(read.Pictures.empty());
    // Without drawing the report still succeeds and says on standard error how many charts it
    // omitted.
    EXPECT_NE(run.err.find("15 charts left out"), std::string::npos) << run.err;
#endif
}

// The Results window's sensitivity panel and the Graph window's graphs go into the document as
// pictures as wide as the probability chart: the panel first, then one graph per graph the
// calculation stored with the record, in the Graph frame's shape.
TEST_F(ReportCommand, SensitivitiesAndGraphsOfARecord) {
    // A one-record report adds the record's name to the default document name.
    CliRun run = Report("SensorFrontEnd.TV --mode record Vfull --sensitivities --graphs");
    ASSERT_EQ(run.status, 0) << run.err;
    ReportRead read =
        ReadReport(ReadWholeFile(dir / "SensorFrontEnd Analysis Worksheet Vfull.doc"));
#ifdef TOLVANE_CLI_DRAWS
    EXPECT_EQ(run.err.find("left out"), std::string::npos) << run.err;
    tolvane::Workspace ws;
    ws.ProgramFolder = dir.string();  // where the load puts its working copies of the notes
    tolvane::test::ScriptedUi ui;
    tolvane::NoWorkspaceEvents events;
    tolvane::FileSession session(ws, ui, events);
    ASSERT_TRUE(tolvane::LoadDocument(session, ".TV", (dir / "SensorFrontEnd.TV").string()));
    // Vfull is the eighth record of SensorFrontEndExample, hence Work[8].
    ASSERT_EQ(ws.Work[8].Name, "Vfull");
    // The number of graphs the calculation stored with Vfull; at least two, so more than one graph
    // picture is checked.
    const size_t graphs = tolvane::ParseGraphText(ws.Work[8].GraphText).size();
    ASSERT_GE(graphs, 2u);
    // One sensitivity panel plus one picture per stored graph.
    ASSERT_EQ(read.Pictures.size(), 1 + graphs);
    for (const auto& picture : read.Pictures) {
        EXPECT_TRUE(picture.Bytes.starts_with("\x89PNG"));
        // Every picture has the same goal width, 485 * 20 = 9700.
        EXPECT_EQ(picture.GoalWidth, 485 * 20);
    }
    // Pictures after the panel have the Graph frame's proportions: 9700 * 3725 / 8225 is 4393 in
    // integer arithmetic, with 2 allowed for rounding.
    for (size_t g = 1; g < read.Pictures.size(); ++g)
        EXPECT_NEAR(read.Pictures[g].GoalHeight, 485 * 20 * 3725 / 8225, 2);
#else
    EXPECT_TRUE(read.Pictures.empty());
#endif
}

TEST_F(ReportCommand, OneRecordCarriesItsNote) {
    // -o names the output file, which is then found in dir.
    CliRun run = Report("SensorFrontEnd.TV --mode record G -o one.doc");
    ASSERT_EQ(run.status, 0) << run.err;
    ReportRead read = ReadReport(ReadWholeFile(dir / "one.doc"));
    // One record gives one heading row and one value row.
    ASSERT_EQ(read.Rows.size(), 2u);
    EXPECT_EQ(read.Rows[1].Texts[2], "G");
    std::vector<std::string> texts = tolvane::test::OutsideTexts(read);
    // rfind from position 0 returning 0 is a starts-with test on the first text outside the table.
    EXPECT_EQ(texts[0].rfind("WORKSHEET   SensorFrontEnd.TV G   ", 0), 0u) << texts[0];
    // The heading of G's note in SensorFrontEndExample, carried into the one-record document.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "A logarithmic variable"), texts.end());
}

TEST_F(ReportCommand, LibrariesPrintTheirOwnDocument) {
    // --kind var prints the Variables Library saved with the worksheet into its own document.
    CliRun run = Report("SensorFrontEnd.TV --kind var");
    ASSERT_EQ(run.status, 0) << run.err;
    fs::path doc = dir / "SensorFrontEnd Analysis Variables.doc";
    EXPECT_EQ(run.out, doc.string() + "\n");
    ReportRead read = ReadReport(ReadWholeFile(doc));
    ASSERT_GT(read.Rows.size(), 1u);
    EXPECT_EQ(read.Rows[0].Texts[1], "Name");
}

// Each row pairs arguments with a fragment of standard error; every refusal must exit with status
// 2.
TEST_F(ReportCommand, RefusesWhatItCannotPrint) {
    struct Row {
        const char* args;
        const char* said;
    };
    // A fragment ending in "\n" also checks that the message stops there, with no "not '...'" part
    // for a missing value.
    const Row rows[] = {
        {"", "usage: tolvane-cli report"},
        {"SensorFrontEnd.TV --kind table", "--kind takes work, var or eq, not 'table'"},
        {"SensorFrontEnd.TV --kind", "--kind takes work, var or eq\n"},
        {"SensorFrontEnd.TV --mode bogus", "--mode takes summary, record NAME or all, not 'bogus'"},
        {"SensorFrontEnd.TV --mode", "--mode takes summary, record NAME or all\n"},
        {"SensorFrontEnd.TV --mode record", "--mode record takes the name of a record"},
        {"SensorFrontEnd.TV --precision 4", "--precision takes 3, 5 or 9, not '4'"},
        {"SensorFrontEnd.TV --kind eq", "holds no eq document"},
        {"SensorFrontEnd.TV --mode record Nothing", "no record named 'Nothing'"},
        {"notes.txt", "is not a Worksheet, Variables Library or Equations Library"},
    };
    for (const Row& row : rows) {
        CliRun run = Report(row.args);
        EXPECT_EQ(run.status, 2) << row.args;
        EXPECT_NE(run.err.find(row.said), std::string::npos) << row.args << ": " << run.err;
    }
    // None of the refused runs may leave the default worksheet document behind.
    EXPECT_FALSE(fs::exists(dir / "SensorFrontEnd Analysis Worksheet.doc"));
}

}  // namespace
