/*
 * Exercises tab-delimited text import for the variable library and the worksheet. File paths are
 * fed through the scripted UI, and its transcript of messages and dialogs is read back. Each
 * import shows an explanatory message, then a file dialog, then a summary giving how many records
 * were added and which lines were skipped for having too few columns. Imported records go after
 * the ones already present, and the table is left with Saved at 0. Cancelling at the message or at
 * the dialog leaves both tables as they were.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "FilesFixture.h"
#include "files/TextImport.h"

namespace tolvane::test {
namespace {

// Import samples sit in the append subfolder of the directory named by TOLVANE_TEST_DATA.
std::string ImportData(const std::string& name) {
    return (std::filesystem::path(TOLVANE_TEST_DATA) / "append" / name).string();
}

class TextImport : public FilesFixture {};

// Expected values for one imported variable, in the nine-column order that the import message
// lists.
struct VarRow {
    const char* name;
    const char* description;
    double minimum, maximum;
    int scale, samples;
    double peaking, skew;
    const char* type;
};

TEST_F(TextImport, VariablesImportNineColumns) {
    ws.Var[1].Name = "Own";
    ws.Var.MaxCalc();
    ui.paths.push_back(ImportData("vars.txt"));
    VarImport(session);

    // Three entries: the explanatory message, the file dialog and the summary.
    ASSERT_EQ(ui.transcript.size(), 3u);
    EXPECT_EQ(ui.transcript[0].title, "VARIABLES");
    EXPECT_EQ(ui.transcript[0].text,
              "A text file formatted with nine columns (Excel tab delimited), will be imported"
              "\r\ninto the Name, Description, Minimum, Maximum, Scale, Samples, Peaking, Skew, "
              "and Type columns of the Library");
    EXPECT_EQ(ui.transcript[0].buttons, Buttons::OKCancel);
    EXPECT_EQ(ui.transcript[1].title, "IMPORT TEXT FILE");
    EXPECT_EQ(ui.transcript[1].text, "|Text Files (*.txt)|*.txt");

    const VarRow rows[] = {
        {"R1", "Load resistor", 1000, 1100, 0, 3, 2.8, 0.5, "Stat"},
        {"C1", "Filter, ceramic", 1e-9, 2.2e-9, 1, 4, 3, 0.25, "Dyn"},
        {"T", "Ambient \u00b0C", -40, 85, 1, 2, 2.8, 0.5, "Stat"},
        {"Q", "\"Quoted\" part, 10%", 1, 2, 0, 2, 2.8, 0.5, "Stat"},
    };
    // Five records: the existing Own record plus the four imported rows, which land at records 2
    // through 5.
    EXPECT_EQ(ws.Var.Count(), 5);
    EXPECT_EQ(ws.Var.Rows(), 24) << "one row more per record";
    for (int i = 0; i < 4; ++i) {
        const VariableRecord& v = ws.Var[2 + i];
        const VarRow& e = rows[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(v.Name, e.name);
        EXPECT_EQ(v.Description, e.description);
        EXPECT_EQ(v.Minimum, e.minimum);
        EXPECT_EQ(v.Maximum, e.maximum);
        EXPECT_EQ(v.Scale, e.scale);
        EXPECT_EQ(v.Samples, e.samples);
        EXPECT_EQ(v.Peaking, e.peaking);
        EXPECT_EQ(v.Skew, e.skew);
        EXPECT_EQ(v.Type, e.type);
    }
    // A line split in two is not glued together: both halves are reported, the blank line is
    // passed over.
    EXPECT_EQ(ui.Messages()[1],
              "VARIABLES: 4 records were imported from vars.txt.\r\n\r\nThese lines were "
              "skipped, having fewer than 9 tab-separated columns:\r\nline 3: 6 columns\r\n"
              "line 4: 4 columns\r\nline 7: 4 columns");
    // The import adds after the existing record and leaves record 1 untouched.
    EXPECT_EQ(ws.Var[1].Name, "Own");
    // Saved drops to 0 after an import, so the library counts as changed.
    EXPECT_EQ(ws.Var.Saved, 0);
}

struct WorkRow {
    const char* name;
    const char* description;
    const char* formula;
};

TEST_F(TextImport, WorksheetImportThreeColumns) {
    ui.paths.push_back(ImportData("work.txt"));
    WorkImport(session);

    // Only the first message is checked by index here; the summary is taken as the last message
    // below.
    ASSERT_GE(ui.transcript.size(), 1u);
    EXPECT_EQ(ui.Messages()[0],
              "WORKSHEET: A text file formatted with three columns (Excel tab delimited), will be "
              "imported into the Name, Description, and Formula columns of the Worksheet");
    const WorkRow rows[] = {
        {"Gain", "Stage gain", "R2/R1"},
        {"Vout", "Output\tvoltage", "Gain*Vin"},  // four columns: the middle two describe
        {"", "no name", "Vin*2"},
        // Commas and quotes belong to their column: a formula keeps all its arguments.
        {"Pmax", "Larger of \"both\", in W", "IF(P1>P2,P1,P2)"},
        {"Ang", "Angle", "ATAN2(Y, X)"},
    };
    EXPECT_EQ(ws.Work.Count(), 5);
    EXPECT_EQ(ws.Work.Rows(), 25);
    for (int i = 0; i < 5; ++i) {
        // Worksheet records start at 1 because the fixture's worksheet is empty.
        const WorksheetRecord& r = ws.Work[1 + i];
        SCOPED_TRACE(rows[i].formula);
        EXPECT_EQ(r.Name, rows[i].name);
        EXPECT_EQ(r.Description, rows[i].description);
        EXPECT_EQ(r.Formula, rows[i].formula);
        // Imported records start uncalculated, with status Incomplete and no low limit.
        EXPECT_EQ(r.Status, "Incomplete");
        EXPECT_EQ(r.CalcState, Calculated::No);
        EXPECT_EQ(r.MinLimit, NoLowLimitValue);
    }
    EXPECT_EQ(ui.Messages().back(),
              "WORKSHEET: 5 records were imported from work.txt.\r\n\r\nThese lines were "
              "skipped, having fewer than 3 tab-separated columns:\r\nline 4: 2 columns\r\n"
              "line 5: 2 columns\r\nline 6: 1 column");
    EXPECT_EQ(ws.Work.Saved, 0);
}

TEST_F(TextImport, TheMessageListsTenSkippedLinesAndCountsTheRest) {
    // One valid three-column line followed by twelve one-column lines, so the list of skipped
    // lines overflows.
    std::string text = "Only\tone\tR1*2\n";
    for (int i = 0; i < 12; ++i) text += "short\n";
    std::ofstream(Doc("many.txt"), std::ios::binary) << text;
    ui.paths.push_back(Doc("many.txt"));
    WorkImport(session);
    std::string expected =
        "WORKSHEET: 1 record was imported from many.txt.\r\n\r\nThese lines were skipped, "
        "having fewer than 3 tab-separated columns:";
    for (int line = 2; line <= 11; ++line)
        expected += "\r\nline " + std::to_string(line) + ": 1 column";
    expected += "\r\nand 2 more lines";
    EXPECT_EQ(ui.Messages().back(), expected);
    EXPECT_EQ(ws.Work.Count(), 1);
}

TEST_F(TextImport, ImportCancelledAtTheMessageOrTheDialogChangesNothing) {
    struct Case {
        Answer answer;
        size_t shown;
    } cases[] = {{Answer::Cancel, 1}, {Answer::OK, 2}};
    for (const Case& c : cases) {
        ui.transcript.clear();
        // Two answers, one for each of the two imports below.
        ui.answers = {c.answer, c.answer};
        ui.paths.clear();  // the dialog, when shown, is cancelled
        VarImport(session);
        WorkImport(session);
        // Both imports ran, so the transcript holds twice the per-import count.
        EXPECT_EQ(ui.transcript.size(), 2 * c.shown);
        // Saved stays at 1, which shows that neither cancelled import marked its table changed.
        EXPECT_EQ(ws.Var.Saved, 1);
        EXPECT_EQ(ws.Work.Saved, 1);
        EXPECT_TRUE(ws.Work[1].IsBlank());
    }
}

}  // namespace
}  // namespace tolvane::test
