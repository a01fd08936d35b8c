/*
 * Checks how WorksheetPictureController turns limit adjuster positions into record limits and what
 * follows each change. The record's sensitivity result is marked obsolete, the workspace is marked
 * unsaved and restamped from the controller's today clock, one change event is sent, a grid column
 * is selected and the picture is redrawn once. A shared fixture sets up record 3 and shows it
 * before each test begins. Further tests cover round-tripping every position, status changes,
 * ignoring adjuster reports made during a redraw, records without a range and the alert threshold
 * prompt.
 */
#include <gtest/gtest.h>

#include "../stats/StatsFixture.h"
#include "RecordingPictureView.h"
#include "stats/RecordDistribution.h"
#include "support/RecordingEvents.h"
#include "support/ScriptedUi.h"
#include "windows/WorksheetPictureController.h"
#include "workspace/Workspace.h"

namespace tolvane {
namespace {

constexpr double NoLow = NoLowLimitValue;
constexpr double NoHigh = NoHighLimitValue;
// Returned by the controller's replaced today clock, so the new Stamp can be compared exactly.
const char* const Today = "12/13/2026";

struct PictureFixture {
    Workspace ws;
    test::ScriptedUi ui;
    test::RecordingEvents events;
    test::RecordingPictureView view;
    // Declared after the objects it is built from, so those members already exist when it is
    // constructed.
    WorksheetPictureController controller{ws, ui, events, view};

