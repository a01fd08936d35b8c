// The combination data: the buffer of 50, and extremes and curves equal to those a reading of
// every combination, one by one, gives.

#include <gtest/gtest.h>

#include <random>

#include "CalcFixture.h"
#include "calc/CalcRecord.h"
#include "calc/CombinationData.h"
#include "stats/GraphCurves.h"
#include "stats/SensitivityExtremes.h"

namespace tolvane::test {
namespace {

TEST(CombinationData, BufferFlushesInBlocksOfFifty) {
    struct Case {
        int adds;
        // 120 adds flush at 50 and 100, and the end flush writes the last 20, giving 3. With 100
        // or 50 adds the end has nothing left and adds no flush. With 0 adds the end flush still
        // counts once, writing the header.
        int flushes;  // appends, counting the one at the end of the search
        long long kept;
    };
    const Case cases[] = {{120, 3, 120}, {100, 2, 100}, {49, 1, 49}, {0, 1, 0}, {50, 1, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adds);
        CalcSetup s({{"A", 0, 1, 2}}, {});
        s.ws.Calc.Reset(1);
        s.ws.Calc.VarUsed[1] = 1;
        CombinationData d;
        d.Reset();
        for (int i = 0; i < c.adds; ++i) d.Add(s.ws, i, 0, 120);
        d.FlushAtEnd(0, 120);
        EXPECT_EQ(d.Flushes(), c.flushes);
        EXPECT_EQ(d.Entries(), c.kept);
        EXPECT_TRUE(d.HeaderWritten());
        // The header count is the last argument passed, not the number of adds.
        EXPECT_EQ(d.HeaderComboCount(), 120);
    }
}

TEST(CombinationData, UnflushedEntriesAreNotRead) {
    CalcSetup s({{"A", 0, 10, 3}}, {});
    s.ws.Calc.Reset(1);
    s.ws.Calc.VarUsed[1] = 1;
    CombinationData d;
    d.Reset();
    s.ws.Calc.VarValue[1] = 0;
    s.ws.Calc.VarStep[1] = 5;
    // The single entry stays in the buffer, below 50, until FlushAtEnd.
    d.Add(s.ws, 7, 0, 3);
    SensitivityExtremes e;
    e.Reset(1);
    d.FillExtremes(s.ws, e);
    EXPECT_FALSE(e.SeenAtMin(1));
    d.FlushAtEnd(0, 3);
    d.FillExtremes(s.ws, e);
    EXPECT_TRUE(e.SeenAtMin(1));
    EXPECT_EQ(e.HighAtMin[1], 7);
}

// Random combinations of three variables (one logarithmic) fed both ways: into the data, and
// one by one into the extremes and curves as a line-by-line reading would.
TEST(CombinationData, SameExtremesAndCurvesAsReadingEveryCombination) {
    // The fixed seed makes every round reproducible.
    std::mt19937 rng(12345);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        CalcSetup s({{"A", 0, 10, 5}, {"B", -3, 3, 4}, {"L", 1, 1000, 3, "Stat", 0.5, 1}}, {});
        s.ws.Calc.Reset(3);
        // Index 0 is unused. L is logarithmic with step 0, and its values are whole decades.
        std::vector<double> steps = {0, 2.5, 2, 0};
        std::vector<std::vector<double>> values = {
            {}, {0, 2.5, 5, 7.5, 10}, {-3, -1, 1, 3}, {1, 10, 100, 1000}};
        for (int v = 1; v <= 3; ++v) {
            s.ws.Calc.VarUsed[static_cast<size_t>(v)] = 1;
            s.ws.Calc.VarStep[static_cast<size_t>(v)] = steps[static_cast<size_t>(v)];
        }
        CombinationData d;
        d.Reset();
        SensitivityExtremes direct;
        direct.Reset(3);
        std::vector<GraphCurves> curves(4);
        for (int v = 1; v <= 3; ++v)
            curves[static_cast<size_t>(v)].Reset(v == 3 ? 7 : v == 1 ? 5 : 4);
        std::uniform_real_distribution<double> result(-1e6, 1e6);
        // n runs from 1 to 400, so some rounds never fill a buffer and others flush several times.
        int n = 1 + static_cast<int>(rng() % 400);
        for (int i = 0; i < n; ++i) {
            for (int v = 1; v <= 3; ++v) {
                const auto& vals = values[static_cast<size_t>(v)];
                s.ws.Calc.VarValue[static_cast<size_t>(v)] = vals[rng() % vals.size()];
            }
            double r = result(rng);
            d.Add(s.ws, r, 0, n);
            direct.AddCombination(s.ws, r);
            for (int v = 1; v <= 3; ++v) {
                auto i2 = static_cast<size_t>(v);
                // The reference curves take the float result, as the data does, so the two can
                // compare exactly.
                curves[i2].Add(
                    GraphSampleNumber(s.ws.Var[v], s.ws.Calc.VarValue[i2], s.ws.Calc.VarStep[i2]),
                    SinglePrecision(r));
            }
        }
        d.FlushAtEnd(0, n);
        SensitivityExtremes gathered;
        gathered.Reset(3);
        d.FillExtremes(s.ws, gathered);
        EXPECT_EQ(gathered.HighAtMin, direct.HighAtMin);
        EXPECT_EQ(gathered.LowAtMin, direct.LowAtMin);
        EXPECT_EQ(gathered.HighAtMax, direct.HighAtMax);
        EXPECT_EQ(gathered.LowAtMax, direct.LowAtMax);
        for (int v = 1; v <= 3; ++v) {
            GraphCurves g;
            ASSERT_TRUE(d.FillCurves(s.ws, v, 0.25, g));
            GraphCurves& want = curves[static_cast<size_t>(v)];
            // The reference's middle curve is finished with the same 0.25 passed to FillCurves.
            want.FinishMid(0.25);
            EXPECT_EQ(g.Low, want.Low) << v;
            EXPECT_EQ(g.High, want.High) << v;
            EXPECT_EQ(g.Mid, want.Mid) << v;
        }
    }
}

TEST(CombinationData, ResultsAreKeptInSinglePrecision) {
    CalcSetup s({{"A", 0, 1, 2}}, {{"R", "A/3+1"}});
    CalcRecord(*s.run, 1);
    SensitivityExtremes e;
    e.Reset(1);
    s.run->Data.FillExtremes(s.ws, e);
    // 4/3 is not exact in a float, so the kept maximum differs from the record's double Maximum. 1
    // is exact, so the kept minimum equals it.
    double third = 1.0 / 3 + 1;  // A at 0 gives 1, A at 1 gives 1.333...
    EXPECT_EQ(e.HighAtMax[1], static_cast<double>(static_cast<float>(third)));
    EXPECT_NE(e.HighAtMax[1], s.ws.Work[1].Maximum);
    EXPECT_EQ(e.HighAtMin[1], 1);
}

TEST(CombinationData, GraphsOfAStandardCalc) {
    // A linear with 5 samples: one curve column per sample value, each reached.
    CalcSetup s({{"A", 0, 4, 5}, {"B", 0, 1, 2}}, {{"R", "A*10+B"}});
    CalcRecord(*s.run, 1);
    const std::string& g = s.ws.Work[1].GraphText;
    // With two variables, the graph text holds two '&' and an entry for each of A and B.
    EXPECT_EQ(std::count(g.begin(), g.end(), '&'), 2);
    EXPECT_NE(g.find("@A@1@1@"), std::string::npos) << g;
    EXPECT_NE(g.find("@B@2@2@"), std::string::npos) << g;
}

}  // namespace
}  // namespace tolvane::test
