// One record's calculation: the numbers and texts it writes.

#include <gtest/gtest.h>

#include <cmath>

#include "CalcFixture.h"
#include "calc/CalcDriver.h"
#include "calc/CalcRecord.h"
#include "calc/FinishRecord.h"
#include "stats/RecordDistribution.h"
#include "workspace/RecordNames.h"

namespace tolvane::test {
namespace {

// Results worked out by hand: A runs over its samples (and B over its own, A fastest).
struct RecordCase {
    const char* label;
    std::vector<CalcVar> vars;
    const char* formula;
    double minimum, plainAverage, maximum;
    double comboCount;
    bool typicalIsAverage;  // the nominal point lies on an end of the range
    double typical;         // when it does not
};

class RecordNumbers : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RecordNumbers, MinimumAverageMaximumTypical) {
    const RecordCase& c = GetParam();
    CalcSetup s(c.vars, {{"R", c.formula}});
    CalcRecord(*s.run, 1);
    const WorksheetRecord& r = s.ws.Work[1];
    EXPECT_EQ(r.CalcState, Calculated::ByStandardCalc);
    EXPECT_DOUBLE_EQ(r.Minimum, c.minimum);
    EXPECT_DOUBLE_EQ(r.Maximum, c.maximum);
    EXPECT_DOUBLE_EQ(s.ws.Calc.ComboCount, c.comboCount);
    EXPECT_EQ(s.ws.Calc.ComboDone, static_cast<int>(c.comboCount));
    EXPECT_DOUBLE_EQ(s.run->Rec.ResultSum / c.comboCount, c.plainAverage);
    EXPECT_DOUBLE_EQ(r.Typical, c.typicalIsAverage ? c.plainAverage : c.typical);
    EXPECT_DOUBLE_EQ(r.Estimate, c.plainAverage);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordNumbers,
    ::testing::Values(
        // No variable: one evaluation, all three equal; the typical value is the average.
        RecordCase{"constant", {}, "2*3+1", 7, 7, 7, 1, true, 0},
        // 0, 1, 2: nominal point at Skew 0 is the Minimum itself, so Typical becomes Average.
        RecordCase{"typicalAtMinimum", {{"A", 0, 2, 3, "Stat", 0.0}}, "A", 0, 1, 2, 3, true, 0},
        RecordCase{"typicalAtMaximum", {{"A", 0, 2, 3, "Stat", 1.0}}, "A*3", 0, 3, 6, 3, true, 0},
        RecordCase{"typicalInside", {{"A", 0, 4, 5, "Stat", 0.25}}, "A*A", 0, 6, 16, 5, false, 1},
        // A in {1, 3}, B in {10, 20, 30}: A-B from -29 to -7, mean 2 - 20 = -18; nominal 2-20.
        RecordCase{"twoVariables",
                   {{"A", 1, 3, 2}, {"B", 10, 30, 3}},
                   "A-B",
                   -29,
                   -18,
                   -7,
                   6,
                   false,
                   -18}),
    [](const auto& row) { return std::string(row.param.label); });

TEST(CalcRecord, ConstantFormulaAverageEqualsMinimumAndMaximum) {
    CalcSetup s({{"A", 1, 5, 3}}, {{"R", "10/4"}});
    CalcRecord(*s.run, 1);
    const WorksheetRecord& r = s.ws.Work[1];
    EXPECT_DOUBLE_EQ(r.Minimum, 2.5);
    EXPECT_DOUBLE_EQ(r.Average, 2.5);
    EXPECT_DOUBLE_EQ(r.Maximum, 2.5);
    EXPECT_EQ(s.ws.Calc.ComboDone, 1);
    EXPECT_FALSE(s.run->Rec.HasVariables);
    EXPECT_EQ(s.run->Data.Entries(), 0);
    EXPECT_EQ(r.Status, "INFO");
}

// Among equal extreme results the first combination in odometer order gives the texts and the
// application values. A (Dynamic) runs fastest; B decides the result alone.
struct FirstCase {
    const char* formula;
    double minApp, maxApp;  // A's application values
};

TEST(CalcRecord, FirstOfEqualExtremesKeepsTextsAndApplicationValues) {
    const FirstCase cases[] = {
        {"B+A*0", 1, 1},   // min at (A=1,B=0) first, max at (A=1,B=1) first
        {"-B+A*0", 1, 1},  // mirrored
    };
    for (const FirstCase& c : cases) {
        SCOPED_TRACE(c.formula);
        CalcSetup s({{"A", 1, 3, 3, "Dyn"}, {"B", 0, 1, 2}}, {{"R", c.formula}});
        CalcRecord(*s.run, 1);
        EXPECT_DOUBLE_EQ(s.ws.Calc.MinAppValue[1], c.minApp);
        EXPECT_DOUBLE_EQ(s.ws.Calc.MaxAppValue[1], c.maxApp);
        // The texts show A at its first value, 1.
        std::string a = "(" + s.Format(1) + ")";
        EXPECT_NE(s.run->Rec.MinText.find(a), std::string::npos) << s.run->Rec.MinText;
        EXPECT_NE(s.run->Rec.MaxText.find(a), std::string::npos) << s.run->Rec.MaxText;
    }
}

TEST(CalcRecord, ResultsTextLayout) {
    struct Case {
        std::vector<CalcVar> vars;
        const char* name;
        const char* formula;
        double min, typ, max;
        std::string expansionMin, expansionTyp, expansionMax;  // "" for a formula without names
    };
    const Case cases[] = {
        {{}, "  K", "4 + 1", 5, 5, 5, "", "", ""},
        {{{"A", 1, 3, 2}}, "Out", "A * 2", 2, 4, 6, "(1)*2", "(2)*2", "(3)*2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        CalcSetup s(c.vars, {{c.name, c.formula}});
        CalcRecord(*s.run, 1);
        auto shown = [&](std::string expansion, double v) {
            // The expansion shows each value formatted as the user sees it.
            for (size_t p = expansion.find('('); p != std::string::npos;
                 p = expansion.find('(', p + 1)) {
                size_t q = expansion.find(')', p);
                double x = std::stod(expansion.substr(p + 1, q - p - 1));
                std::string f = s.Format(x);
                expansion.replace(p + 1, q - p - 1, f);
                p += f.size();
            }
            return expansion + " = " + s.Format(v);
        };
        std::string name(TrimmedName(c.name));
        std::string expected = "  " + name + " minimum = " + c.formula + " = " +
                               shown(c.expansionMin, c.min) + "\r\n" + "  " + name +
                               " typical = " + c.formula + " = " + shown(c.expansionTyp, c.typ) +
                               "\r\n" + "  " + name + " maximum = " + c.formula + " = " +
                               shown(c.expansionMax, c.max);
        EXPECT_EQ(s.ws.Work[1].ResultsText, expected);
    }
}

TEST(CalcRecord, SensitivityPercentsOfSumAndDifference) {
    struct Case {
        const char* formula;
        const char* first;  // listed first: the larger share
        double firstPercent, secondPercent;
    };
    const Case cases[] = {
        {"A+2*B", "B", 200.0 / 3, 100.0 / 3},
        {"A-B", "A", 50, -50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        CalcSetup s({{"A", 0, 1, 3}, {"B", 0, 1, 3}}, {{"R", c.formula, "Incomplete", -10, 10}});
        CalcRecord(*s.run, 1);
        const auto& rows = s.run->Rec.Sensitivities;
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].Name, c.first);
        EXPECT_NEAR(rows[0].Percent, c.firstPercent, 1e-9);
        EXPECT_NEAR(rows[1].Percent, c.secondPercent, 1e-9);
        EXPECT_EQ(s.ws.Work[1].SensitivityText.rfind("@0@2@" + std::string(c.first) + "@", 0), 0u);
    }
}

TEST(CalcRecord, ConstantResultOfVaryingVariablesHasNoOptimum) {
    CalcSetup s({{"A", 0, 1, 3}}, {{"R", "A-A", "Incomplete", -1, 1}});
    CalcRecord(*s.run, 1);
    const auto& rows = s.run->Rec.Sensitivities;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Percent, 0);
    EXPECT_FALSE(rows[0].OptimumApplies);
    EXPECT_NE(s.ws.Work[1].SensitivityText.find("Not Applicable"), std::string::npos);
}

