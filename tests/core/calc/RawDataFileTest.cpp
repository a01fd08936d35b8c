// The raw data file: its name, one header and one line per evaluation for each calculation,
// full precision, and the worst-case records writing into their parent's file.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "CalcFixture.h"
#include "ScratchFolder.h"
#include "calc/CalcDriver.h"
#include "calc/CalcRecord.h"
#include "calc/RawDataFile.h"

namespace tolvane::test {
namespace {

// With the worksheet named AMP.TV, each record's file is named "AMP <record> RAWDATA.txt" inside
// the scratch folder.
void UseRawData(CalcSetup& s, const ScratchFolder& folder) {
    s.ws.Work.FileName = "AMP.TV";
    s.ws.Work.Folder = folder.path.string();
    s.ws.Prefs.RawDataOn = 1;
}

// Splits on every comma, with no handling of quotes. n commas give n + 1 fields, and "-1,0" gives
// {"-1", "0"}.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t p = line.find(','); p != std::string::npos; p = line.find(',', start)) {
        out.push_back(line.substr(start, p - start));
        start = p + 1;
    }
    out.push_back(line.substr(start));
    return out;
}

// In each row, runs counts how many times record 1 is calculated, lines counts every line in the
// file, and headers counts lines that begin with a quote.
struct LinesCase {
    const char* label;
    std::vector<CalcVar> vars;
    const char* formula;
    bool quick;
    bool minMax;
    int runs;
    int lines;
    int headers;
};

class RawDataLines : public ::testing::TestWithParam<LinesCase> {};

TEST_P(RawDataLines, OneHeaderAndOneLinePerEvaluation) {
    const LinesCase& c = GetParam();
    ScratchFolder folder;
    CalcSetup s(c.vars, {{"GAIN", c.formula}});
    UseRawData(s, folder);
    // Turns on the worst-case records, which write into GAIN's file rather than a file of their
    // own.
    s.ws.Prefs.MakeMinMaxOn = c.minMax;
    if (c.quick) {
        s.ws.Prefs.StdCalcOn = 0;
        s.ws.Prefs.QCalcOn = 1;
    }
    // Every run appends to the same file, so calculatedTwice expects two headers and 2 x (1 + 3)
    // lines.
    for (int i = 0; i < c.runs; ++i) CalcRecords(*s.run, CalcScope::ThisRecord, 1);

    // Worst-case records make no file of their own.
    EXPECT_EQ(folder.FileNames(), std::vector<std::string>{"AMP GAIN RAWDATA.txt"});
    std::string text = ReadWholeFile(folder.path / "AMP GAIN RAWDATA.txt");
    // The last line also ends with CR LF.
    ASSERT_TRUE(text.ends_with("\r\n"));
    std::vector<std::string> lines = CrLfLines(text);
    EXPECT_EQ(static_cast<int>(lines.size()), c.lines);
    int headers = 0;
    // Only header lines start with a quote, because names are quoted and numbers are not.
    for (const std::string& line : lines) headers += line.starts_with("\"");
    EXPECT_EQ(headers, c.headers);
}

// Line counts are a header plus one line per evaluation: 3 x 4 = 12, 6 x 3 = 18, and 1 with no
// variables. With worst-case records, V x T gives 9, and each of the two worst-case records adds a
// header and 3 lines for V, which makes 18 lines and 3 headers.
INSTANTIATE_TEST_SUITE_P(
    Cases, RawDataLines,
    ::testing::Values(
        LinesCase{
            "standard3x4", {{"A", 0, 1, 3}, {"B", 0, 1, 4}}, "A+B", false, false, 1, 1 + 3 * 4, 1},
        LinesCase{"quickThreeVariables",
                  {{"A", 1, 2, 5}, {"B", 3, 4, 5}, {"C", 5, 6, 5}},
                  "A+B+C",
                  true,
                  false,
                  1,
                  1 + 6 * 3,
                  1},
        LinesCase{"noVariables", {}, "2+3", false, false, 1, 1 + 1, 1},
        LinesCase{"calculatedTwice", {{"A", 0, 1, 3}}, "A*2", false, false, 2, 2 * (1 + 3), 2},
        // The record's 9 lines, then 3 for each worst-case record, in which T is held at its
        // application value.
        LinesCase{"worstCaseRecords",
                  {{"V", 1, 2, 3}, {"T", 10, 20, 3, "Dyn"}},
                  "V*T",
                  false,
                  true,
                  1,
                  (1 + 9) + 2 * (1 + 3),
                  3}),
    [](const auto& row) { return std::string(row.param.label); });

