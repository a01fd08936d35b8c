/*
 * Checks SensitivityExtremes, which keeps for each variable the highest and lowest result seen
 * while it sat at its bottom end and while it sat at its top end. Add decides from the sample
 * value and the step whether a sample counts as an end. AddCombination reads each used variable's
 * value and step from the workspace calculation arrays and stores the result rounded to single
 * precision.
 */
#include <gtest/gtest.h>

#include "StatsFixture.h"
#include "stats/SensitivityExtremes.h"

namespace tolvane {
namespace {

// One sample of one variable: its range, scale and sample count, the value and step handed to Add,
// and the ends it should count for.
struct EndCase {
    const char* what;
    double min, max;
    int scale, samples;
    double x, step;
    bool atMin, atMax;
};

TEST(SensitivityExtremes, WhichSamplesCountAsTheEnds) {
    // With a step of 5 over 0..10, the value 5 counts at neither end, yet with a step of 20 it
    // counts at both. The log cases pass step 0, and the note gives 999 as the step then used, so
    // 10 and 100 count as the bottom end while 1000 counts only as the top.
    const EndCase cases[] = {
        {"linear 0..10, 3 samples: 0 is the lowest", 0, 10, 0, 3, 0, 5, true, false},
        {"linear 0..10, 3 samples: 10 is the highest", 0, 10, 0, 3, 10, 5, false, true},
        {"linear 0..10, 3 samples: 5 is neither", 0, 10, 0, 3, 5, 5, false, false},
        {"linear, 2 samples", -4, 4, 0, 2, -4, 8, true, false},
        {"log 1..1000, 2 a decade: 1 lowest", 1, 1000, 1, 2, 1, 0, true, false},
        {"log 1..1000: 10 also lowest (fallback step 999)", 1, 1000, 1, 2, 10, 0, true, false},
        {"log 1..1000: 100 also lowest", 1, 1000, 1, 2, 100, 0, true, false},
        {"log 1..1000: 1000 highest", 1, 1000, 1, 2, 1000, 0, false, true},
        {"one step across the range: both ends", 0, 10, 0, 2, 5, 20, true, true},
    };
    for (const auto& c : cases) {
        VariableRecord var;
        var.Minimum = c.min;
        var.Maximum = c.max;
        var.Scale = c.scale;
        var.Samples = c.samples;
        SensitivityExtremes ex;
        ex.Reset(1);
        ex.Add(1, var, c.x, c.step, 7);
        EXPECT_EQ(ex.SeenAtMin(1), c.atMin) << c.what;
        EXPECT_EQ(ex.SeenAtMax(1), c.atMax) << c.what;
        // Ends not seen keep their Reset values, -1e30 for a high and 1e30 for a low, so any first
        // result replaces them.
        EXPECT_EQ(ex.HighAtMin[1], c.atMin ? 7 : -1e30) << c.what;
        EXPECT_EQ(ex.LowAtMax[1], c.atMax ? 7 : 1e30) << c.what;
    }
}

TEST(SensitivityExtremes, KeepsTheExtremesAtEachEnd) {
    VariableRecord var;
    var.Minimum = 0;
    var.Maximum = 10;
    var.Samples = 3;
    SensitivityExtremes ex;
    ex.Reset(2);
    for (double r : {3.0, -2.0, 8.0}) ex.Add(2, var, 0, 5, r);
    for (double r : {1.0, 11.0}) ex.Add(2, var, 10, 5, r);
    EXPECT_EQ(ex.HighAtMin[2], 8);
    EXPECT_EQ(ex.LowAtMin[2], -2);
    EXPECT_EQ(ex.HighAtMax[2], 11);
    EXPECT_EQ(ex.LowAtMax[2], 1);
    EXPECT_FALSE(ex.SeenAtMin(1));  // another variable is untouched
}

TEST(SensitivityExtremes, CombinationsAreKeptInSinglePrecision) {
    Workspace ws;
    const test::VarRow vars[] = {{"A", 0, 10}, {"B", 0, 10}};
    test::SetVariables(ws, vars);
    // AddCombination skips unused variables, so B gets no end even though its value sits at 0.
    ws.Calc.VarUsed[2] = 0;  // B is not in the formula
    ws.Calc.VarValue[1] = 0;
    ws.Calc.VarStep[1] = 5;
    ws.Calc.VarValue[2] = 0;
    ws.Calc.VarStep[2] = 5;
    SensitivityExtremes ex;
    ex.Reset(ws.Var.Rows());
    ex.AddCombination(ws, 0.1);
    EXPECT_EQ(ex.HighAtMin[1], static_cast<double>(0.1f));
    EXPECT_NE(ex.HighAtMin[1], 0.1);
    EXPECT_FALSE(ex.SeenAtMin(2));
}

TEST(SinglePrecision, RoundsLikeAFloat) {
    const double values[] = {0.1, 1.0 / 3, -2.718281828459045, 123456789.0, 1e-30, 3e38, 0};
    for (double v : values)
        EXPECT_EQ(SinglePrecision(v), static_cast<double>(static_cast<float>(v))) << v;
    // Beyond the single-precision range nothing can be rounded.
    EXPECT_EQ(SinglePrecision(1e300), 1e300);
    EXPECT_EQ(SinglePrecision(-1e39), -1e39);
}

}  // namespace
}  // namespace tolvane
