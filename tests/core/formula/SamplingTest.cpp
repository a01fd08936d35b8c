/*
 * Tests how variables are laid out into sample points, how the odometer steps through every
 * combination of the used varying variables, how the batched stepper OdometerSteps matches it, and
 * how names are replaced as whole words. Prepare stores the variables, sizes and resets the
 * calculation arrays, marks the used ones and counts the combinations. After that, each
 * NextCombination call writes one combination into Calc.VarValue and Calc.VarIndex. The
 * expectations are either worked out by hand or taken from a run of each variable on its own, then
 * multiplied out.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "VariableFixture.h"
#include "formula/Sampling.h"
#include "workspace/NumberText.h"

namespace tolvane {
namespace {

using test::Variable;

// Sets up the calculation arrays for the given variables, the used ones marked.
void Prepare(Workspace& ws, const std::vector<std::pair<VariableRecord, bool>>& vars) {
    // Variables are numbered from 1, so vector entry i lands in slot i+1; VarUsed below uses the
    // same numbering.
    for (size_t i = 0; i < vars.size(); ++i) ws.Var[static_cast<int>(i) + 1] = vars[i].first;
    ws.Var.MaxCalc();
    // Reset is sized from Var.Count(), so it has to follow the stores above; resetting also clears
    // the used marks, which are written afterwards.
    ws.Calc.Reset(ws.Var.Count());
    for (size_t i = 0; i < vars.size(); ++i) ws.Calc.VarUsed[i + 1] = vars[i].second ? 1 : 0;
    // Comes last because it reads VarUsed; it sets ComboCount and VaryCount, which every test
    // below relies on.
    CountCombinations(ws);
}

// The values of variable v over every combination the odometer visits.
std::vector<double> Visit(Workspace& ws, int v) {
    std::vector<double> seen;
    // Runs exactly ComboCount steps, so each combination is seen once and the odometer ends where
    // a fresh one would start.
    for (double n = 0; n < ws.Calc.ComboCount; ++n) {
        NextCombination(ws);
        seen.push_back(ws.Calc.VarValue[static_cast<size_t>(v)]);
    }
    return seen;
}

struct CountCase {
    double minimum, maximum;
    int scale, samples;
    double count;
};

// For a logarithmic scale the points follow a decade grid: 3 samples over 1..1000 gives 1, 10^0.5,
// 10, 10^1.5, 100, 10^2.5, 1000, which is 7. Over 1..20 the grid is cut at the Maximum: 1, 10^0.5,
// 10, 20, which is 4. A linear scale keeps the sample count, even when Minimum is above Maximum.
TEST(Sampling, SampleCounts) {
    const CountCase cases[] = {
        {1, 2, 0, 5, 5}, {0, 10, 0, 11, 11}, {1, 1000, 1, 3, 7}, {1, 20, 1, 3, 4},
        {1, 5, 1, 2, 2}, {1, 1000, 1, 2, 4}, {1, 2, 0, 2, 2},    {10, 1, 0, 3, 3},
    };
    for (const CountCase& c : cases) {
        Workspace ws;
        Prepare(ws, {{Variable("X", c.minimum, c.maximum, c.scale, c.samples), true}});
        // The second argument is the variable's number; setup succeeds for each of these ranges.
        ASSERT_TRUE(SampleSetup(ws, 1));
        EXPECT_EQ(ws.Calc.SampleCount, c.count) << c.minimum << ".." << c.maximum;
    }
}

TEST(Sampling, FailedSetupLeavesTheCount) {
    Workspace ws;
    Prepare(ws, {{Variable("X", 0, 10, 1, 3), true}, {Variable("Y", 1, 2, 0, 1), true}});
    // A value no setup would produce, so the test can see that a failed setup writes nothing.
    ws.Calc.SampleCount = 17;
    EXPECT_FALSE(SampleSetup(ws, 1));  // logarithmic from 0
    EXPECT_FALSE(SampleSetup(ws, 2));  // one sample
    EXPECT_EQ(ws.Calc.SampleCount, 17);
}

struct PointsCase {
    VariableRecord var;
    std::vector<double> points;
};

TEST(Sampling, SamplePoints) {
    // Each case is visited alone, so the list is the whole odometer run for that variable; the
    // 1..1000 case with 2 samples steps whole decades.
    const PointsCase cases[] = {
        {Variable("X", 1, 2, 0, 5), {1, 1.25, 1.5, 1.75, 2}},
        {Variable("X", 3, 7, 0, 2), {3, 7}},
        {Variable("X", 1, 20, 1, 3), {1, std::pow(10.0, 0.5), 10, 20}},
        {Variable("X", 1, 5, 1, 2), {1, 5}},
        {Variable("X", 1, 1000, 1, 2), {1, 10, 100, 1000}},
        // Linear points are sums of steps, so the rounding of each step adds up; the last
        // point is the Maximum itself.
        {Variable("X", 0, 1, 0, 4), {0, 1.0 / 3, 1.0 / 3 + 1.0 / 3, 1}},
    };
    for (const PointsCase& c : cases) {
        Workspace ws;
        Prepare(ws, {{c.var, true}});
        EXPECT_EQ(Visit(ws, 1), c.points) << c.var.Minimum << ".." << c.var.Maximum;
    }
}

TEST(Sampling, OdometerSkipsUnusedAndConstantVariables) {
    Workspace ws;
    // A has 3 points, U is unused, B has 2 points and C is constant, so only A and B vary: 3 x 2 =
    // 6 combinations.
    Prepare(ws, {{Variable("A", 0, 2, 0, 3), true},
                 {Variable("U", 5, 9, 0, 4), false},
                 {Variable("B", 10, 11, 0, 2), true},
                 {Variable("C", 4, 4, 0, 3), true}});
    EXPECT_EQ(ws.Calc.ComboCount, 6);
    EXPECT_EQ(ws.Calc.VaryCount, 2);
    std::vector<std::pair<double, double>> order;
    for (int n = 0; n < 6; ++n) {
        NextCombination(ws);
        order.emplace_back(ws.Calc.VarValue[1], ws.Calc.VarValue[3]);
        EXPECT_EQ(ws.Calc.VarValue[4], 4) << "a constant variable keeps its value";
        EXPECT_EQ(ws.Calc.VarValue[0], 0) << "slot 0 is the ScanOnly flag";
    }
    // A turns fastest and B moves only when A wraps from 2 back to 0.
    const std::vector<std::pair<double, double>> expected = {{0, 10}, {1, 10}, {2, 10},
                                                             {0, 11}, {1, 11}, {2, 11}};
    EXPECT_EQ(order, expected);
}

struct OdometerCase {
    const char* what;
    std::vector<std::pair<VariableRecord, bool>> vars;
};

// Each varying variable on its own gives its sample points; together the odometer visits their
// product with the first variable turning fastest, and the others keep their minimum.
TEST(Sampling, OdometerVisitsTheProductOfEachVariablesPoints) {
    const OdometerCase cases[] = {
        {"linear and log",
         {{Variable("A", 1, 2, 0, 3), true}, {Variable("B", 1, 100, 1, 2), true}}},
        {"three varying",
         {{Variable("A", 0, 1, 0, 2), true},
          {Variable("S", 1, 1000, 1, 2), true},
          {Variable("B", 3, 9, 0, 4), true}}},
        {"constant and unused in between",
         {{Variable("A", 0, 4, 0, 5), true},
          {Variable("C", 7, 7, 0, 3), true},
          {Variable("U", 1, 2, 0, 3), false},
          {Variable("B", 2, 20, 1, 3), true},
          {Variable("D", -1, 1, 0, 2), true}}},
        {"last variable constant",
         {{Variable("A", 5, 6, 0, 2), true}, {Variable("C", 3, 3, 0, 2), true}}},
    };
    for (const OdometerCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::vector<double>> points(c.vars.size());
        for (size_t v = 0; v < c.vars.size(); ++v) {
            const auto& [var, used] = c.vars[v];
            // Unused and constant variables get no list; they add a factor of 1 to the count and
            // are expected to sit at their Minimum.
            if (!used || var.Minimum == var.Maximum) continue;
            Workspace alone;
            Prepare(alone, {{var, true}});
            points[v] = Visit(alone, 1);
        }
        Workspace ws;
        Prepare(ws, c.vars);
        double combos = 1;
        for (const auto& p : points)
            if (!p.empty()) combos *= static_cast<double>(p.size());
        ASSERT_EQ(ws.Calc.ComboCount, combos);
        for (size_t n = 0; n < static_cast<size_t>(combos); ++n) {
            NextCombination(ws);
            // Combination n is split into digits, first variable lowest. In "linear and log", n =
            // 4 gives A index 4 % 3 = 1, then rest 1 gives B index 1, which is the value 10.
            size_t rest = n;
            for (size_t v = 0; v < c.vars.size(); ++v) {
                double expected = c.vars[v].first.Minimum;
                if (!points[v].empty()) {
                    expected = points[v][rest % points[v].size()];
                    rest /= points[v].size();
                }
                EXPECT_EQ(ws.Calc.VarValue[v + 1], expected) << "combination " << n << " var " << v;
            }
        }
    }
}

TEST(Sampling, NoVaryingVariableMeansOneCombination) {
    Workspace ws;
    Prepare(ws, {{Variable("X", 3, 3, 0, 5), true}, {Variable("Y", 1, 9, 0, 5), false}});
    EXPECT_EQ(ws.Calc.ComboCount, 1);
    EXPECT_EQ(ws.Calc.VaryCount, 0);
    NextCombination(ws);
    EXPECT_EQ(ws.Calc.VarValue[1], 3);
    EXPECT_EQ(ws.Calc.VarValue[2], 1);
}

struct SubstituteCase {
    const char* text;
    const char* name;
    const char* value;
    const char* result;
};

// The odometer state a step leaves, compared between NextCombination and OdometerSteps.
std::string OdometerState(const Workspace& ws) {
    const CalcArrays& c = ws.Calc;
    std::string out = std::to_string(c.FirstCombination) + "|" + NumberText(c.SampleCount);
    for (size_t i = 1; i < c.VarValue.size(); ++i)
        out += "|" + std::to_string(std::bit_cast<uint64_t>(c.VarValue[i])) + ":" +
               std::to_string(c.VarIndex[i]);
    return out;
}

// Compares OdometerSteps with plain NextCombination over random workspaces; the fixed seed makes
// every run draw the same 300 cases.
TEST(Sampling, OdometerStepsAreNextCombinationCallAfterCall) {
    std::mt19937_64 random(77);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<uint64_t>(n)); };
    size_t quiet = 0, quietly = 0;
    for (int trial = 0; trial < 300; ++trial) {
        // Up to five variables, some unused, some constant, linear and logarithmic, and now and
        // then one whose samples cannot be laid out.
        std::vector<std::pair<VariableRecord, bool>> vars;
        int count = 1 + pick(5);
        for (int v = 0; v < count; ++v) {
            // Lows are either integers from -3 to 1 or quarters from 0.5 to 2.5.
            double low = pick(4) == 0 ? -3.0 + pick(5) : 0.5 + pick(9) * 0.25;
            double high = pick(6) == 0 ? low : low + 0.1 + pick(7) * 0.37;
            // A logarithmic scale is drawn only for a positive low; the rare single sample is the
            // layout that cannot be made.
            int scale = low > 0 && pick(3) == 0 ? 1 : 0;
            int samples = pick(12) == 0 ? 1 : 2 + pick(5);
            vars.push_back({Variable("V", low, high, scale, samples), pick(5) != 0});
        }
        Workspace plain, stepped;
        Prepare(plain, vars);
        Prepare(stepped, vars);
        OdometerSteps steps(stepped);
        // Past the end as well: the odometer wraps round.
        double calls = std::min(plain.Calc.ComboCount, 5000.0) + 7;
        for (double n = 0; n < calls; ++n) {
            // Now and then a stretch of quiet calls at once, each value written where it goes.
            if (pick(3) == 0) {
                const size_t most = static_cast<size_t>(1 + pick(12));
                // Room for most values at stride 2, prefilled with -1, so that a write to an odd
                // slot would show.
                std::vector<double> values(2 * most, -1.0);
                // Asks for up to most quiet steps, with the first variable's value written every
                // second slot; it may return fewer, down to zero.
                const size_t made = steps.NextQuietly(most, values.data(), 2);
                ASSERT_LE(made, most);
                for (size_t i = 0; i < made; ++i) {
                    int before = plain.Calc.VarIndex[1];
                    NextCombination(plain);
                    // Each quiet step must be one in which only the first variable advances by
                    // one, with no carry into the others.
                    ASSERT_EQ(plain.Calc.VarIndex[1], before + 1) << "a carry taken quietly";
                    ASSERT_EQ(values[2 * i], plain.Calc.VarValue[1]) << "trial " << trial;
                    ASSERT_EQ(values[2 * i + 1], -1.0);
                }
                quietly += made;
                // The quiet steps count as calls, so the loop still ends after the same number of
                // steps.
                n += static_cast<double>(made);
                ASSERT_EQ(OdometerState(stepped), OdometerState(plain))
                    << "trial " << trial << " call " << n;
                // When nothing could be done quietly, the loop falls through to one ordinary step
                // so it always moves on.
                if (made > 0) continue;
            }
            NextCombination(plain);
            int before = stepped.Calc.VarIndex[1];
            steps.Next();
            // Counts how many ordinary steps advance the first variable without a carry.
            quiet += stepped.Calc.VarIndex[1] == before + 1;  // steps without a carry
            ASSERT_EQ(OdometerState(stepped), OdometerState(plain))
                << "trial " << trial << " call " << n;
            // Now and then something else sets the odometer, which the steps are told about.
            if (pick(200) == 0) {
                steps.Forget();
                // After Forget, the stepped workspace takes plain's arrays so that the two agree
                // again at the next comparison.
                stepped.Calc = plain.Calc;
            }
        }
    }
    // Both ways of stepping must carry a real share of the calls.
    EXPECT_GT(quiet, 2000u);
    EXPECT_GT(quietly, 2000u);
}

// Names are wrapped in parentheses and replaced only when they stand alone: letters or digits on
// either side, or "_" after, keep them. An empty name leaves the text unchanged, and a value that
// spells the name is not expanded again.
TEST(Sampling, SubstituteNameReplacesWholeWords) {
    const SubstituteCase cases[] = {
        {"R1*R10+(R1)", "R1", "4.7", "(4.7)*R10+((4.7))"},
        {"X*XA+X_1", "X", "5", "(5)*XA+X_1"},
        {"_X+AX+X2+X", "X", "1", "_(1)+AX+X2+(1)"},  // "_" before does not matter
        {"X", "X", "  -2", "(-2)"},                  // leading blanks of the value go
        {"XX", "X", "3", "XX"},
        {"", "X", "3", ""},
        {"X+1", "", "3", "X+1"},
        {"X+X", "X", "X", "(X)+(X)"},  // the value is never searched again
    };
    // The result is compared as a whole string, parentheses and spacing included.
    for (const SubstituteCase& c : cases)
        EXPECT_EQ(SubstituteName(c.text, c.name, c.value), c.result) << c.text;
}

}  // namespace
}  // namespace tolvane