TEST(CalcRecord, UndefinedTermsAreReportedAndNothingIsEvaluated) {
    CalcSetup s({{"A", 0, 1, 2}}, {{"R", "A+Q*P+Q"}});
    CalcRecord(*s.run, 1);
    EXPECT_EQ(s.ws.Calc.ComboDone, 0);
    EXPECT_EQ(s.ws.Work[1].CalcState, Calculated::No);
    EXPECT_TRUE(s.run->Rec.FormulaErrors);
    std::vector<std::string> expected = {
        "TV Calculate: Record 1 contains the following undefined term: Q\rR = A+Q*P+Q",
        "TV Calculate: Record 1 contains the following undefined term: P\rR = A+Q*P+Q"};
    EXPECT_EQ(s.ui.Messages(), expected);
}

TEST(CalcRecord, UnresolvableSelfReference) {
    CalcSetup s({}, {{" Loop", "Loop*2+Other"}, {"Other", "Loop+1"}});
    CalcRecord(*s.run, 1);
    EXPECT_EQ(s.ws.Calc.ComboDone, 0);
    EXPECT_EQ(s.ws.Work[1].CalcState, Calculated::No);
    std::vector<std::string> msgs = s.ui.Messages();
    ASSERT_FALSE(msgs.empty());
    EXPECT_EQ(msgs.back(),
              "TV Calculate: Loop has an unresolvable self-reference. Try combining equations.");
}