TEST(RawData, ValuesAndResultsInFullPrecision) {
    ScratchFolder folder;
    // Thirds and sevenths have no short decimal form.
    CalcSetup s({{"A", 0, 1, 4}, {"Unused", 0, 9, 2}, {"B", 1, 2, 2}}, {{"GAIN", "A/7+B"}});
    UseRawData(s, folder);
    std::vector<std::vector<double>> seen;
    s.ui.onYield = [&] {
        // Index 1 is A and index 3 is B; index 2 is the unused variable.
        seen.push_back({s.ws.Calc.VarValue[1], s.ws.Calc.VarValue[3], s.run->Rec.ComboResult});
    };
    CalcRecords(*s.run, CalcScope::ThisRecord, 1);

    std::vector<std::string> lines = CrLfLines(ReadWholeFile(folder.path / "AMP GAIN RAWDATA.txt"));
    ASSERT_EQ(lines.size(), 1 + seen.size());
    EXPECT_EQ(lines[0], "\"A\",\"B\",\"GAIN\"");
    for (size_t k = 0; k < seen.size(); ++k) {
        std::vector<std::string> fields = Fields(lines[k + 1]);
        ASSERT_EQ(fields.size(), 3u) << lines[k + 1];
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(std::strtod(fields[i].c_str(), nullptr), seen[k][i]) << lines[k + 1];
    }
}

TEST(RawData, FormulaWithoutVariablesHasTheRecordNameAndResultAlone) {
    ScratchFolder folder;
    CalcSetup s({{"A", 0, 1, 4}}, {{"GAIN", "2.5*4"}});
    UseRawData(s, folder);
    CalcRecords(*s.run, CalcScope::ThisRecord, 1);
    // With no variables, the header is just the record name, and 2.5 x 4 is written as 10, without
    // a decimal point.
    EXPECT_EQ(ReadWholeFile(folder.path / "AMP GAIN RAWDATA.txt"), "\"GAIN\"\r\n10\r\n");
}

struct NameCase {
    const char* label;
    const char* worksheet;
    const char* record;
    const char* fileName;
};

class RawDataNames : public ::testing::TestWithParam<NameCase> {};

// The file sits in the worksheet folder. Its name is the worksheet name up to its last point, then
// the record name, then " RAWDATA.txt". In the record name, "/", "\", ":" and control characters
// become "_", so "../../etc/x" gives ".._.._etc_x" and stays in the folder.
TEST_P(RawDataNames, FileStaysInTheWorksheetFolder) {
    const NameCase& c = GetParam();
    Workspace ws;
    ws.Work.FileName = c.worksheet;
    ws.Work.Folder = "/data/sheets";
    std::filesystem::path p = RawDataFile::PathFor(ws, c.record);
    EXPECT_EQ(p.parent_path(), std::filesystem::path("/data/sheets"));
    EXPECT_EQ(p.filename().string(), c.fileName);
    // The Worksheet's own name is left alone.
    EXPECT_EQ(ws.Work.FileName, c.worksheet);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RawDataNames,
    ::testing::Values(NameCase{"plain", "AMP.TV", "GAIN", "AMP GAIN RAWDATA.txt"},
                      NameCase{"noExtension", "AMP", "GAIN", "AMP GAIN RAWDATA.txt"},
                      NameCase{"lastPointOnly", "my.amp.TV", "G", "my.amp G RAWDATA.txt"},
                      NameCase{"upwards", "AMP.TV", "../../etc/x", "AMP .._.._etc_x RAWDATA.txt"},
                      NameCase{"backslashAndDrive", "AMP.TV", "C:\\x\\y", "AMP C__x_y RAWDATA.txt"},
                      NameCase{"controlCharacter", "AMP.TV", "a\nb", "AMP a_b RAWDATA.txt"}),
    [](const auto& row) { return std::string(row.param.label); });

