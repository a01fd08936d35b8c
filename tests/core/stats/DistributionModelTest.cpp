#include <gtest/gtest.h>

#include <cmath>

#include "stats/DistributionModel.h"

namespace tolvane {
namespace {

struct CdfCase {
    const char* what;
    double lo, hi, m, p, x;
    double expected;
};

TEST(DistributionCdf, FollowsThePowerLawOnEachSide) {
    const CdfCase cases[] = {
        {"below the range", 0, 10, 5, 2.8, -1, 0},
        {"at the low end", 0, 10, 5, 2.8, 0, 0},
        {"at the high end", 0, 10, 5, 2.8, 10, 1},
        {"above the range", 0, 10, 5, 2.8, 11, 1},
        {"half at the mode", 0, 10, 5, 2.8, 5, 0.5},
        {"uniform, a quarter in", 0, 10, 5, 1, 2.5, 0.25},
        {"uniform, three quarters in", 0, 10, 5, 1, 7.5, 0.75},
        {"triangle, a quarter in", 0, 10, 5, 2, 2.5, 0.125},
        {"triangle, three quarters in", 0, 10, 5, 2, 7.5, 0.875},
        // Mode a quarter along: k = 3, left exponent P/3, right exponent 3P.
        {"skew .25 left", 0, 100, 25, 2.8, 12.5, 0.5 * std::pow(0.5, 2.8 / 3)},
        {"skew .25 right", 0, 100, 25, 2.8, 62.5, 1 - 0.5 * std::pow(0.5, 2.8 * 3)},
        {"skew .25 mode", 0, 100, 25, 2.8, 25, 0.5},
        {"shifted range", 100, 200, 150, 1, 125, 0.25},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(DistributionCdf(c.x, c.lo, c.hi, c.m, c.p), c.expected, 1e-12) << c.what;
}

TEST(DistributionBars, UniformGivesEqualBarsAndTheUniformSpread) {
    for (double range : {1.0, 10.0, 250.0}) {
        auto r = DistributionBars(0, range, range / 2, 1);
        ASSERT_TRUE(r.Computed);
        for (double bar : r.Bars) EXPECT_NEAR(bar, r.Bars[0], 1e-9 * r.Bars[0]);
        EXPECT_DOUBLE_EQ(r.Tallest, *std::max_element(r.Bars.begin(), r.Bars.end()));
        // Measured from the middle, each interval at its upper end: close to range / sqrt(12).
        EXPECT_NEAR(r.StdDev, range / std::sqrt(12.0), 0.001 * range);
    }
}

TEST(DistributionBars, TriangleRisesLinearlyToTheMiddleBarAndFallsSymmetrically) {
    auto r = DistributionBars(-3, 7, 2, 2);
    ASSERT_TRUE(r.Computed);
    for (int j = 0; j < 10; ++j) {
        EXPECT_LT(r.Bars[j], r.Bars[j + 1]) << j;
        EXPECT_NEAR(r.Bars[j], r.Bars[20 - j], 1e-9) << j;
    }
    // Bars 0..9 lie wholly left of the mode, where the density is a straight line.
    double step = r.Bars[1] - r.Bars[0];
    for (int j = 1; j < 9; ++j) EXPECT_NEAR(r.Bars[j + 1] - r.Bars[j], step, 1e-9) << j;
    EXPECT_DOUBLE_EQ(r.Tallest, r.Bars[10]);
}

TEST(DistributionBars, MorePeakingNarrowsTheSpread) {
    double previous = 1e9;
    for (double p : {1.0, 2.0, 2.8, 4.2, 7.0, 20.0}) {
        auto r = DistributionBars(0, 10, 5, p);
        ASSERT_TRUE(r.Computed);
        EXPECT_LT(r.StdDev, previous) << p;
        previous = r.StdDev;
    }
}

TEST(DistributionBars, EachSideIsWeighedByItsWidth) {
    // Every interval's value is its mass per unit of its side's width, and each side holds half
    // of the mass, so the 105 values add up to 0.5 / a + 0.5 / b.
    struct Case {
        double skew, p;
    } cases[] = {{0.25, 2.8}, {0.5, 1}, {0.1, 4.2}, {0.9, 2}, {0.6, 7}};
    for (const auto& c : cases) {
        auto r = DistributionBars(0, 10, 10 * c.skew, c.p);
        ASSERT_TRUE(r.Computed);
        double sum = 0;
        for (double bar : r.Bars) sum += 5 * bar;
        EXPECT_NEAR(sum, 0.5 / c.skew + 0.5 / (1 - c.skew), 1e-9) << c.skew << " " << c.p;
    }
}

TEST(DistributionBars, MirroredModeGivesMirroredBars) {
    for (double p : {1.0, 2.8, 5.6}) {
        auto left = DistributionBars(0, 100, 25, p);
        auto right = DistributionBars(0, 100, 75, p);
        ASSERT_TRUE(left.Computed && right.Computed);
        for (int j = 0; j <= 20; ++j) EXPECT_NEAR(left.Bars[j], right.Bars[20 - j], 1e-9) << j;
        EXPECT_NEAR(left.Tallest, right.Tallest, 1e-9);
        // Intervals are taken at their upper ends, so the spreads differ by less than a step.
        EXPECT_NEAR(left.StdDev, right.StdDev, 100.0 / 105);
    }
}

TEST(DistributionBars, NothingWhenTheModeIsNotInsideTheRange) {
    struct Case {
        const char* what;
        double lo, hi, m;
    } cases[] = {
        {"mode at the low end", 0, 10, 0}, {"mode at the high end", 0, 10, 10},
        {"mode below", 0, 10, -1},         {"mode above", 0, 10, 12},
        {"empty range", 5, 5, 5},          {"reversed range", 10, 0, 5},
    };
    for (const auto& c : cases) {
        auto r = DistributionBars(c.lo, c.hi, c.m, 2.8);
        EXPECT_FALSE(r.Computed) << c.what;
        EXPECT_EQ(r.StdDev, 0) << c.what;
    }
}

}  // namespace
}  // namespace tolvane
