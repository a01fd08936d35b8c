/*
 * Tests the graph data gathered while a record is swept. This covers which variables get a graph,
 * how a variable value maps to a sample column, how each result is added to per-variable Low, High
 * and Mid curves, and how Graphs writes those curves into the record's GraphText. The Swept
 * fixture feeds every result through AddCombination and then calls FinishMid once, with the
 * average's place in the result range, before any curve or text is read.
 */
#include <gtest/gtest.h>

#include "StatsFixture.h"
#include "stats/GraphCurves.h"
#include "stats/GraphText.h"
#include "stats/Graphs.h"

namespace tolvane {
namespace {

using test::SetRecord;
using test::SetVariables;
using test::SweepAll;
using test::VarRow;

// Names sort without case, so Alpha (2) comes before beta (1) and gamma (3). K, with equal bounds,
// and the unused Delta never appear. A record named with _MIN or _MAX also drops the dynamic
// gamma.
TEST(GraphVariables, SortedByNameWithoutRegardToCase) {
    struct Case {
        const char* what;
        const char* recordName;
        std::vector<int> expected;
    } cases[] = {
        // Variables: 1 "beta", 2 "Alpha", 3 "gamma" (dynamic), 4 "K" constant, 5 "Delta" unused.
        {"plain record", "OUT", {2, 1, 3}},
        {"_MIN record leaves the dynamic one out", "OUT_MIN", {2, 1}},
        {"_MAX record leaves the dynamic one out", "OUT_MAX", {2, 1}},
    };
    for (const auto& c : cases) {
        Workspace ws;
        const VarRow vars[] = {{"beta", 0, 1},
                               {"Alpha", 0, 1},
                               {"gamma", 0, 1, 2.8, 0.5, "Dyn"},
                               {"K", 2, 2},
                               {"Delta", 0, 1}};
        SetVariables(ws, vars);
        // Variable 5 is marked as not used by the formula.
        ws.Calc.VarUsed[5] = 0;
        SetRecord(ws, 1, c.recordName, 0, 1, 2);
        EXPECT_EQ(GraphVariables(ws, 1), c.expected) << c.what;
    }
}

struct SampleCase {
    const char* what;
    double min, max;
    int scale, samples;
    double x, step;
    int expected;
};

// Linear columns are the offset over the step, rounded: 5 over 2.5 gives 2, and 1.4 over 1 gives
// 1. The log cases expect two columns a decade, so 10 is column 2, 100 is column 4, and 3.1623,
// near the square root of 10, is column 1. A linear step of 0 gives -1.
TEST(GraphSampleNumber, LinearAndLogarithmic) {
    const SampleCase cases[] = {
        {"linear first", 0, 10, 0, 5, 0, 2.5, 0},
        {"linear middle", 0, 10, 0, 5, 5, 2.5, 2},
        {"linear last", 0, 10, 0, 5, 10, 2.5, 4},
        {"linear, value off the grid rounds", -1, 1, 0, 3, 0.4, 1, 1},
        {"log 1..100, 3 a decade: 1", 1, 100, 1, 3, 1, 0, 0},
        {"log 1..100, 3 a decade: 10", 1, 100, 1, 3, 10, 0, 2},
        {"log 1..100, 3 a decade: 100", 1, 100, 1, 3, 100, 0, 4},
        {"log, between samples", 1, 100, 1, 3, 3.1623, 0, 1},
        {"linear without a step", 0, 10, 0, 5, 5, 0, -1},
    };
    for (const auto& c : cases) {
        VariableRecord var;
        var.Minimum = c.min;
        var.Maximum = c.max;
        var.Scale = c.scale;
        var.Samples = c.samples;
        EXPECT_EQ(GraphSampleNumber(var, c.x, c.step), c.expected) << c.what;
    }
}

// A + 2B over 0..10 with 3 samples each, swept as a Standard Calc.
struct Swept {
    Workspace ws;
    GraphSweepData data;
    // B is variable 1 and A is variable 2, and the result is 2·x[1] + x[2]. Reset gets the sample
    // count of each variable by number: 3 for B, samplesA for A.
    Swept(const char* name, int samplesA = 3) {
        const VarRow vars[] = {{"B", 0, 10}, {"A", 0, 10, 2.8, 0.5, "Stat", 0, samplesA}};
        SetVariables(ws, vars);
        SetRecord(ws, 1, name, 0, 0, 0);
        data.Reset({0, 3, samplesA, 0});
        SweepAll(
            ws, 1, 2, [](const auto& x) { return 2 * x[1] + x[2]; },
            [&](double r) { data.AddCombination(ws, r); });
        WorksheetRecord& r = ws.Work[1];
        // The average's fraction of the result range decides where Mid lies between Low and High.
        // An average of 15 over 0..30 gives 0.5.
        data.FinishMid((r.Average - r.Minimum) / (r.Maximum - r.Minimum));
    }
};

// With A fixed at 5k, B still spans 0..10, so 2B + A runs from 5k to 5k+20 with a Mid of 5k+10.
// With B fixed at 5k, 2B is 10k and A adds 0..10.
TEST(Graphs, CurvesPerSampleOfEachVariable) {
    Swept s("OUT");
    // Average 15 of range 0..30: the middle curve lies half way between low and high.
    const GraphCurves* a = s.data.For(2);
    const GraphCurves* b = s.data.For(1);
    ASSERT_TRUE(a && b);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(a->Low[k], 5.0 * k) << k;
        EXPECT_EQ(a->High[k], 5.0 * k + 20) << k;
        EXPECT_EQ(a->Mid[k], 5.0 * k + 10) << k;
        EXPECT_EQ(b->Low[k], 10.0 * k) << k;
        EXPECT_EQ(b->High[k], 10.0 * k + 10) << k;
        EXPECT_EQ(b->Mid[k], 10.0 * k + 5) << k;
    }
}

// One entry per variable in GraphVariables order, so A comes before B, with GraphNum counting from
// 1 and VarNum giving the variable's own number. RecMin and RecMax come from the swept range,
// 0..30.
TEST(Graphs, GraphTextOfARecord) {
    Swept s("OUT");
    Graphs(s.ws, 1, 0, false, s.data);
    EXPECT_EQ(s.ws.Work[1].GraphText,
              "&0@0@A@2@1@0@10@3@0@OUT@0@30@0@20@10@5@25@15@10@30@20@#"
              "&0@0@B@1@2@0@10@3@0@OUT@0@30@0@10@5@10@20@15@20@30@25@#");
    auto entries = ParseGraphText(s.ws.Work[1].GraphText);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].VarName, "A");
    EXPECT_EQ(entries[1].GraphNum, 2);
}