// Opening the file fails for both records, yet only one error is shown. LastFileName keeps the
// first file tried. Each record is still calculated: the GAIN maximum is 1 + 1 = 2, and the LOSS
// minimum is 0 - 1 = -1.
TEST(RawData, UnopenableFileIsReportedOnceAndTheRecordsAreCalculated) {
    ScratchFolder folder;
    CalcSetup s({{"A", 0, 1, 3}}, {{"GAIN", "A+1"}, {"LOSS", "A-1"}});
    UseRawData(s, folder);
    s.ws.Work.Folder = (folder.path / "missing").string();
    CalcRecords(*s.run, CalcScope::AllRecords, 1);

    EXPECT_EQ(s.ui.Messages(), std::vector<std::string>{"DISK ERROR: That path doesn't exist."});
    EXPECT_EQ(s.ws.LastFileName, "AMP GAIN RAWDATA.txt");
    EXPECT_EQ(s.ws.Work[1].CalcState, Calculated::ByStandardCalc);
    EXPECT_DOUBLE_EQ(s.ws.Work[1].Maximum, 2);
    EXPECT_EQ(s.ws.Work[2].CalcState, Calculated::ByStandardCalc);
    EXPECT_DOUBLE_EQ(s.ws.Work[2].Minimum, -1);
    EXPECT_TRUE(folder.FileNames().empty());
}

TEST(RawData, FailedEvaluationIsWrittenWithResultZero) {
    ScratchFolder folder;
    CalcSetup s({{"A", -1, 1, 3}}, {{"GAIN", "SQR(A)"}});
    UseRawData(s, folder);
    CalcRecords(*s.run, CalcScope::ThisRecord, 1);
    // The first evaluation fails and stops the search; its line is written all the same.
    EXPECT_EQ(s.ws.Work[1].CalcState, Calculated::No);
    // SQR(-1) fails on the first sample, A = -1, and its line holds 0 as the result.
    EXPECT_EQ(ReadWholeFile(folder.path / "AMP GAIN RAWDATA.txt"), "\"A\",\"GAIN\"\r\n-1,0\r\n");
}

// No pick answer is queued, so the scan pick is abandoned. The header is already written by then,
// and the file is left holding only that header.
TEST(RawData, AbandonedScanPickStillClosesTheFile) {
    ScratchFolder folder;
    CalcSetup s({{"A", 0, 1, 3}, {"B", 0, 1, 3}}, {{"GAIN", "A+B"}});
    UseRawData(s, folder);
    s.ws.Prefs.StdCalcOn = 0;
    s.ws.Prefs.QScanOn = 1;
    CalcRecords(*s.run, CalcScope::ThisRecord, 1);
    EXPECT_EQ(s.ws.Work[1].CalcState, Calculated::No);
    EXPECT_EQ(ReadWholeFile(folder.path / "AMP GAIN RAWDATA.txt"), "\"A\",\"B\",\"GAIN\"\r\n");
}

TEST(RawData, OffWritesNothing) {
    ScratchFolder folder;
    CalcSetup s({{"A", 0, 1, 3}}, {{"GAIN", "A+1"}});
    UseRawData(s, folder);
    // Clearing RawDataOn after UseRawData means no file is created.
    s.ws.Prefs.RawDataOn = 0;
    CalcRecords(*s.run, CalcScope::ThisRecord, 1);
    EXPECT_TRUE(folder.FileNames().empty());
}

}  // namespace
}  // namespace tolvane::test
