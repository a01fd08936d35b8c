// Standard Calc: every combination once, and the compute-time note of the progress caption.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "CalcFixture.h"
#include "calc/CalcRecord.h"
#include "calc/StandardCalc.h"

namespace tolvane::test {
namespace {

// The formula A over N samples makes N combinations (A+B with M samples of B, N x M); each
// evaluation moves the fake clock by `step` seconds. The run is cancelled after the 12th
// evaluation, so large counts stay quick.
struct NoteCase {
    const char* label;
    int samples;
    double step;       // exact in single precision
    const char* unit;  // "" for no note
    int samplesOfB = 0;
};

class ComputeTimeNotes : public ::testing::TestWithParam<NoteCase> {};

TEST_P(ComputeTimeNotes, CaptionAfterTheEleventhEvaluation) {
    const NoteCase& c = GetParam();
    std::vector<CalcVar> vars = {{"A", 0, 1, c.samples}};
    if (c.samplesOfB > 0) vars.push_back({"B", 0, 1, c.samplesOfB});
    CalcSetup s(vars, {{"R", c.samplesOfB > 0 ? "A+B" : "A"}});
    s.ui.onYield = [&] {
        s.now += c.step;
        if (s.ui.yields == 12) s.ws.CancelWord = Cancel::Rec;
    };
    ChoiceFlags stop;
    stop.Choice1 = true;
    s.ui.choices.push_back(stop);
    CalcRecord(*s.run, 1);

    double combos = static_cast<double>(c.samples) * std::max(c.samplesOfB, 1);
    std::string expected = "Progress: Calculating R";
    if (*c.unit) {
        // Ten evaluations between the two clock readings; a clock that did not move counts as
        // 0.01 s per evaluation and says so with "<".
        double perEvaluation = c.step == 0 ? static_cast<double>(0.01f) : c.step;
        double seconds = perEvaluation * combos;
        double shown = std::string(c.unit) == "hours" ? seconds / 3600 : seconds / 60;
        expected += std::string("     (Compute time ") + (c.step == 0 ? "<" : "~") + " " +
                    s.Format(shown) + " " + c.unit + ")";
    }
    ASSERT_FALSE(s.ui.captions.empty());
    EXPECT_EQ(s.ui.captions.back(), expected);
    EXPECT_EQ(s.ws.Calc.ComboDone, 12);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ComputeTimeNotes,
    ::testing::Values(NoteCase{"minutes", 10000, 0.03125, "minutes"},
                      NoteCase{"underAMinute", 1000, 0.03125, ""},     // 31.25 s
                      NoteCase{"hours", 2000, 0.03125, "hours", 100},  // 6250 s
                      NoteCase{"clockStill", 100000, 0, "minutes"},    // < 1000 s
                      NoteCase{"clockStillShort", 5000, 0, ""}),       // < 50 s
    [](const auto& row) { return std::string(row.param.label); });

// Two variables of 65536 samples make 2^32 combinations. At the fifth evaluation the count is
// moved on to just short of 2^31, as if two billion evaluations had been made; the evaluations
// after it count on past 2^31 and the progress bar stands at half way. The search is cancelled
// at the 40th evaluation.
struct PastCase {
    const char* label;
    bool compiled;
    int threads;
};

void PrintTo(const PastCase& c, std::ostream* os) {
    *os << c.label;
}

class CountsPastTwoBillion : public ::testing::TestWithParam<PastCase> {};

TEST_P(CountsPastTwoBillion, ProgressAndCountGoOn) {
    const PastCase& c = GetParam();
    CalcSetup s({{"A", 0, 1, 65536}, {"B", 0, 1, 65536}}, {{"R", "A+B"}});
    s.ws.FastCalcOn = c.compiled;
    s.ws.CalcThreads = c.threads;
    const std::int64_t jump = (std::int64_t{1} << 31) - 5;
    std::int64_t doneAt40 = 0;
    int progressAt40 = -1;
    s.ui.onYield = [&] {
        if (s.ui.yields == 5) s.ws.Calc.ComboDone = jump;
        if (s.ui.yields == 40) {
            doneAt40 = s.ws.Calc.ComboDone;
            progressAt40 = s.ui.lastProgress;
            s.ws.CancelWord = Cancel::Rec;
        }
    };
    ChoiceFlags stop;
    stop.Choice1 = true;
    s.ui.choices.push_back(stop);
    CalcRecord(*s.run, 1);

    ASSERT_EQ(s.ws.Calc.ComboCount, std::ldexp(1.0, 32));
    EXPECT_EQ(s.ui.yields, 40);
    EXPECT_EQ(doneAt40, jump + 35);
    EXPECT_GT(doneAt40, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(progressAt40, 50);
    EXPECT_EQ(s.ws.Work[1].CalcState, Calculated::No);
}

INSTANTIATE_TEST_SUITE_P(Cases, CountsPastTwoBillion,
                         ::testing::Values(PastCase{"text", false, 1},
                                           PastCase{"compiled", true, 1},
                                           PastCase{"compiledTwoThreads", true, 2}),
                         [](const auto& row) { return std::string(row.param.label); });

TEST(StandardCalc, ShorterRunsThanElevenGetNoNote) {
    CalcSetup s({{"A", 0, 1, 10}}, {{"R", "A"}});
    s.ui.onYield = [&] { s.now += 1000; };
    CalcRecord(*s.run, 1);
    for (const std::string& c : s.ui.captions)
        EXPECT_EQ(c.find("Compute time"), std::string::npos) << c;
    EXPECT_EQ(s.ws.Calc.ComboDone, 10);
}

TEST(StandardCalc, VisitsEveryCombinationOnceInOdometerOrder) {
    // A (3 samples) fastest, an unused variable between, B (2 samples): 6 combinations.
    CalcSetup s({{"A", 1, 3, 3}, {"Unused", 0, 5, 4}, {"B", 10, 20, 2}}, {{"R", "A+B"}});
    std::vector<std::pair<double, double>> seen;
    s.ui.onYield = [&] { seen.push_back({s.ws.Calc.VarValue[1], s.ws.Calc.VarValue[3]}); };
    CalcRecord(*s.run, 1);
    std::vector<std::pair<double, double>> expected = {{1, 10}, {2, 10}, {3, 10},
                                                       {1, 20}, {2, 20}, {3, 20}};
    EXPECT_EQ(seen, expected);
    EXPECT_DOUBLE_EQ(s.ws.Work[1].Minimum, 11);
    EXPECT_DOUBLE_EQ(s.ws.Work[1].Maximum, 23);
}

TEST(StandardCalc, ProgressReachesOneHundredOnTheLastEvaluation) {
    CalcSetup s({{"A", 1, 4, 4}}, {{"R", "A"}});
    std::vector<int> progress;
    s.ui.onYield = [&] { progress.push_back(s.ui.lastProgress); };
    CalcRecord(*s.run, 1);
    EXPECT_EQ(progress, (std::vector<int>{25, 50, 75, 100}));
}

}  // namespace
}  // namespace tolvane::test
