// Combination data gathered elsewhere and handed over in one piece: the same counts, flushes
// and extremes as adding the same combinations one by one.

#include <gtest/gtest.h>

#include "CalcFixture.h"
#include "calc/CombinationData.h"
#include "stats/SensitivityExtremes.h"

namespace tolvane::test {
namespace {

// Runs of combinations, alternately added one by one and gathered.
struct RunsCase {
    // Each entry is the length of one run. Runs at even positions go one by one into both data,
    // runs at odd positions are gathered for the mixed data, and a run of 0 hands over an empty
    // gathering.
    std::vector<int> runs;
};

TEST(CombinationDataGathered, SameCountsFlushesAndExtremesAsAddingOneByOne) {
    // The lengths meet the buffer of 50 in different ways: 49 then 1 fills it exactly, a gathered
    // 120 spans more than two buffers, and {0, 0} adds nothing at all.
    const RunsCase cases[] = {{{30, 30, 45}}, {{0, 50}},        {{50, 0}}, {{49, 1, 49, 1}},
                              {{0, 120}},     {{7, 93, 0, 51}}, {{0, 0}}};
    for (const RunsCase& c : cases) {
        CalcSetup s({{"A", 0, 10, 3}, {"B", -1, 1, 2}}, {});
        s.ws.Calc.Reset(2);
        s.ws.Calc.VarUsed[1] = s.ws.Calc.VarUsed[2] = 1;
        // Steps of 5 and 2 match the values below, A in {0, 5, 10} and B in {-1, 1}, so both sides
        // see the same sample points.
        s.ws.Calc.VarStep[1] = 5;
        s.ws.Calc.VarStep[2] = 2;
        CombinationData oneByOne, mixed;
        oneByOne.Reset();
        mixed.Reset();
        int n = 0;
        std::string trace;
        for (size_t r = 0; r < c.runs.size(); ++r) {
            CombinationData::Gathered g;
            g.Variables = {{1, {}}, {2, {}}};
            for (int i = 0; i < c.runs[r]; ++i, ++n) {
                // n * 0.001 stays below the gap of 5 between distinct a * b values, so no two
                // results are equal. For example, n = 4 gives a = 5, b = -1 and a result of
                // -4.996.
                double a = 5.0 * (n % 3), b = n % 2 ? 1 : -1;
                double result = a * b + n * 0.001;
                s.ws.Calc.VarValue[1] = a;
                s.ws.Calc.VarValue[2] = b;
                // The last argument is the count the header records, as
                // BufferFlushesInBlocksOfFifty checks with 120.
                oneByOne.Add(s.ws, result, 0, 500);
                if (r % 2 == 0) {
                    mixed.Add(s.ws, result, 0, 500);
                    continue;
                }
                // A gathered entry carries the result as a float, the precision the data keeps.
                float single = static_cast<float>(result);
                g.Variables[0].second.push_back({a, 5, single, single});
                g.Variables[1].second.push_back({b, 2, single, single});
            }
            // The whole run is handed over in one call with its count.
            if (r % 2 == 1) mixed.AddGathered(g, c.runs[r], 0, 500);
            trace += std::to_string(c.runs[r]) + " ";
            // This is checked after every run, so a gathered run must split across the 50-entry
            // buffer exactly as single adds would.
            EXPECT_EQ(mixed.BufferCount(), oneByOne.BufferCount()) << trace;
            EXPECT_EQ(mixed.Flushes(), oneByOne.Flushes()) << trace;
            EXPECT_EQ(mixed.Entries(), oneByOne.Entries()) << trace;
        }
        oneByOne.FlushAtEnd(0, 500);
        mixed.FlushAtEnd(0, 500);
        EXPECT_EQ(mixed.Flushes(), oneByOne.Flushes()) << trace;
        EXPECT_EQ(mixed.Entries(), oneByOne.Entries()) << trace;
        EXPECT_EQ(mixed.HeaderWritten(), oneByOne.HeaderWritten()) << trace;
        SensitivityExtremes e1, e2;
        e1.Reset(2);
        e2.Reset(2);
        oneByOne.FillExtremes(s.ws, e1);
        mixed.FillExtremes(s.ws, e2);
        for (int v = 1; v <= 2; ++v) {
            EXPECT_EQ(e2.SeenAtMin(v), e1.SeenAtMin(v)) << trace;
            EXPECT_EQ(e2.HighAtMin[static_cast<size_t>(v)], e1.HighAtMin[static_cast<size_t>(v)])
                << trace;
            EXPECT_EQ(e2.LowAtMin[static_cast<size_t>(v)], e1.LowAtMin[static_cast<size_t>(v)])
                << trace;
            EXPECT_EQ(e2.HighAtMax[static_cast<size_t>(v)], e1.HighAtMax[static_cast<size_t>(v)])
                << trace;
            EXPECT_EQ(e2.LowAtMax[static_cast<size_t>(v)], e1.LowAtMax[static_cast<size_t>(v)])
                << trace;
        }
    }
}

}  // namespace
}  // namespace tolvane::test
