// Quick-Calc and Q-Calc/Scan: how many evaluations they make, when they hand over to Standard
// Calc, the points they try, and the scan variable's pick and bounds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "CalcFixture.h"
#include "calc/CalcDriver.h"
#include "calc/CalcRecord.h"
#include "calc/QuickCalc.h"

namespace tolvane::test {
namespace {

// The three calculation methods a case can select; Choose maps each one onto its own preference
// flag.
enum class Method { Standard, Quick, Scan };

// Each flag is set to whether it matches m, so exactly one method is on and the other two are
// cleared. SearchCounts later checks these flags to show that a hand-over to Standard Calc leaves
// them as chosen.
void Choose(Workspace& ws, Method m) {
    ws.Prefs.StdCalcOn = m == Method::Standard;
    ws.Prefs.QCalcOn = m == Method::Quick;
    ws.Prefs.QScanOn = m == Method::Scan;
}

// One row of expectations for a single calculation of record 1. Evaluations are counted through
// the fixture's yields, and the pick dialogs are counted in its transcript.
struct SearchCase {
    const char* label;
    std::vector<CalcVar> vars;
    const char* name;
    const char* formula;
    Method method;
    // Queued as the fixture's answer to the scan-variable pick list. In scanPickAbandoned the
    // std::nullopt answer ends the record with no evaluation, while rows that show no pick never
    // use it.
    std::optional<size_t> pick;  // index into the offered list
    // Compared with s.ui.yields, which goes up once for each evaluation of the formula.
    int evaluations;
    std::string message;  // "" for none
    // Compared with Work[1].CalcState after a cast to int, so rows can give the state as a plain
    // number.
    int calcState;
    int picksShown;
    bool allRecords = false;  // a run over all records shows no switch message
};

class SearchCounts : public ::testing::TestWithParam<SearchCase> {};

// Every row runs against a workspace built from its variables and a single record, and then
// calculates record 1.
TEST_P(SearchCounts, EvaluationsSwitchesAndState) {
    const SearchCase& c = GetParam();
    CalcSetup s(c.vars, {{c.name, c.formula}});
    Choose(s.ws, c.method);
    // The answer is queued before CalcRecord so that a pick list shown during the run can take it.
    s.ui.picks.push_back(c.pick);
    // With the all-records scope, the switch message is not shown (see
    // quickTooFewSamplesAllRecords).
    if (c.allRecords) s.run->Scope = CalcScope::AllRecords;
    CalcRecord(*s.run, 1);

    EXPECT_EQ(s.ui.yields, c.evaluations);
    std::vector<std::string> expected;
    // The fixture's messages carry the "TV Calculate: " prefix. An empty message means the list
    // must be empty.
    if (!c.message.empty()) expected.push_back("TV Calculate: " + c.message);
    EXPECT_EQ(s.ui.Messages(), expected);
    EXPECT_EQ(static_cast<int>(s.ws.Work[1].CalcState), c.calcState);
    // Counts only the transcript entries of kind "pick", whatever else was shown.
    int picks = static_cast<int>(std::count_if(s.ui.transcript.begin(), s.ui.transcript.end(),
                                               [](const Shown& x) { return x.kind == "pick"; }));
    EXPECT_EQ(picks, c.picksShown);
    // A switch to Standard Calc leaves the chosen method selected.
    EXPECT_EQ(s.ws.Prefs.QCalcOn, c.method == Method::Quick ? 1 : 0);
    EXPECT_EQ(s.ws.Prefs.QScanOn, c.method == Method::Scan ? 1 : 0);
    // Standard Calc is still off afterwards, even in the rows that fell back to it.
    EXPECT_EQ(s.ws.Prefs.StdCalcOn, 0);
}

// Three variables with 5 samples each give 5 x 5 x 5 = 125 combinations for Standard Calc, while
// Quick-Calc makes 6 evaluations per varying variable, 6 x 3 = 18.
const std::vector<CalcVar> ThreeOfFive = {{"A", 1, 2, 5}, {"B", 3, 4, 5}, {"C", 5, 6, 5}};

// Quick-Calc falls back to Standard when the combinations are fewer than its own count: with 2 x 2
// = 4 against 12, it evaluates all 4 combinations. Scan makes 6 evaluations per remaining variable
// for each sample of the scan variable, 4 x 6 x 2 = 48. With only one varying variable it falls
// back to Standard and makes 3 evaluations. The record named R_MIN runs as Quick with no pick
// shown. An abandoned pick makes no evaluation at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, SearchCounts,
    ::testing::Values(
        // 2 x 2 combinations are fewer than 6 x 2 evaluations.
        SearchCase{"quickTooFewSamples",
                   {{"A", 0, 1}, {"B", 0, 1}},
                   "R",
                   "A+B",
                   Method::Quick,
                   std::nullopt,
                   2 * 2,
                   TooFewSamplesMessage,
                   0,
                   0},
        SearchCase{"quickTooFewSamplesAllRecords",
                   {{"A", 0, 1}, {"B", 0, 1}},
                   "R",
                   "A+B",
                   Method::Quick,
                   std::nullopt,
                   2 * 2,
                   "",
                   0,
                   0,
                   true},
        // 125 combinations against 18 evaluations.
        SearchCase{"quickThreeVariables", ThreeOfFive, "R", "A+B*C", Method::Quick, std::nullopt,
                   6 * 3, "", -1, 0},
        SearchCase{"quickNoVaryingVariable",
                   {{"A", 2, 2}},
                   "R",
                   "A*3",
                   Method::Quick,
                   std::nullopt,
                   1,
                   "",
                   -1,
                   0},
        SearchCase{"quickNoVariable", {}, "R", "2+3", Method::Quick, std::nullopt, 1, "", -1, 0},
        // Scan over S (4 samples) with the two others quick-searched each time.
        SearchCase{"scanFourSamples",
                   {{"A", 1, 2, 5}, {"B", 3, 4, 5}, {"S", 0, 3, 4}},
                   "R",
                   "A*B+S",
                   Method::Scan,
                   2,
                   4 * 6 * 2,
                   "",
                   -1,
                   1},
        SearchCase{"scanOneVariable",
                   {{"A", 0, 1, 3}, {"B", 4, 4}},
                   "R",
                   "A+B",
                   Method::Scan,
                   std::nullopt,
                   3,
                   TooFewScanVariablesMessage,
                   0,
                   0},
        SearchCase{"scanWorstCaseRecordIsQuick", ThreeOfFive, "R_MIN", "A+B*C", Method::Scan,
                   std::nullopt, 6 * 3, "", -1, 0},
        SearchCase{"scanPickAbandoned", ThreeOfFive, "R", "A+B*C", Method::Scan, std::nullopt, 0,
                   "", 1, 1}),
    [](const auto& row) { return std::string(row.param.label); });

// Formulas that move one way over each variable: Quick-Calc's extremes are those of the
// corners, which Standard Calc also visits. With four variables some extremes lie two ends away
// from both "all low" and "all high", so only the learnt directions reach them.
struct MonotonicCase {
    // Also used as the test name by the naming lambda.
    const char* label;
    const char* formula;
};

// The fixture holds no state; each row brings only a formula.
class MonotonicFormulas : public ::testing::TestWithParam<MonotonicCase> {};

// Runs one formula twice: once with the fixture's default preferences, and once with Quick-Calc
// chosen. It then compares the extremes.
TEST_P(MonotonicFormulas, SameExtremesAsStandardCalc) {
    // Every range is positive (C starts at 0.5), so B/A, A/B and C^2 move one way over each
    // variable. Standard Calc visits 5^4 = 625 combinations here.
    std::vector<CalcVar> vars = {
        {"A", 1, 3, 5}, {"B", 10, 20, 5}, {"C", 0.5, 2, 5}, {"D", 4, 8, 5}};
    CalcSetup standard(vars, {{"R", GetParam().formula}});
    CalcRecord(*standard.run, 1);
    CalcSetup quick(vars, {{"R", GetParam().formula}});
    Choose(quick.ws, Method::Quick);
    CalcRecord(*quick.run, 1);

    // ASSERT stops the test here if Quick-Calc handed over, so the extremes are never compared
    // against the wrong method.
    ASSERT_EQ(quick.ws.Work[1].CalcState, Calculated::ByQuickCalc);
    // 6 evaluations for each of the 4 varying variables.
    EXPECT_EQ(quick.ui.yields, 6 * 4);
    EXPECT_DOUBLE_EQ(quick.ws.Work[1].Minimum, standard.ws.Work[1].Minimum);
    EXPECT_DOUBLE_EQ(quick.ws.Work[1].Maximum, standard.ws.Work[1].Maximum);
}

// In "mixed", B/A rises with B and falls with A, and -C^2 falls as C grows because C stays above
// zero.
INSTANTIATE_TEST_SUITE_P(Cases, MonotonicFormulas,
                         ::testing::Values(MonotonicCase{"difference", "A-B+C-D"},
                                           MonotonicCase{"quotient", "A/B*C/D"},
                                           MonotonicCase{"falling", "100-A*B-C+D"},
                                           MonotonicCase{"mixed", "B/A-C^2+D"}),
                         [](const auto& row) { return std::string(row.param.label); });

// A variable with equal minimum and maximum does not vary, and neither does a formula without
// variables. Either way the record gets one value for all three statistics.
TEST(QuickCalc, RecordWithoutVaryingVariableGetsItsOneValue) {
    struct Case {
        const char* formula;
        double value;
    };
    // A is fixed at 2, so A*3 gives 6, and 2+3 needs no variable at all.
    for (const Case& c : {Case{"A*3", 2 * 3}, Case{"2+3", 5}}) {
        SCOPED_TRACE(c.formula);
        CalcSetup s({{"A", 2, 2}}, {{"R", c.formula}});
        Choose(s.ws, Method::Quick);
        CalcRecord(*s.run, 1);
        const WorksheetRecord& r = s.ws.Work[1];
        EXPECT_EQ(r.CalcState, Calculated::ByQuickCalc);
        EXPECT_DOUBLE_EQ(r.Minimum, c.value);
        EXPECT_DOUBLE_EQ(r.Average, c.value);
        EXPECT_DOUBLE_EQ(r.Maximum, c.value);
        // rfind with position 0 only matches at the start, so this checks that Status begins with
        // "Q/".
        EXPECT_EQ(r.Status.rfind("Q/", 0), 0u) << r.Status;
    }
}

// The minimum needs A low and B high, 1 - 20 = -19. The maximum needs A high and B low, 3 - 10 =
// -7. That takes 6 x 2 = 12 evaluations.
TEST(QuickCalc, AMinusBTakesOppositeEnds) {
    CalcSetup s({{"A", 1, 3, 5}, {"B", 10, 20, 5}}, {{"R", "A-B"}});
    Choose(s.ws, Method::Quick);
    CalcRecord(*s.run, 1);
    EXPECT_DOUBLE_EQ(s.ws.Work[1].Minimum, 1 - 20);
    EXPECT_DOUBLE_EQ(s.ws.Work[1].Maximum, 3 - 10);
    EXPECT_EQ(s.ui.yields, 12);
}

// Phase 0 tries A at both ends with X at its nominal point.
struct NominalCase {
    const char* label;
    // When 1, the expected point is worked out in log10 space; any other value uses straight-line
    // interpolation.
    int scale;
    // skew is the fraction of the range where the nominal point sits before clamping.
    double min, max, skew;
};

class PhaseZeroPoint : public ::testing::TestWithParam<NominalCase> {};

// Records X during the first two evaluations, when A is tried at its two ends, and expects X at
// its nominal point both times.
TEST_P(PhaseZeroPoint, OtherVariablesAtTheirNominalPoint) {
    const NominalCase& c = GetParam();
    CalcVar x{"X", c.min, c.max, 5};
    x.scale = c.scale;
    x.skew = c.skew;
    CalcSetup s({{"A", 0, 1, 5}, x}, {{"R", "A+X"}});
    Choose(s.ws, Method::Quick);
    std::vector<double> seen;
    // VarValue is indexed from 1 in variable order, so index 2 is X.
    s.ui.onYield = [&] { seen.push_back(s.ws.Calc.VarValue[2]); };
    CalcRecord(*s.run, 1);

    // For example, linear 2..6 with skew 0.5 gives 4, and with skew 0.25 gives 3. Log 10..1000
    // with skew 0.5 gives 10^(1 + 0.5 x 2) = 100.
    double expected =
        c.scale == 1
            ? std::pow(10.0, std::log10(c.min) + c.skew * (std::log10(c.max) - std::log10(c.min)))
            : c.min + c.skew * (c.max - c.min);
    // Skew 1.5 would give 2 + 1.5 x 4 = 8, so the expected value is clamped to the maximum, 6.
    expected = std::min(expected, c.max);
    ASSERT_GE(seen.size(), 2u);
    // The tolerance is relative (1e-9 of the value), so it holds for 4 and for about 3981 alike.
    EXPECT_NEAR(seen[0], expected, 1e-9 * std::abs(expected));
    EXPECT_NEAR(seen[1], expected, 1e-9 * std::abs(expected));
    // The bounds check also covers the clamped case.
    EXPECT_GE(seen[0], c.min);
    EXPECT_LE(seen[0], c.max);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhaseZeroPoint,
    ::testing::Values(NominalCase{"linearMiddle", 0, 2, 6, 0.5},
                      NominalCase{"linearSkewed", 0, 2, 6, 0.25},
                      NominalCase{"linearBeyondMaximum", 0, 2, 6, 1.5},
                      NominalCase{"logGeometricMean", 1, 10, 1000, 0.5},
                      // Skew 0.3 of the way over two decades: about 3981, inside the range.
                      NominalCase{"logSkewed", 1, 1000, 100000, 0.3}),
    [](const auto& row) { return std::string(row.param.label); });

// The scan variable S steps from its minimum upward. During each round, its bounds are squeezed to
// the current value, and afterwards they are put back.
TEST(QuickScan, ScanVariableTakesItsSamplesFromMinimumAndIsRestored) {
    struct Case {
        const char* label;
        CalcVar scan;
        std::vector<double> values;
    };
    const std::vector<Case> cases = {
        {"linear", {"S", 0, 3, 4}, {0, 1, 2, 3}},
        // Two decades at 3 samples a decade's worth: 1 + 2 x 2 = 5 samples.
        {"logarithmic",
         {"S", 1, 100, 3, "Stat", 0.5, 1},
         {1, std::pow(10.0, 0.5), 10, std::pow(10.0, 1.5), 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CalcSetup s({{"A", 1, 2, 5}, {"B", 3, 4, 5}, c.scan}, {{"R", "A+B*S"}});
        Choose(s.ws, Method::Scan);
        // The pick list is sorted, so index 2 is the third entry.
        s.ui.picks.push_back(2);  // "S" after "A" and "B"
        std::vector<double> seen;
        // Each scan value lasts a whole round of 12 evaluations, so only changes of value are
        // recorded.
        s.ui.onYield = [&] {
            // S is the third variable, so its index is 3.
            double v = s.ws.Calc.VarValue[3];
            if (seen.empty() || seen.back() != v) seen.push_back(v);
            // The scan variable counts as a constant while its round runs.
            EXPECT_EQ(s.ws.Var[3].Minimum, s.ws.Var[3].Maximum);
        };
        CalcRecord(*s.run, 1);

        ASSERT_EQ(seen.size(), c.values.size());
        for (size_t k = 0; k < seen.size(); ++k) EXPECT_NEAR(seen[k], c.values[k], 1e-9);
        // Each sample of S gives a Quick-Calc round over A and B, which is 6 x 2 evaluations.
        EXPECT_EQ(s.ui.yields, static_cast<int>(c.values.size()) * 6 * 2);
        // After the run, the bounds squeezed during each round are back to the variable's own
        // range.
        EXPECT_EQ(s.ws.Var[3].Minimum, c.scan.min);
        EXPECT_EQ(s.ws.Var[3].Maximum, c.scan.max);
        // The sensitivity text starts with S's variable index between "@" marks.
        EXPECT_EQ(s.ws.Work[1].SensitivityText.rfind("@3@", 0), 0u) << s.ws.Work[1].SensitivityText;
    }
}

// "Fixed" has equal bounds and is left out of the pick list. The other names sort as A, b, C,
// regardless of case.
TEST(QuickScan, PickListIsSortedWithoutRegardToCase) {
    CalcSetup s({{"b", 0, 1, 5}, {"A", 0, 1, 5}, {"Fixed", 2, 2}, {"C", 0, 1, 5}},
                {{"R", "A+b+C+Fixed"}});
    Choose(s.ws, Method::Scan);
    // Index 1 of the sorted list is "b", which is variable 1 in the workspace's order.
    s.ui.picks.push_back(1);
    CalcRecord(*s.run, 1);

    auto pick = std::find_if(s.ui.transcript.begin(), s.ui.transcript.end(),
                             [](const Shown& x) { return x.kind == "pick"; });
    ASSERT_NE(pick, s.ui.transcript.end());
    EXPECT_EQ(pick->title, "TV CALCULATE");
    EXPECT_EQ(pick->text, "A|b|C");
    // The caption names the record whose scan variable is being picked.
    EXPECT_TRUE(s.HasCaption("Progress: Please select a SCAN variable for R"));
    // "b" is variable 1.
    EXPECT_EQ(s.ws.Work[1].SensitivityText.rfind("@1@", 0), 0u);
}

// No pick answer is queued, so the first pick is abandoned. The queued Choice2 answer then ends
// the run, so record 2 never shows a pick and neither record is evaluated.
TEST(QuickScan, AbandonedPickCanCancelTheWholeRun) {
    CalcSetup s(ThreeOfFive, {{"R", "A+B+C"}, {"Q", "A*B*C"}});
    Choose(s.ws, Method::Scan);
    ChoiceFlags all;
    all.Choice2 = true;
    s.ui.choices.push_back(all);
    CalcRecords(*s.run, CalcScope::AllRecords, 0);

    EXPECT_EQ(s.ui.yields, 0);
    EXPECT_EQ(s.ws.Work[1].CalcState, Calculated::No);
    EXPECT_EQ(s.ws.Work[2].CalcState, Calculated::No);
    int picks = static_cast<int>(std::count_if(s.ui.transcript.begin(), s.ui.transcript.end(),
                                               [](const Shown& x) { return x.kind == "pick"; }));
    EXPECT_EQ(picks, 1);
}

// Cancel is raised from inside the fifth evaluation's callback, and the queued Choice1 answer
// stops the record.
TEST(QuickCalc, CancelStopsAfterTheEvaluationAndKeepsOldNumbers) {
    CalcSetup s(ThreeOfFive, {{"R", "A+B+C"}});
    Choose(s.ws, Method::Quick);
    s.ws.Work[1].Minimum = -7;
    s.ws.Work[1].Maximum = 7;
    s.ui.onYield = [&] {
        if (s.ui.yields == 5) s.ws.CancelWord = Cancel::Rec;
    };
    ChoiceFlags stop;
    stop.Choice1 = true;
    s.ui.choices.push_back(stop);
    CalcRecord(*s.run, 1);

    // The run stops right after the evaluation that raised Cancel, with no further yields.
    EXPECT_EQ(s.ui.yields, 5);
    EXPECT_EQ(s.ws.Work[1].CalcState, Calculated::No);
    // The earlier numbers -7 and 7 survive, so a cancelled search writes no result into the
    // record.
    EXPECT_EQ(s.ws.Work[1].Minimum, -7);
    EXPECT_EQ(s.ws.Work[1].Maximum, 7);
}

}  // namespace
}  // namespace tolvane::test
