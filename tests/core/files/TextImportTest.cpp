#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FilesFixture.h"
#include "files/TextImport.h"

namespace tolvane::test {
namespace {

std::string ImportData(const std::string& name) {
    return (std::filesystem::path(TOLVANE_TEST_DATA) / "append" / name).string();
}

class TextImport : public FilesFixture {};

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

    ASSERT_EQ(ui.transcript.size(), 2u);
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
        // A comma inside a line ends a field; the pieces are joined by a blank.
        {"C1", "Filter ceramic", 1e-9, 2.2e-9, 1, 4, 3, 0.25, "Dyn"},
        // Too few tabs on the first line: it is joined with the next one.
        {"L1", "Choke", 1, 2, 0, 5, 2.8, 0.5, "Stat"},
        {"T", "Ambient \u00b0C", -40, 85, 1, 2, 2.8, 0.5, "Stat"},
    };
    EXPECT_EQ(ws.Var.Count(), 5) << "the last line never reaches eight tabs";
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
    EXPECT_EQ(ws.Var[1].Name, "Own");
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

    ASSERT_GE(ui.transcript.size(), 1u);
    EXPECT_EQ(ui.Messages()[0],
              "WORKSHEET: A text file formatted with three columns (Excel tab delimited), will be "
              "imported into the Name, Description, and Formula columns of the Worksheet");
    const WorkRow rows[] = {
        {"Gain", "Stage gain", "R2/R1"},
        {"Vout", "Output\tvoltage", "Gain*Vin"},  // four columns: the middle two describe
        {"", "no name", "Vin*2"},
        {"Split", "joined across lines", "A+B"},
    };
    EXPECT_EQ(ws.Work.Count(), 4);
    EXPECT_EQ(ws.Work.Rows(), 24);
    for (int i = 0; i < 4; ++i) {
        const WorksheetRecord& r = ws.Work[1 + i];
        SCOPED_TRACE(rows[i].formula);
        EXPECT_EQ(r.Name, rows[i].name);
        EXPECT_EQ(r.Description, rows[i].description);
        EXPECT_EQ(r.Formula, rows[i].formula);
        EXPECT_EQ(r.Status, "Incomplete");
        EXPECT_EQ(r.CalcState, Calculated::No);
        EXPECT_EQ(r.MinLimit, NoLowLimitValue);
    }
    EXPECT_EQ(ws.Work.Saved, 0);
}

TEST_F(TextImport, ImportCancelledAtTheMessageOrTheDialogChangesNothing) {
    struct Case {
        Answer answer;
        size_t shown;
    } cases[] = {{Answer::Cancel, 1}, {Answer::OK, 2}};
    for (const Case& c : cases) {
        ui.transcript.clear();
        ui.answers = {c.answer, c.answer};
        ui.paths.clear();  // the dialog, when shown, is cancelled
        VarImport(session);
        WorkImport(session);
        EXPECT_EQ(ui.transcript.size(), 2 * c.shown);
        EXPECT_EQ(ws.Var.Saved, 1);
        EXPECT_EQ(ws.Work.Saved, 1);
        EXPECT_TRUE(ws.Work[1].IsBlank());
    }
}

}  // namespace
}  // namespace tolvane::test