    // A calculated record over 2..12 with optimum values, limits 4 and 10, saved.
    PictureFixture() {
        const test::VarRow vars[] = {{"A", 1, 6}, {"B", 1, 6}};
        test::SetVariables(ws, vars);
        // Record 3 runs from 2 to 12 with 7 as its middle value, the value the adjuster tests aim
        // at.
        WorksheetRecord& r = test::SetRecord(ws, 3, "Sum", 2, 7, 12);
        r.MinLimit = 4;
        r.MaxLimit = 10;
        r.SensitivityText = "@0@1@A@1.0@2.0@100.0@#2.5#@";
        ws.Work.Saved = 1;
        ws.Work.Stamp = "1/1/2026";
        // Replaced so that the restamping done on each limit change gives a known string.
        controller.today = [] { return std::string(Today); };
        controller.Show(3);
        // Cleared so each test counts only the redraws it causes itself.
        view.shown.clear();
    }
    WorksheetRecord& Record() { return ws.Work[3]; }
};

TEST(WorksheetPictureController, AdjusterSetsTheLimitAcrossTheStretchedRange) {
    struct Case {
        LimitSide side;
        int position;
        double limit;  // range 2..12: the adjuster covers 1..13
    } cases[] = {
        {LimitSide::Min, 0, 1},   {LimitSide::Min, 100, 13}, {LimitSide::Min, 25, 4},
        {LimitSide::Max, 75, 10}, {LimitSide::Max, 100, 13}, {LimitSide::Max, 0, 1},
        {LimitSide::Min, 50, 7},
    };
    // The adjuster stretches the 10-wide range by one unit at each end, so 0..100 maps onto 1..13
    // in steps of 0.12: position 25 gives 1 + 25 * 0.12 = 4, and 75 gives 10.
    for (const auto& c : cases) {
        // A fresh fixture for each case, since every scroll changes the record and the workspace.
        PictureFixture f;
        f.controller.LimitScrolled(c.side, c.position);
        const WorksheetRecord& r = f.Record();
        bool min = c.side == LimitSide::Min;
        EXPECT_NEAR(min ? r.MinLimit : r.MaxLimit, c.limit, 1e-12) << c.position;
        // The other limit keeps its fixture value.
        EXPECT_EQ(min ? r.MaxLimit : r.MinLimit, min ? 10 : 4) << c.position;
        // What any limit change does.
        EXPECT_EQ(r.SensitivityText, "@0@1@A@1.0@2.0@100.0@#Obsolete#@") << c.position;
        EXPECT_EQ(f.ws.Work.Saved, 0) << c.position;
        EXPECT_EQ(f.ws.Work.Stamp, Today) << c.position;
        EXPECT_EQ(f.events.lines, std::vector<std::string>{"changed Work 3 Cells|Results|Graph"})
            << c.position;
        // The min adjuster selects column 5 and the max adjuster selects column 9.
        EXPECT_EQ(f.view.selectedColumns, std::vector<int>{min ? 5 : 9}) << c.position;
        ASSERT_EQ(f.view.shown.size(), 1u) << c.position;
        const PictureLimit& shown = min ? f.view.shown[0].MinLimit : f.view.shown[0].MaxLimit;
        // The redrawn adjuster reports the same position that was scrolled.
        EXPECT_EQ(shown.Scroll, c.position) << c.position;
    }
}

TEST(WorksheetPictureController, EveryAdjusterPositionComesBackAsItself) {
    PictureFixture f;
    for (LimitSide side : {LimitSide::Min, LimitSide::Max}) {
        // Positions accumulate on one fixture: the min sweep ends at position 100, leaving the min
        // limit at 13, above the max limit of 10, before the max sweep starts.
        for (int v = 0; v <= 100; ++v) {
            f.controller.LimitScrolled(side, v);
            const WorksheetPicture& p = f.view.shown.back();
            const PictureLimit& shown = side == LimitSide::Min ? p.MinLimit : p.MaxLimit;
            if (!shown.Shown) continue;  // a min limit above the max limit hides its marker
            EXPECT_EQ(shown.Scroll, v);
        }
    }
}

TEST(WorksheetPictureController, AdjusterMovesTheStatus) {
    PictureFixture f;
    // Both limits beyond the ends of the range.
    f.controller.LimitScrolled(LimitSide::Min, 0);
    // Limits of 1 and 13 lie outside the 2..12 range, so no probability falls outside them.
    f.controller.LimitScrolled(LimitSide::Max, 100);
    EXPECT_EQ(f.Record().Status, "OK");
    f.controller.LimitScrolled(LimitSide::Max, 50);  // max limit on the mode: half outside
    EXPECT_NEAR(f.Record().OutsideProb, 0.5, 1e-9);
    EXPECT_EQ(f.Record().Status, "ALERT");
    // The status line begins with the status padded to seven characters.
    EXPECT_EQ(f.view.shown.back().Status.Worksheet.substr(0, 7), "ALERT  ");
    f.controller.LimitScrolled(LimitSide::Max, 100);
    EXPECT_EQ(f.Record().Status, "OK");
}

TEST(WorksheetPictureController, SettingTheAdjustersIsNotAUserMove) {
    PictureFixture f;
    // A scroll bar reports the value the program gives it, as if the user had moved it.
    f.view.onShow = [&](const WorksheetPicture& p) {
        // Offsets of 7 mean that any accepted report would visibly move both limits.
        f.controller.LimitScrolled(LimitSide::Min, p.MinLimit.Scroll + 7);
        f.controller.LimitScrolled(LimitSide::Max, p.MaxLimit.Scroll - 7);
    };
    f.controller.Show(3);
    // Limits, saved flag and events are all untouched, so the reports made during Show were
    // ignored.
    EXPECT_EQ(f.Record().MinLimit, 4);
    EXPECT_EQ(f.Record().MaxLimit, 10);
    EXPECT_EQ(f.ws.Work.Saved, 1);
    EXPECT_TRUE(f.events.lines.empty());
}

TEST(WorksheetPictureController, NoAdjustingWithoutARange) {
    PictureFixture f;
    // With equal ends there is no range for the adjuster to cover, so the scroll changes nothing.
    f.Record().Maximum = f.Record().Minimum;  // the record changed to a constant meanwhile
    f.controller.LimitScrolled(LimitSide::Min, 30);
    EXPECT_EQ(f.Record().MinLimit, 4);
    EXPECT_EQ(f.ws.Work.Saved, 1);

    test::ScriptedUi ui;
    test::RecordingEvents events;
    test::RecordingPictureView view;
    // A controller that has shown no record has nothing to adjust and sends no event.
    WorksheetPictureController nothingShown(f.ws, ui, events, view);
    nothingShown.LimitScrolled(LimitSide::Min, 30);
    EXPECT_TRUE(events.lines.empty());
}

TEST(WorksheetPictureController, AlertThresholdRedrawsEveryStatus) {
    PictureFixture f;
    f.Record().MaxLimit = 11.5;  // a little outside: CAUTION or ALERT by the threshold
    f.controller.Show(3);
    const double outside = f.Record().OutsideProb;
    ASSERT_GT(outside, 0.0);
    ASSERT_LT(outside, 0.05);
    // The threshold in force before it is changed is 0.001, which decides between the two
    // statuses.
    EXPECT_EQ(f.Record().Status, outside > 0.001 ? "ALERT" : "CAUTION");

    f.ui.values.push_back("150");  // comes back as 100
    // The second answer, 5 percent, is stored as the fraction 0.05, which is above the outside
    // probability, so the status drops to CAUTION.
    f.ui.values.push_back("5");
    f.controller.SetAlertThreshold();
    EXPECT_DOUBLE_EQ(f.ws.AlertThreshold, 0.05);
    EXPECT_EQ(f.Record().Status, "CAUTION");
    ASSERT_EQ(f.ui.transcript.size(), 2u);
    for (const test::Shown& s : f.ui.transcript) {
        EXPECT_EQ(s.kind, "prompt");
        EXPECT_EQ(s.title, "Enter max allowable error in percent\rbefore ALERT is generated:");
    }
    // The second prompt offers the clamped value from the first answer.
    EXPECT_EQ(f.ui.transcript[1].text, "100.0");
    std::vector<std::string> expected;
    // Every worksheet row gets a change event, not only the shown record, since the threshold
    // affects each status.
    for (int row = 1; row <= f.ws.Work.Rows(); ++row)
        expected.push_back("changed Work " + std::to_string(row) + " Cells");
    EXPECT_EQ(f.events.lines, expected);
    EXPECT_EQ(f.view.shown.back().Status.Worksheet.substr(0, 9), "CAUTION  ");
    // Focus goes back to the grid once after the prompts.
    EXPECT_EQ(f.view.gridFocused, 1);
}

}  // namespace
}  // namespace tolvane