TEST(CalcRecord, NominalPointOfLogarithmicVariableStaysInRange) {
    struct Case {
        double min, max, skew, expected;
    };
    const Case cases[] = {
        {1000, 100000, 0.5, 10000},
        {1000, 100000, 0.3, std::pow(10.0, 3 + 0.3 * 2)},
        {1000, 100000, 0.0, 1000},
        {10, 1000, 1.0, 1000},
    };
    for (const Case& c : cases) {
        VariableRecord v;
        v.Minimum = c.min;
        v.Maximum = c.max;
        v.Skew = c.skew;
        v.Scale = 1;
        EXPECT_NEAR(NominalPoint(v), c.expected, c.expected * 1e-12);
        EXPECT_GE(NominalPoint(v), c.min * (1 - 1e-12));
        EXPECT_LE(NominalPoint(v), c.max * (1 + 1e-12));
    }
}

// Bounds never entered, or sample points that cannot be laid out (a file may hold what the grid
// refuses): the record is not calculated rather than worked at wrong values.
TEST(CalcRecord, VariableThatCannotBeSampledIsNotCalculated) {
    struct Case {
        double min, max;
        int samples, scale;
        bool refused;
        int evaluations;
    };
    const Case cases[] = {{NoLowLimitValue, NoLowLimitValue, 2, 0, true, 0},
                          {1, NoLowLimitValue, 2, 0, true, 0},
                          {NoLowLimitValue, 2, 2, 0, true, 0},
                          {1, 2, 2, 0, false, 2},
                          {1, 2, 1, 0, true, 0},
                          {1, 2, 0, 0, true, 0},
                          {0, 100, 2, 1, true, 0},
                          {-10, 100, 2, 1, true, 0},
                          {1, 100, 2, 1, false, 3},
                          {5, 5, 1, 0, false, 1},  // a constant needs no samples
                          {5, 5, 2, 1, false, 1},
                          // a logarithmic constant still needs a logarithm
                          {-5, -5, 2, 1, true, 0},
                          {0, 0, 2, 1, true, 0},
                          // points that overflow, bounds that are not normal numbers
                          {1e-300, 1e300, 2, 1, true, 0},
                          {1e-310, 1e-305, 2, 1, true, 0},
                          {1e-310, 1e-310, 2, 1, true, 0},
                          {1e-300, 1e8, 2, 1, false, 309},
                          {2.3e-308, 1e-306, 2, 1, false, 3},
                          {-8e307, 8e307, 2, 0, false, 2},
                          {-1e308, 1e308, 3, 0, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.min << " " << c.max << " S" << c.samples);
        CalcSetup s({{"A", c.min, c.max, c.samples, "Stat", 0.5, c.scale}}, {{"R", "A+1"}});
        CalcRecord(*s.run, 1);
        EXPECT_EQ(s.ws.Work[1].CalcState, c.refused ? Calculated::No : Calculated::ByStandardCalc);
        EXPECT_EQ(s.ws.Calc.ComboDone, c.evaluations);
        if (!c.refused) {
            const WorksheetRecord& r = s.ws.Work[1];
            for (double x : {r.Minimum, r.Average, r.Maximum, r.Typical})
                EXPECT_TRUE(std::isfinite(x)) << x;
            EXPECT_EQ(r.ResultsText.find("Inf"), std::string::npos) << r.ResultsText;
            EXPECT_EQ(r.ResultsText.find("NaN"), std::string::npos) << r.ResultsText;
        }
        std::vector<std::string> expected;
        if (c.refused) expected.push_back("TV Calculate: Warning: Variable A is undefined");
        EXPECT_EQ(s.ui.Messages(), expected);
    }
}

