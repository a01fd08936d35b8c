/*
 * Tests SetRecordStatus, which sets a record's Status word from its calculation state, outside
 * probability, the workspace alert threshold, its limits and its range, and may reset its
 * CalcState. The second test calls it repeatedly on one record to see that the Quick-Calc prefix
 * is written once.
 */
#include <gtest/gtest.h>

#include "stats/RecordStatus.h"
#include "workspace/Workspace.h"

namespace tolvane {
namespace {

constexpr double NoLow = NoLowLimitValue;
constexpr double NoHigh = NoHighLimitValue;

// Each case sets a record's state, probability, limits, range, earlier status, name and formula,
// then gives the status word and CalcState expected afterwards.
struct StatusCase {
    const char* what;
    int calcState;
    double outsideProb;
    double minLimit, maxLimit;
    double min, average, max;
    const char* oldStatus;
    const char* name;
    const char* formula;
    const char* expected;
    int expectedCalcState;
};

TEST(SetRecordStatus, WordFromStateProbabilityAndLimits) {
    const double t = 0.001;  // the default threshold
    // States 1 and 2, or an empty name, give Incomplete and leave state 1. An empty formula
    // empties the status in every state. Otherwise, no limits give INFO, a probability up to and
    // including the threshold gives CAUTION, one above it gives ALERT, and 0 gives OK. A constant
    // result is judged by its value against the limits, and Quick-Calc (state -1) adds Q/.
    const StatusCase cases[] = {
        {"needs calculation", 1, 0.5, 0, 10, 0, 5, 10, "OK", "R", "A", "Incomplete", 1},
        {"state 2 counts as 1", 2, 0, 0, 10, 0, 5, 10, "OK", "R", "A", "Incomplete", 1},
        {"no name: never calculated", 0, 0, 0, 10, 0, 5, 10, "OK", "", "A", "Incomplete", 1},
        {"no limits", 0, 0, NoLow, NoHigh, 0, 5, 10, "", "R", "A", "INFO", 0},
        {"within one limit", 0, 0, NoLow, 20, 0, 5, 10, "", "R", "A", "OK", 0},
        {"small probability", 0, t / 2, 2, 20, 0, 5, 10, "", "R", "A", "CAUTION", 0},
        {"probability at the threshold", 0, t, 2, 20, 0, 5, 10, "", "R", "A", "CAUTION", 0},
        {"probability above the threshold", 0, 2 * t, 2, 20, 0, 5, 10, "", "R", "A", "ALERT", 0},
        {"Quick-Calc gets Q/", -1, 0, 2, 20, 0, 5, 10, "", "R", "A", "Q/OK", -1},
        {"Quick-Calc ALERT", -1, 0.3, 2, 20, 0, 5, 10, "", "R", "A", "Q/ALERT", -1},
        {"Quick-Calc INFO", -1, 0, NoLow, NoHigh, 0, 5, 10, "", "R", "A", "Q/INFO", -1},
        {"constant result above the max limit", 0, 0, NoLow, 4, 5, 5, 5, "", "R", "A", "ALERT", 0},
        {"constant result below the min limit", -1, 0, 6, NoHigh, 5, 5, 5, "", "R", "A", "ALERT",
         -1},
        {"constant result within the limits", 0, 0, 4, 6, 5, 5, 5, "", "R", "A", "OK", 0},
        {"constant result, no limits", 0, 0, NoLow, NoHigh, 5, 5, 5, "", "R", "A", "INFO", 0},
        {"no formula", 0, 0.5, 2, 20, 0, 5, 10, "ALERT", "R", "", "", 0},
        {"no formula, uncalculated", 1, 0, 2, 20, 0, 5, 10, "ALERT", "R", "", "", 1},
    };
    for (const auto& c : cases) {
        Workspace ws;
        ws.AlertThreshold = t;
        WorksheetRecord& r = ws.Work[1];
        r.CalcState = static_cast<Calculated>(c.calcState);
        r.OutsideProb = c.outsideProb;
        r.MinLimit = c.minLimit;
        r.MaxLimit = c.maxLimit;
        r.Minimum = c.min;
        r.Average = c.average;
        r.Maximum = c.max;
        r.Status = c.oldStatus;
        r.Name = c.name;
        r.Formula = c.formula;
        SetRecordStatus(ws, 1);
        EXPECT_EQ(r.Status, c.expected) << c.what;
        EXPECT_EQ(static_cast<int>(r.CalcState), c.expectedCalcState) << c.what;
    }
}

// Each call sees the Q/OK left by the call before, and the word must not grow to Q/Q/OK.
TEST(SetRecordStatus, QuickCalcPrefixIsNeverDoubled) {
    Workspace ws;
    WorksheetRecord& r = ws.Work[1];
    r.Name = "R";
    r.Formula = "A";
    r.CalcState = Calculated::ByQuickCalc;
    // A 1..2 range above the min limit of 0 gives OK, with Q/ added for Quick-Calc.
    r.MinLimit = 0;
    r.Minimum = 1;
    r.Maximum = 2;
    r.Average = 1.5;
    for (int i = 0; i < 3; ++i) {
        SetRecordStatus(ws, 1);
        EXPECT_EQ(r.Status, "Q/OK") << i;
    }
}

}  // namespace
}  // namespace tolvane
