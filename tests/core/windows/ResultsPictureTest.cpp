/*
 * Checks the results picture built for a Worksheet record and the controller that shows it. Each
 * test fills record 1 through Calculated, then either calls MakeResultsPicture with a scripted UI
 * and compares twip positions, formatted values and flags, or drives ResultsController against a
 * view that records each call. Expected positions are worked out from a scale running from x 1980
 * to 5775 over the record's 0..10 range.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "../stats/StatsFixture.h"
#include "support/ScriptedUi.h"
#include "windows/ResultsController.h"
#include "windows/ResultsPicture.h"
#include "windows/ResultsView.h"
#include "workspace/FormatValue.h"
#include "workspace/Workspace.h"

namespace tolvane {
namespace {

using test::SetRecord;
using test::SetVariables;
using test::VarRow;

// Sets up two variables, A and B, over 0..5, and record 1, "Gain", over 0..10 with the given
// Average, at five-digit precision. The sensitivity text holds two groups, which gives the results
// panel its two rows, and ResultsText becomes the Solutions the controller shows.
WorksheetRecord& Calculated(Workspace& ws, double average = 5) {
    const VarRow vars[] = {{"A", 0, 5}, {"B", 0, 5}};
    SetVariables(ws, vars);
    ws.DisplayPrecision = Precision5;
    WorksheetRecord& r = SetRecord(ws, 1, "Gain", 0, average, 10);
    r.ResultPeaking = 2;
    r.SensitivityText = "@0@2@A@1@2@50@#Not Applicable#@B@1@2@50@#Not Applicable#@";
    r.ResultsText = "Min at A = 0, B = 0";
    return r;
}

TEST(ResultsPicture, BarsOverlapAlongTheScaleOnTheirBaseLine) {
    Workspace ws;
    Calculated(ws);
    test::ScriptedUi ui;
    ResultsPicture p = MakeResultsPicture(ws, ui, 1);
    ASSERT_TRUE(p.BarsShown);
    int tallest = 0;
    // Each bar starts 180 twips after the one before it but is 195 wide, so neighbours overlap by
    // 15. The last bar starts at 1980 + 20 × 180 = 5580 and ends at 5775.
    for (int j = 0; j < DistributionBarCount; ++j) {
        const TwipsRect& bar = p.Bars[static_cast<size_t>(j)];
        EXPECT_EQ(bar.Left, 1980 + 180 * j);
        EXPECT_EQ(bar.Width, 195);
        EXPECT_EQ(bar.Bottom(), 1530);
        // Every bar keeps at least 15 twips of height, even where the distribution is close to
        // zero.
        EXPECT_GE(bar.Height, 15);
        tallest = std::max(tallest, bar.Height);
    }
    EXPECT_EQ(p.Bars.back().Right(), 5775);
    EXPECT_EQ(tallest, 1100);
    // An Average of 5 is halfway along 0..10, so its mark is the rounded-up middle of the scale:
    // (1980 + 5775 + 1) / 2 = 3878.
    EXPECT_EQ(p.AverageX, (1980 + 5775 + 1) / 2);
    EXPECT_EQ(p.MinValue, FormatNumber(0, Precision5));
    EXPECT_EQ(p.MaxValue, FormatNumber(10, Precision5));
    EXPECT_EQ(p.Title, "Gain");
    EXPECT_FALSE(p.StdDev.empty());
    EXPECT_FALSE(p.MessageOpaque);
}

TEST(ResultsPicture, LimitMarkersStandAtTheLimitsOnTheScale) {
    struct {
        const char* what;
        double minLimit, maxLimit;
        bool minShown, maxShown;
        int minCentre, maxCentre;
    } rows[] = {
        {"both inside", 2, 8, true, true, 1980 + 759, 5775 - 759},
        {"far outside: half a bar beyond the ends", -100, 100, true, true, 1883, 5873},
        {"none", NoLowLimitValue, NoHighLimitValue, false, false, 0, 0},
    };
    for (const auto& row : rows) {
        Workspace ws;
        WorksheetRecord& r = Calculated(ws);
        r.MinLimit = row.minLimit;
        r.MaxLimit = row.maxLimit;
        test::ScriptedUi ui;
        ResultsPicture p = MakeResultsPicture(ws, ui, 1);
        ASSERT_EQ(p.MinLimit.Shown, row.minShown) << row.what;
        ASSERT_EQ(p.MaxLimit.Shown, row.maxShown) << row.what;
        if (row.minShown) {
            // A marker is 45 twips wide, so its centre is Left + 22. A limit of 2 is a fifth of
            // the way along the 3795-twip scale, 759 twips in from 1980. Limits far outside the
            // range are drawn about half a 195-twip bar beyond each end, at 1883 and 5873.
            EXPECT_EQ(p.MinLimit.Marker.Left + 45 / 2, row.minCentre) << row.what;
            EXPECT_EQ(p.MinLimit.Value, FormatNumber(row.minLimit, Precision5)) << row.what;
        }
        if (row.maxShown) {
            EXPECT_EQ(p.MaxLimit.Marker.Left + 45 / 2, row.maxCentre) << row.what;
        }
    }
}

TEST(ResultsPicture, AConstantResultIsToldInsteadOfTheBars) {
    Workspace ws;
    WorksheetRecord& r = Calculated(ws);
    // With Minimum, Average and Maximum all equal there is no spread to draw, so an opaque message
    // takes the place of the bars.
    r.Minimum = r.Average = r.Maximum = 4;
    test::ScriptedUi ui;
    ResultsPicture p = MakeResultsPicture(ws, ui, 1);
    EXPECT_FALSE(p.BarsShown);
    EXPECT_TRUE(p.MessageOpaque);
    EXPECT_NE(p.Message.find("Gain is a Constant = "), std::string::npos);
    EXPECT_FALSE(p.TypicalShown);
}

TEST(ResultsPicture, TheTypicalValueIsShownWhenThereIsOne) {
    Workspace ws;
    WorksheetRecord& r = Calculated(ws);
    test::ScriptedUi ui;
    // A fresh record has no Typical value, so none is shown until one is set.
    EXPECT_FALSE(MakeResultsPicture(ws, ui, 1).TypicalShown);
    r.Typical = 4.5;
    ResultsPicture p = MakeResultsPicture(ws, ui, 1);
    EXPECT_TRUE(p.TypicalShown);
    EXPECT_EQ(p.Typical, FormatNumber(4.5, Precision5));
}

// Stands in for the results window: it keeps every content shown and the last visible and checked
// states the controller set.
struct RecordingResultsView : ResultsView {
    std::vector<ResultsContent> shown;
    void ShowResults(const ResultsContent& c) override { shown.push_back(c); }
    void SetShown(bool on) override { visible = on; }
    void SetMenuChecked(bool on) override { checked = on; }
    bool visible = false, checked = false;
};

TEST(ResultsController, FollowsTheRecordOnlyWhileResultsAreShown) {
    Workspace ws;
    Calculated(ws);
    test::ScriptedUi ui;
    RecordingResultsView view;
    ResultsController results(ws, ui, view);
    // Prefs.ShowResults is still 0 here, so Show must not reach the view.
    results.Show(1);
    EXPECT_TRUE(view.shown.empty());
    ws.Prefs.ShowResults = 1;
    results.Show(1);
    ASSERT_EQ(view.shown.size(), 1u);
    EXPECT_EQ(view.shown[0].Caption, "Results for Analysis Gain");
    EXPECT_EQ(view.shown[0].Solutions, "Min at A = 0, B = 0");
    EXPECT_EQ(view.shown[0].Panel.Rows.size(), 2u);
    // Row 0 and a row past the last are out of range and must add nothing.
    results.Show(0);
    results.Show(ws.Work.Rows() + 1);
    EXPECT_EQ(view.shown.size(), 1u);
}

TEST(ResultsController, ViewResultsTogglesTheWindowAndTheCloseBoxUnchecksIt) {
    Workspace ws;
    Calculated(ws);
    ws.WorkOpen = 1;
    test::ScriptedUi ui;
    RecordingResultsView view;
    ResultsController results(ws, ui, view);
    // A single Toggle sets the window, the menu check, the preference and the open flag together.
    results.Toggle(1);
    EXPECT_TRUE(view.visible);
    EXPECT_TRUE(view.checked);
    EXPECT_EQ(ws.Prefs.ShowResults, 1);
    EXPECT_EQ(ws.ResultsOpen, 1);
    ASSERT_EQ(view.shown.size(), 1u);
    results.Toggle(1);
    EXPECT_FALSE(view.visible);
    EXPECT_FALSE(view.checked);
    EXPECT_EQ(ws.Prefs.ShowResults, 0);
    EXPECT_EQ(ws.ResultsOpen, 0);
    // Shown again, then closed with its close box: the open flag stays.
    results.Toggle(1);
    EXPECT_EQ(view.shown.size(), 2u);
    results.Closed();
    EXPECT_FALSE(view.checked);
    EXPECT_EQ(ws.Prefs.ShowResults, 0);
    EXPECT_EQ(ws.ResultsOpen, 1);
}

}  // namespace
}  // namespace tolvane
