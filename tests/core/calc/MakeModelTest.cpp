// Make Model: a calculated record becomes a Static variable at the top of the library.

#include <gtest/gtest.h>

#include "calc/MakeModel.h"
#include "support/ScriptedUi.h"
#include "workspace/Workspace.h"

namespace tolvane::test {
namespace {

// Each case gives the calculated record's minimum, average and maximum, and the skew the new
// variable should carry.
struct ModelCase {
    const char* label;
    double min, average, max;
    double skew;
};

class MakeModelSkew : public ::testing::TestWithParam<ModelCase> {};

TEST_P(MakeModelSkew, NewVariableFromTheRecord) {
    const ModelCase& c = GetParam();
    Workspace ws;
    ScriptedUi ui;
    ws.Work.FileName = "AMP.TV";
    ws.Work.Stamp = "12/13/2026 1:00:00 AM";
    ws.Var[1].Name = "Old";
    ws.Var[1].Minimum = 1;
    ws.Var[1].Maximum = 2;
    ws.Var.MaxCalc();
    WorksheetRecord& r = ws.Work[1];
    r.Name = "GAIN";
    r.Description = "Amplifier gain";
    r.Minimum = c.min;
    r.Average = c.average;
    r.Maximum = c.max;
    r.ResultPeaking = 4.5;
    ws.Work.MaxCalc();

    // Row 1 takes the new model variable, which pushes the library's existing "Old" variable down
    // to row 2; Saved dropping to 0 marks the library as changed.
    ASSERT_EQ(MakeModel(ws, ui, 1), 1);
    ASSERT_EQ(ui.Messages(),
              std::vector<std::string>{"WORKSHEET: A model of GAIN will be generated and saved "
                                       "to the Variables Library."});
    EXPECT_EQ(ui.transcript[0].buttons, Buttons::OKCancel);
    const VariableRecord& v = ws.Var[1];
    EXPECT_EQ(v.Name, "modGAIN");
    EXPECT_EQ(v.Description, "Model of Amplifier gain from Worksheet AMP.TV 12/13/2026 1:00:00 AM");
    EXPECT_EQ(v.Minimum, c.min);
    EXPECT_EQ(v.Maximum, c.max);
    EXPECT_DOUBLE_EQ(v.Skew, c.skew);
    EXPECT_EQ(v.Peaking, 4.5);
    EXPECT_EQ(v.Type, "Stat");
    EXPECT_EQ(v.Scale, 0);
    EXPECT_EQ(v.Samples, 2);
    EXPECT_EQ(ws.Var[2].Name, "Old");
    EXPECT_EQ(ws.Var.Count(), 2);
    EXPECT_EQ(ws.Var.Saved, 0);
}

// The expected skew is (average - minimum) / (maximum - minimum). For quarter that is (1.25 - 1) /
// (2 - 1) = 0.25, and for upperThird it is (1 + 3) / (3 + 3) = 4/6. The constant case has no
// range, so it expects 0.5.
INSTANTIATE_TEST_SUITE_P(Cases, MakeModelSkew,
                         ::testing::Values(ModelCase{"quarter", 1, 1.25, 2, 0.25},
                                           ModelCase{"upperThird", -3, 1, 3, 4.0 / 6},
                                           // No range to place the average in.
                                           ModelCase{"constant", 5, 5, 5, 0.5}),
                         [](const auto& row) { return std::string(row.param.label); });

// Answering Cancel to the notice makes MakeModel return 0, leaves row 1 of the library empty, and
// keeps Saved at 1.
TEST(MakeModel, CancelLeavesTheLibraryAlone) {
    Workspace ws;
    ScriptedUi ui;
    ws.Work[1].Name = "GAIN";
    ws.Work.MaxCalc();
    ui.answers.push_back(Answer::Cancel);
    EXPECT_EQ(MakeModel(ws, ui, 1), 0);
    EXPECT_TRUE(ws.Var[1].Name.empty());
    EXPECT_EQ(ws.Var.Saved, 1);
}

}  // namespace
}  // namespace tolvane::test