// What a search keeps grows with the sample points of its variables, and its counts are whole
// only up to 2^53: a record beyond either bound is refused before anything is evaluated or kept,
// one at the bound is calculated and keeps one point per sample value.
TEST(CalcRecord, OversizedSearchIsRefusedBeforeAnythingIsKept) {
    struct Case {
        const char* label;
        std::vector<CalcVar> vars;
        const char* formula;
        std::string method;
        const char* message;  // empty when the record is calculated
        long long evaluations;
        size_t keptPoints;
    };
    std::vector<CalcVar> twos;
    std::string sum = "0";
    for (int i = 1; i <= 54; ++i) {
        twos.push_back({"V" + std::to_string(i), 1, 2, 2});
        sum += "+V" + std::to_string(i);
    }
    const Case cases[] = {
        {"samplesAtIntMax",
         {{"A", 0, 1, 2147483647}},
         "A*2",
         "standard",
         "TV Calculate: Can't calculate R: variable A has 2147483647 sample points, more than the "
         "100000 a calculation can keep. Lower its Samples.",
         0,
         0},
        {"quickSearchToo",
         {{"A", 0, 1, 2147483647}, {"B", 0, 1, 2}, {"C", 0, 1, 2}},
         "A+B+C",
         "quick",
         "TV Calculate: Can't calculate R: variable A has 2147483647 sample points, more than the "
         "100000 a calculation can keep. Lower its Samples.",
         0,
         0},
        // 1 + 299 decades x 1000 per decade
        {"logarithmicDecades",
         {{"B", 1, 5}, {"A", 1e-150, 1e149, 1001, "Stat", 0.5, 1}},
         "B+A",
         "standard",
         "TV Calculate: Can't calculate R: variable A has 299001 sample points, more than the "
         "100000 a calculation can keep. Lower its Samples.",
         0,
         0},
        // A point per sample of A and B's one value.
        {"atTheBound", {{"A", 0, 1, 100000}, {"B", 3, 3}}, "A+B", "standard", "", 100000, 100001},
        {"combinationsBeyondTheCounters", twos, sum.c_str(), "standard",
         "TV Calculate: Can't calculate R: its 18014398509481984 combinations are more than a "
         "calculation can count (9007199254740992). Lower the Samples of its variables.",
         0, 0},
        // A quick search evaluates six combinations per variable, however many the Standard Calc
        // would make, and keeps each variable at its two ends and its nominal point.
        {"quickSearchOfManyVariables", twos, sum.c_str(), "quick", "", 6 * 54, 3 * 54},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CalcSetup s(c.vars, {{"R", c.formula}});
        s.ws.Prefs.StdCalcOn = c.method == "standard";
        s.ws.Prefs.QCalcOn = c.method == "quick";
        CalcRecord(*s.run, 1);
        bool refused = *c.message != 0;
        EXPECT_EQ(s.ws.Work[1].CalcState == Calculated::No, refused);
        EXPECT_EQ(s.ws.Calc.ComboDone, c.evaluations);
        EXPECT_EQ(s.run->Data.KeptPoints(), c.keptPoints);
        std::vector<std::string> expected;
        if (refused) expected.push_back(c.message);
        EXPECT_EQ(s.ui.Messages(), expected);
    }
}