TEST(Graphs, FiveSamplesFillFiveColumns) {
    Swept s("OUT", 5);
    // Five samples of A over 0..10 step by 2.5, so column k holds Low 2.5k and High 2.5k+20.
    auto entries = [&] {
        Graphs(s.ws, 1, 0, false, s.data);
        return ParseGraphText(s.ws.Work[1].GraphText);
    }();
    ASSERT_EQ(entries.size(), 2u);
    ASSERT_EQ(entries[0].N, 5);
    ASSERT_TRUE(entries[0].Complete());
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(entries[0].Low[k], 2.5 * k);
        EXPECT_EQ(entries[0].High[k], 2.5 * k + 20);
    }
}

TEST(Graphs, WhenThereAreNoGraphs) {
    // Quick-Calc, an empty name or a Maximum of 0 (a constant 0..0 result) clear GraphText. With
    // no varying variable the earlier text is left as it was.
    struct Case {
        const char* what;
        bool quickCalc;
        const char* name;
        double max;
        bool varying;
        const char* expected;
    } cases[] = {
        {"Quick-Calc records have none", true, "OUT", 30, true, ""},
        {"a record without a name has none", false, "", 30, true, ""},
        {"a constant result has none", false, "OUT", 0, true, ""},
        {"no varying variable: the old text stays", false, "OUT", 30, false, "&old#"},
    };
    for (const auto& c : cases) {
        Swept s("OUT");
        WorksheetRecord& r = s.ws.Work[1];
        r.Name = c.name;
        r.Maximum = c.max;
        r.GraphText = "&old#";
        // Both variables are marked unused.
        if (!c.varying) s.ws.Calc.VarUsed[1] = s.ws.Calc.VarUsed[2] = 0;
        Graphs(s.ws, 1, 0, c.quickCalc, s.data);
        EXPECT_EQ(r.GraphText, c.expected) << c.what;
    }
}

TEST(Graphs, UnreachedSamplesKeepTheirStartValues) {
    // Reset(3) starts each column at Low 1e30, High -1e30 and Mid 0. Two adds in column 0 give Low
    // 4 and High 6, and FinishMid(0.25) then puts Mid at 4 + 0.25·2 = 4.5. Columns 1 and 2 get
    // nothing and keep their start values.
    GraphCurves g;
    g.Reset(3);
    g.Add(0, 4);
    g.Add(0, 6);
    g.Add(7, 100);  // outside the columns: ignored
    g.Add(-1, 100);
    g.FinishMid(0.25);
    EXPECT_TRUE(g.Reached(0));
    EXPECT_FALSE(g.Reached(1));
    EXPECT_EQ(g.Mid[0], 4.5);
    EXPECT_EQ(g.Low[1], 1e30);
    EXPECT_EQ(g.High[2], -1e30);
    EXPECT_EQ(g.Mid[2], 0);
}

}  // namespace
}  // namespace tolvane
