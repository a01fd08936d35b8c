/*
 * Tests RecordDistribution, which builds the picture of a record's result. It decides whether bars
 * are drawn, what text a constant or unusable result shows, where the min and max limit markers
 * sit, and what outside probability and status it leaves on the record. LimitScrollValue maps one
 * limit to a marker position from 0 to 100.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "StatsFixture.h"
#include "stats/RecordDistribution.h"
#include "stats/RecordStatus.h"
#include "stats/ResultStatistics.h"

namespace tolvane {
namespace {

using test::SetRecord;
using test::SetVariables;
using test::VarRow;

constexpr double NoLow = NoLowLimitValue;
constexpr double NoHigh = NoHighLimitValue;

// What a finished calculation leaves before the picture: statistics, then the status word.
WorksheetRecord& Finished(Workspace& ws, double min, double max, double minLimit, double maxLimit) {
    // One variable with peaking 1 that gets the whole swing in the raw table makes the result
    // uniform over min..max. OutsideProb is cleared first so any value found comes from
    // ResultStatistics or RecordDistribution.
    const VarRow vars[] = {{"A", 0, 1, 1}};
    SetVariables(ws, vars);
    WorksheetRecord& r = SetRecord(ws, 1, "R", min, (min + max) / 2, max);
    r.MinLimit = minLimit;
    r.MaxLimit = maxLimit;
    r.OutsideProb = 0;
    ResultStatistics(ws, 1, {0, max - min, 0}, true);
    SetRecordStatus(ws, 1);
    return r;
}

TEST(RecordDistribution, ProbabilityAndStatusAfterACalculation) {
    // Over a uniform 0..10, a max limit of 7.5 leaves 2.5 of 10, or 0.25, outside, which gives
    // ALERT. A range wholly beyond a limit gives 1, limits outside the range give OK with 0, and
    // no limits give INFO.
    struct Case {
        const char* what;
        double min, max, minLimit, maxLimit;
        double probability;
        const char* status;
    } cases[] = {
        {"wholly above the max limit", 0, 10, NoLow, -5, 1, "ALERT"},
        {"wholly below the min limit", 0, 10, 12, NoHigh, 1, "ALERT"},
        {"both limits outside the range", 0, 10, -1, 11, 0, "OK"},
        {"no limits", 0, 10, NoLow, NoHigh, 0, "INFO"},
        {"a quarter above the max limit", 0, 10, NoLow, 7.5, 0.25, "ALERT"},
    };
    for (const auto& c : cases) {
        Workspace ws;
        WorksheetRecord& r = Finished(ws, c.min, c.max, c.minLimit, c.maxLimit);
        RecordPicture pic = RecordDistribution(ws, 1);
        EXPECT_TRUE(pic.Drawn) << c.what;
        EXPECT_TRUE(pic.Bars.Computed) << c.what;
        EXPECT_NEAR(r.OutsideProb, c.probability, 1e-12) << c.what;
        EXPECT_EQ(r.Status, c.status) << c.what;
    }
}

TEST(RecordDistribution, PeakingOutsideItsRangeFallsBack) {
    struct Case {
        double peaking, expected;
    } cases[] = {{0.5, 2.8}, {1, 1}, {50, 50}, {200, 200}, {250, 2.8}, {NAN, 2.8}};
    for (const auto& c : cases) {
        Workspace ws;
        WorksheetRecord& r = SetRecord(ws, 1, "R", 0, 5, 10);
        r.ResultPeaking = c.peaking;
        RecordDistribution(ws, 1);
        EXPECT_DOUBLE_EQ(r.ResultPeaking, c.expected) << c.peaking;
    }
}

TEST(RecordDistribution, ConstantResult) {
    // A constant result is never drawn. Its text shows the value to one decimal and adds "ALERT
    // 100%" with OutsideProb 1 when it breaks a limit. A record still needing calculation (state
    // 1) shows no text and reads Incomplete.
    struct Case {
        const char* what;
        double value, minLimit, maxLimit;
        int calcState;
        const char* status;
        const char* text;
        double probability;
    } cases[] = {
        {"outside the max limit", 5, NoLow, 4, 0, "ALERT",
         "\n\n\nR is a Constant = 5.0\n\nALERT 100%", 1},
        {"outside the min limit, Quick-Calc", 2.5, 3, NoHigh, -1, "ALERT",
         "\n\n\nR is a Constant = 2.5\n\nALERT 100%", 1},
        {"within the limits", 5, 4, 6, 0, "OK", "\n\n\nR is a Constant = 5.0", 0},
        {"no limits", 5, NoLow, NoHigh, 0, "INFO", "\n\n\nR is a Constant = 5.0", 0},
        {"not calculated", 5, NoLow, 4, 1, "Incomplete", "", 0},
    };
    for (const auto& c : cases) {
        Workspace ws;
        WorksheetRecord& r = SetRecord(ws, 1, "R", c.value, c.value, c.value);
        r.MinLimit = c.minLimit;
        r.MaxLimit = c.maxLimit;
        // State 0 is calculated, -1 is Quick-Calc and 1 needs calculation, matching the states in
        // RecordStatusTest.
        r.CalcState = static_cast<Calculated>(c.calcState);
        SetRecordStatus(ws, 1);
        RecordPicture pic = RecordDistribution(ws, 1);
        EXPECT_FALSE(pic.Drawn) << c.what;
        EXPECT_EQ(pic.ConstantText, c.text) << c.what;
        EXPECT_EQ(r.OutsideProb, c.probability) << c.what;
        EXPECT_EQ(r.Status, c.status) << c.what;
    }
}

TEST(RecordDistribution, LimitMarkers) {
    // For 0..10 the bar spans -1..11, twelve units, so a limit sits at (limit + 1) / 12 · 100. For
    // example, 0 gives 8.3, which is 8, and 2.5 gives 29.2, which is 29. Far limits are held at 0
    // or 100. A marker that is hidden reports Scroll 0.
    struct Case {
        const char* what;
        double minLimit, maxLimit;
        bool minShown, maxShown;
        int minScroll, maxScroll;
    } cases[] = {
        // The bar runs from 10 % below the minimum to 10 % above the maximum, in steps of 1.2 %.
        {"limits at the ends", 0, 10, true, true, 8, 92},
        {"limits inside", 2.5, 5, true, true, 29, 50},
        {"no limits", NoLow, NoHigh, false, false, 0, 0},
        {"far outside: held at the ends of the bar", -50, 60, true, true, 0, 100},
        // A limit beyond the whole range hides the other limit's marker, not its own.
        {"min limit above the maximum: held at the right", 11, NoHigh, true, false, 100, 0},
        {"min limit above the maximum hides the max marker", 11, 12, true, false, 100, 0},
        {"max limit below the minimum hides the min marker", 2, -1, false, true, 0, 0},
    };
    for (const auto& c : cases) {
        Workspace ws;
        WorksheetRecord& r = SetRecord(ws, 1, "R", 0, 5, 10);
        r.MinLimit = c.minLimit;
        r.MaxLimit = c.maxLimit;
        RecordPicture pic = RecordDistribution(ws, 1);
        ASSERT_TRUE(pic.Drawn) << c.what;
        EXPECT_EQ(pic.MinMarker.Shown, c.minShown) << c.what;
        EXPECT_EQ(pic.MaxMarker.Shown, c.maxShown) << c.what;
        EXPECT_EQ(pic.MinMarker.Scroll, c.minScroll) << c.what;
        EXPECT_EQ(pic.MaxMarker.Scroll, c.maxScroll) << c.what;
    }
}

// Over 0..1000 each position is 12 units from -100. So -70 gives 30 / 12 = 2.5, which goes to 2,
// and -34 gives 66 / 12 = 5.5, which goes to 6. Exact halves round to the even position.
TEST(LimitScrollValue, HalvesGoToTheEvenPosition) {
    struct Case {
        double limit;
        int position;
    } cases[] = {
        // Over 0..1000 these limits fall exactly on halves: 2.5 and 5.5.
        {-70, 2},
        {-34, 6},
        {0, 8},
        {1000, 92},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LimitScrollValue(c.limit, 0, 1000), c.position) << c.limit;
}

// A mode on or beyond an end of the range leaves no bars to draw: the picture says so instead
// of keeping the bars of the record shown before, and shows no limit markers.
TEST(RecordDistribution, BarsThatCannotBeWorkedOutAreNotAvailable) {
    // The record spans 0..10 with limits 2 and 8, and its average serves as the mode. Only a mode
    // strictly inside 0..10 yields bars and markers.
    struct Case {
        const char* what;
        double average;
        bool drawn;
    } cases[] = {
        {"mode inside", 5, true},
        {"mode on the minimum", 0, false},
        {"mode on the maximum", 10, false},
        {"mode below the range (a failed evaluation's 0 in the mean)", -1, false},
        {"mode above the range", 12, false},
    };
    for (const auto& c : cases) {
        Workspace ws;
        WorksheetRecord& r = SetRecord(ws, 1, "R", 0, c.average, 10);
        r.MinLimit = 2;
        r.MaxLimit = 8;
        RecordPicture pic = RecordDistribution(ws, 1);
        EXPECT_EQ(pic.Drawn, c.drawn) << c.what;
        EXPECT_EQ(pic.Bars.Computed, c.drawn) << c.what;
        EXPECT_EQ(pic.NotAvailableText, c.drawn ? "" : "Distribution Not Available") << c.what;
        EXPECT_EQ(pic.MinMarker.Shown, c.drawn) << c.what;
        EXPECT_EQ(pic.MaxMarker.Shown, c.drawn) << c.what;
    }
}

TEST(RecordDistribution, NotDrawnWithoutAUsableRange) {
    // A reversed range, an empty status, or an end at a no-limit value leaves the picture undrawn.
    // Unlike a bad mode, none of these shows the "Not Available" text.
    struct Case {
        const char* what;
        double min, max;
        const char* status;
    } cases[] = {
        {"reversed range", 10, 0, "OK"},
        {"no status (no formula)", 0, 10, ""},
        {"minimum at the no-limit marker", NoLow, 10, "OK"},
        {"maximum at the no-limit marker", 0, NoHigh, "OK"},
    };
    for (const auto& c : cases) {
        Workspace ws;
        WorksheetRecord& r = SetRecord(ws, 1, "R", c.min, 5, c.max);
        r.Status = c.status;
        RecordPicture pic = RecordDistribution(ws, 1);
        EXPECT_FALSE(pic.Drawn) << c.what;
        EXPECT_EQ(pic.NotAvailableText, "") << c.what;
    }
}

}  // namespace
}  // namespace tolvane