// Which search a record gets: Standard Calc leaves CalcState 0, the two quick searches -1, and
// only the scan asks for its variable.
TEST(CalcRecord, MethodPicksTheSearch) {
    struct Case {
        int std, quick, scan;
        const char* name;
        const char* ran;  // "standard", "quick", "scan" or "none"
    };
    const Case cases[] = {
        {1, 0, 0, "R", "standard"},  {0, 1, 0, "R", "quick"},     {0, 0, 1, "R", "scan"},
        {0, 0, 1, "R_MIN", "quick"}, {0, 0, 1, "R_MAX", "quick"}, {0, 0, 0, "R", "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.ran);
        // Enough combinations for two quick searches: with fewer they hand over to Standard Calc.
        CalcSetup s({{"A", 1, 2, 4}, {"B", 1, 2, 4}}, {{c.name, "A+B"}});
        s.ws.Prefs.StdCalcOn = c.std;
        s.ws.Prefs.QCalcOn = c.quick;
        s.ws.Prefs.QScanOn = c.scan;
        s.ui.picks = {0};
        CalcRecord(*s.run, 1);
        bool picked = false;
        for (const Shown& shown : s.ui.transcript) picked = picked || shown.kind == "pick";
        std::string ran = "none";
        if (s.ws.Work[1].CalcState == Calculated::ByStandardCalc) ran = "standard";
        if (s.ws.Work[1].CalcState == Calculated::ByQuickCalc) ran = picked ? "scan" : "quick";
        EXPECT_EQ(ran, c.ran);
        if (ran == "none") {
            EXPECT_EQ(s.ws.Calc.ComboDone, 0);
        }
    }
}

TEST(CalcRecord, HasDynamicNeedsMinMaxOnAndAVaryingDynamicVariable) {
    struct Case {
        bool makeMinMax;
        const char* type;
        double min, max;
        bool hasDynamic;
    };
    const Case cases[] = {
        {true, "Dyn", 0, 1, true},
        {false, "Dyn", 0, 1, false},
        {true, "Stat", 0, 1, false},
        {true, "Dyn", 1, 1, false},  // does not vary
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.makeMinMax ? " on" : " off"));
        CalcSetup s({{"T", c.min, c.max, 2, c.type}, {"V", 1, 2, 2}}, {{"R", "V*T"}});
        s.ws.Prefs.MakeMinMaxOn = c.makeMinMax;
        CalcRecord(*s.run, 1);
        EXPECT_EQ(s.run->Rec.HasDynamic, c.hasDynamic);
        EXPECT_TRUE(s.run->Rec.HasVariables);
    }
}

