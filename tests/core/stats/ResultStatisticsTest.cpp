/*
 * Tests OutsideProbability, ResultStatistics and SensTotal. OutsideProbability gives the chance
 * that a result falls outside its limits under the distribution set by its minimum, mode, maximum
 * and peaking. ResultStatistics derives the result peaking, a skew-shifted average and that
 * probability from each variable's raw share of the result swing. Records come from SetRecord,
 * whose middle value serves as the mode, and raw tables are indexed by variable number from 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "StatsFixture.h"
#include "stats/DistributionModel.h"
#include "stats/ResultStatistics.h"

namespace tolvane {
namespace {

using test::SetRecord;
using test::SetVariables;
using test::VarRow;

constexpr double NoLow = NoLowLimitValue;
constexpr double NoHigh = NoHighLimitValue;

struct ProbabilityCase {
    const char* what;
    double min, mode, max, peaking, minLimit, maxLimit;
    double expected;
};

TEST(OutsideProbability, WorkedExamples) {
    // With peaking 1 the result is uniform, so a max limit of 7.5 on 0..10 leaves 0.25 outside.
    // The triangle -4..6 with peaking 2 and the limit at the mode leaves half. Crossing limits 8
    // and 2 give 0.8 + 0.8, capped at 1. A mode not strictly inside the range gives 0.
    const ProbabilityCase cases[] = {
        {"uniform, max limit a quarter below the top", 0, 5, 10, 1, NoLow, 7.5, 0.25},
        {"uniform, min limit a quarter above the bottom", 0, 5, 10, 1, 2.5, NoHigh, 0.25},
        {"uniform, both tails a quarter", 0, 5, 10, 1, 2.5, 7.5, 0.5},
        {"triangle, max limit at the mode", -4, 1, 6, 2, NoLow, 1, 0.5},
        {"min limit above the maximum", 0, 5, 10, 2.8, 11, NoHigh, 1},
        {"max limit below the minimum", 0, 5, 10, 2.8, NoLow, -1, 1},
        {"both limits outside the range", 0, 5, 10, 2.8, -1, 11, 0},
        {"limits at the ends", 0, 5, 10, 2.8, 0, 10, 0},
        {"no limits", 0, 5, 10, 2.8, NoLow, NoHigh, 0},
        {"limits crossing over: capped at 1", 0, 5, 10, 1, 8, 2, 1},
        {"mode at the minimum is a fault", 0, 0, 10, 2.8, 2, 8, 0},
        {"mode at the maximum is a fault", 0, 10, 10, 2.8, 2, 8, 0},
        {"mode below the minimum is a fault", 0, -1, 10, 2.8, 2, 8, 0},
        {"mode above the maximum is a fault", 0, 12, 10, 2.8, 2, 8, 0},
    };
    for (const auto& c : cases) {
        Workspace ws;
        WorksheetRecord& r = SetRecord(ws, 1, "R", c.min, c.mode, c.max);
        r.ResultPeaking = c.peaking;
        r.MinLimit = c.minLimit;
        r.MaxLimit = c.maxLimit;
        // This starts at -1 so the check shows the result being stored in LastProbability.
        ws.LastProbability = -1;
        EXPECT_NEAR(OutsideProbability(ws, 1), c.expected, 1e-12) << c.what;
        EXPECT_NEAR(ws.LastProbability, c.expected, 1e-12) << c.what;
    }
}

TEST(OutsideProbability, EqualsTheTailsOfTheModel) {
    // The written-out tails must agree with the distribution's own cumulative probability,
    // F(MinLimit) + 1 - F(MaxLimit), on skewed results and limits on either side of the mode.
    struct Case {
        double mode, peaking, minLimit, maxLimit;
    } cases[] = {
        {3, 2.8, 1, 8},   {3, 2.8, 4, 9},   {3, 2.8, 0.5, 2}, {8, 4.2, 1, 9.5},
        {8, 1.5, 8.5, 9}, {5, 7, 4.9, 5.1}, {1, 2, 0.2, 0.4}, {9.9, 2.8, 9.95, 9.99},
    };
    for (const auto& c : cases) {
        Workspace ws;
        WorksheetRecord& r = SetRecord(ws, 1, "R", 0, c.mode, 10);
        r.ResultPeaking = c.peaking;
        r.MinLimit = c.minLimit;
        r.MaxLimit = c.maxLimit;
        double expected = DistributionCdf(c.minLimit, 0, 10, c.mode, c.peaking) + 1 -
                          DistributionCdf(c.maxLimit, 0, 10, c.mode, c.peaking);
        // The sum of the model's tails passes 1 when the limits cross, so it gets the same cap.
        EXPECT_NEAR(OutsideProbability(ws, 1), std::min(1.0, expected), 1e-12)
            << c.mode << " " << c.minLimit << " " << c.maxLimit;
    }
}

TEST(OutsideProbability, AlwaysAProbability) {
    // Any record, however odd its numbers, gives a value in 0..1 and never NaN.
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> u(-100, 100);
    const double specials[] = {NoLow, NoHigh, 0, NAN, INFINITY, 1e-300};
    for (int i = 0; i < 20000; ++i) {
        Workspace ws;
        // One pick in eight is a special value: a no-limit marker, 0, NaN, infinity or a tiny
        // number.
        auto pick = [&] { return rng() % 8 == 0 ? specials[rng() % 6] : u(rng); };
        WorksheetRecord& r = SetRecord(ws, 1, "R", pick(), pick(), pick());
        // Peaking is otherwise drawn from 0 to 20.
        r.ResultPeaking = rng() % 8 == 0 ? specials[rng() % 6] : std::fabs(u(rng)) / 5;
        r.MinLimit = pick();
        r.MaxLimit = pick();
        double p = OutsideProbability(ws, 1);
        ASSERT_TRUE(p >= 0 && p <= 1) << r.Minimum << " " << r.Average << " " << r.Maximum << " "
                                      << r.ResultPeaking << " " << r.MinLimit << " " << r.MaxLimit;
    }
}

TEST(ResultStatistics, ResultPeakingFollowsTheDrivingVariables) {
    // Every expected peaking is the smallest peaking/share over variables with a share, where a
    // share is |raw| over the summed |raw|, and it is never below 1. For example, 4.2 over 0.9 is
    // about 4.67, which wins over 1 over 0.1 = 10. Peaking 7 over 0.6 loses to 1 over 0.4 = 2.5.
    struct Case {
        const char* what;
        double peakA, peakB, rawA, rawB;
        double expected;
    } cases[] = {
        {"one variable alone keeps its peaking", 2.8, 1, 10, 0, 2.8},
        {"two equal uniform variables make a triangle", 1, 1, 5, 5, 2},
        {"two equal uniform variables, opposite signs", 1, 1, 5, -5, 2},
        {"a weak variable barely changes it", 4.2, 1, 9, 1, 1 / (0.9 / 4.2)},
        {"the flattest share decides", 7, 1, 6, 4, 1 / 0.4},
        {"never below 1", 1, 1, 10, 0, 1},
    };
    for (const auto& c : cases) {
        Workspace ws;
        const VarRow vars[] = {{"A", 0, 1, c.peakA}, {"B", 0, 1, c.peakB}};
        SetVariables(ws, vars);
        WorksheetRecord& r = SetRecord(ws, 1, "R", 0, 5, 10);
        // Entries 1 and 2 belong to A and B, so a negative entry only changes direction, not
        // share.
        std::vector<double> raw = {0, c.rawA, c.rawB, 0};
        double total = ResultStatistics(ws, 1, raw, true);
        EXPECT_NEAR(r.ResultPeaking, c.expected, 1e-12) << c.what;
        // The returned total is the summed |raw| over the result range of 10.
        EXPECT_NEAR(total, (std::fabs(c.rawA) + std::fabs(c.rawB)) / 10, 1e-12) << c.what;
        EXPECT_DOUBLE_EQ(r.Average, 5) << c.what;  // all skews 0.5: the plain mean stays
    }
}

TEST(ResultStatistics, SkewMovesTheAverageTowardsTheSkewedSide) {
    // The record spans 0..10 with average 4. The cases fit a centre c that blends the skews by
    // share, with a variable's skew mirrored when its raw is negative. The average moves by |c -
    // 0.5| / 0.5 of the way to the nearer end. For example, 0.6·0.5 + 0.4·0.1 = 0.34 gives 4 -
    // 0.32·4, and c = 0.999 gives 4 + 0.998·6.
    struct Case {
        const char* what;
        double skewA, rawA, skewB, rawB;
        double expected;
    } cases[] = {
        {"centred skews", 0.5, 6, 0.5, 4, 4},
        {"skew .25, rising: c = .25, half way to the minimum", 0.25, 10, 0.5, 0, 2},
        {"skew .25, falling: c = .75, half way to the maximum", 0.25, -10, 0.5, 0, 7},
        {"skew .75, rising: c = .75", 0.75, 10, 0.5, 0, 7},
        {"opposite skews cancel", 0.25, 5, 0.75, 5, 4},
        {"skew .1 on a share of .4: c = .34", 0.5, 6, 0.1, 4, 4 - 0.32 * 4},
        // a Skew at an end is worked as 0.001 or 0.999: the mode stays inside the range
        {"skew 0, rising: c = .001", 0, 10, 0.5, 0, 0.008},
        {"skew .0002 works as .001", 0.0002, 10, 0.5, 0, 0.008},
        {"skew 1, rising: c = .999", 1, 10, 0.5, 0, 10 - 6 * 0.002},
        {"skew 1, falling: c = .001", 1, -10, 0.5, 0, 0.008},
    };
    for (const auto& c : cases) {
        Workspace ws;
        const VarRow vars[] = {{"A", 0, 1, 2.8, c.skewA}, {"B", 0, 1, 2.8, c.skewB}};
        SetVariables(ws, vars);
        WorksheetRecord& r = SetRecord(ws, 1, "R", 0, 4, 10);
        ResultStatistics(ws, 1, {0, c.rawA, c.rawB, 0}, true);
        EXPECT_NEAR(r.Average, c.expected, 1e-12) << c.what;
    }
}

TEST(ResultStatistics, VariablesThatDoNotCountAreLeftOut) {
    // A constant variable and one the formula does not use have no share in the peaking.
    Workspace ws;
    const VarRow vars[] = {{"A", 0, 1, 2.8}, {"K", 3, 3, 1}, {"U", 0, 1, 1}};
    SetVariables(ws, vars);
    ws.Calc.VarUsed[3] = 0;
    WorksheetRecord& r = SetRecord(ws, 1, "R", 0, 5, 10);
    double total = ResultStatistics(ws, 1, {0, 10, 10, 10, 0}, true);
    EXPECT_DOUBLE_EQ(r.ResultPeaking, 2.8);
    // Only A counts, so the total is 10 / 10 = 1 and its peaking 2.8 stands.
    EXPECT_DOUBLE_EQ(total, 1);
}

TEST(ResultStatistics, ProbabilityOnlyWhenTheRangeCrossesALimit) {
    // The probability is worked out only when there are variables, the range is not constant and
    // it crosses a limit. A range lying wholly beyond a limit leaves OutsideProb at 0 here.
    struct Case {
        const char* what;
        double minLimit, maxLimit;
        bool hasVariables;
        double min, max;
        bool computed;
    } cases[] = {
        {"inside both limits", -1, 11, true, 0, 10, false},
        {"no limits", NoLow, NoHigh, true, 0, 10, false},
        {"no variables", 2, NoHigh, false, 0, 10, false},
        {"wholly below the min limit", 12, NoHigh, true, 0, 10, false},
        {"wholly above the max limit", NoLow, -2, true, 0, 10, false},
        {"constant result", 2, NoHigh, true, 5, 5, false},
        {"crossing the max limit", NoLow, 7.5, true, 0, 10, true},
        {"crossing the min limit", 2.5, 20, true, 0, 10, true},
    };
    for (const auto& c : cases) {
        Workspace ws;
        const VarRow vars[] = {{"A", 0, 1, 1}};
        SetVariables(ws, vars);
        WorksheetRecord& r = SetRecord(ws, 1, "R", c.min, (c.min + c.max) / 2, c.max);
        r.MinLimit = c.minLimit;
        r.MaxLimit = c.maxLimit;
        r.OutsideProb = 0;
        ResultStatistics(ws, 1, {0, c.max - c.min, 0}, c.hasVariables);
        if (c.computed)
            EXPECT_NEAR(r.OutsideProb, 0.25, 1e-12) << c.what;  // uniform, a quarter out
        else
            EXPECT_EQ(r.OutsideProb, 0) << c.what;
    }
}

TEST(ResultStatistics, CancelledCalculationKeepsPeakingAndAverage) {
    Workspace ws;
    const VarRow vars[] = {{"A", 0, 1, 1, 0.1}};
    SetVariables(ws, vars);
    WorksheetRecord& r = SetRecord(ws, 1, "R", 0, 5, 10);
    r.ResultPeaking = 3.3;
    // With the cancel word set, the skew of 0.1 must not move the average and the earlier peaking
    // stays.
    ws.CancelWord = Cancel::Rec;
    ResultStatistics(ws, 1, {0, 10, 0}, true);
    EXPECT_DOUBLE_EQ(r.ResultPeaking, 3.3);
    EXPECT_DOUBLE_EQ(r.Average, 5);
}

TEST(SensTotal, IsOneWhenThereIsNothingToShare) {
    Workspace ws;
    const VarRow vars[] = {{"A", 0, 1}, {"B", 0, 1}};
    SetVariables(ws, vars);
    // The total is the summed |raw| over the range, 7 / 10 = 0.7. An all-zero table or a zero
    // range gives 1, and a table shorter than the variable list reads its missing entries as zero.
    EXPECT_DOUBLE_EQ(SensTotal(ws, {0, 0, 0, 0}, 10), 1);
    EXPECT_DOUBLE_EQ(SensTotal(ws, {0, 3, -4, 0}, 0), 1);
    EXPECT_DOUBLE_EQ(SensTotal(ws, {0, 3, -4, 0}, 10), 0.7);
    EXPECT_DOUBLE_EQ(SensTotal(ws, {0, 3}, 10), 0.3);  // a short table counts as zeros
}

}  // namespace
}  // namespace tolvane