// DER and INT of a record give what they give of the record's formula written in their place,
// over the whole calculation (X from 0 to 10 in steps of 1).
TEST(CalcRecord, DerivativeAndIntegralOfARecord) {
    struct Case {
        const char* label;
        const char* formula;
        const char* writtenOut;
        double minimum, maximum;
    };
    const Case cases[] = {
        {"slope of a square", "DER(R3,X)", "DER(X*X,X)", 0, 20},
        {"slope of a chain", "DER(R2+X,X)", "DER(3*X+X,X)", 4, 4},
        // the trapezoids of k^2 from 0 to 10: (285 + 385) / 2
        {"integral of a square", "INT(R3,X)", "INT(X*X,X)", 0, 335},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CalcSetup s({{"X", 0, 10, 11}},
                    {{"R", c.formula}, {"W", c.writtenOut}, {"R3", "X*X"}, {"R2", "3*X"}});
        CalcRecord(*s.run, 1);
        CalcRecord(*s.run, 2);
        const WorksheetRecord& r = s.ws.Work[1];
        const WorksheetRecord& w = s.ws.Work[2];
        EXPECT_EQ(r.CalcState, Calculated::ByStandardCalc);
        EXPECT_DOUBLE_EQ(r.Minimum, w.Minimum);
        EXPECT_DOUBLE_EQ(r.Average, w.Average);
        EXPECT_DOUBLE_EQ(r.Maximum, w.Maximum);
        EXPECT_NEAR(r.Minimum, c.minimum, 1e-9);
        EXPECT_NEAR(r.Maximum, c.maximum, 1e-9);
    }
}

// X from 0 to 10, R = X. A Skew at an end of the range (stored as entered) is worked as 0.001
// or 0.999: the mode lies just inside the range, next to that end, where the model puts nearly
// all of the probability, and a limit close to that end has some of it outside.
TEST(CalcRecord, SkewAtTheEndsOfItsRange) {
    struct Case {
        double skew, worksLike;
        double minLimit, maxLimit;
    };
    const Case cases[] = {{0, 0.001, NoLowLimitValue, 0.02},
                          {0.0004, 0.001, NoLowLimitValue, 0.02},
                          {1, 0.999, 9.98, NoHighLimitValue},
                          {0.9996, 0.999, 9.98, NoHighLimitValue}};
    auto calculate = [](double skew, double minLimit, double maxLimit) {
        auto s = std::make_unique<CalcSetup>(
            std::vector<CalcVar>{{"X", 0, 10, 11, "Stat", skew}},
            std::vector<CalcRecordRow>{{"R", "X", "Incomplete", minLimit, maxLimit}});
        CalcRecords(*s->run, CalcScope::ThisRecord, 1);
        return s;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skew);
        auto s = calculate(c.skew, c.minLimit, c.maxLimit);
        auto same = calculate(c.worksLike, c.minLimit, c.maxLimit);
        const WorksheetRecord& r = s->ws.Work[1];
        EXPECT_EQ(s->ws.Var[1].Skew, c.skew);
        EXPECT_GT(r.Average, 0);
        EXPECT_LT(r.Average, 10);
        EXPECT_GT(r.OutsideProb, 0.01);
        EXPECT_EQ(r.Status, "ALERT");
        EXPECT_EQ(r.OutsideProb, same->ws.Work[1].OutsideProb);
        EXPECT_EQ(r.Average, same->ws.Work[1].Average);
        RecordPicture pic = RecordDistribution(s->ws, 1);
        EXPECT_TRUE(pic.Drawn);
        EXPECT_TRUE(pic.Bars.Computed);
    }
}

TEST(CalcRecord, SelfReferenceIsSolvedFromTheEstimate) {
    // R = R/2 + 5 has the solution 10; no estimate prompt, the analysis set 0.001.
    CalcSetup s({}, {{"R", "R/2+5"}});
    CalcRecord(*s.run, 1);
    EXPECT_EQ(s.ws.Work[1].CalcState, Calculated::ByStandardCalc);
    EXPECT_NEAR(s.ws.Work[1].Minimum, 10, 1e-9);
    EXPECT_NEAR(s.ws.Work[1].Maximum, 10, 1e-9);
    EXPECT_TRUE(s.ui.Messages().empty());
}

}  // namespace
}  // namespace tolvane::test
