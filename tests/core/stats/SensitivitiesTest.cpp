/*
 * Checks the sensitivity step of a finish: how far each variable moves a record's result, the
 * signed percent share each gets, the optimum shown for it and the packed text stored on the
 * record. Finish works like a Standard Calc: it sweeps every sample combination into
 * SensitivityExtremes and sets Typical from the range midpoints. It then calls RawSensitivities,
 * ResultStatistics and BuildSensitivityText in that order, and the total from the statistics feeds
 * the text. Other tests make these calls directly, with a hand-set Typical and SensTotal or with
 * no sweep at all, and OptimumObsolete is checked on finished text alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "StatsFixture.h"
#include "stats/ResultStatistics.h"
#include "stats/Sensitivities.h"
#include "stats/SensitivityExtremes.h"

namespace tolvane {
namespace {

using test::SetRecord;
using test::SetVariables;
using test::SweepAll;
using test::VarRow;

// Limit sentinels that mean a record has no lower or no upper limit; either one turns every
// optimum into Not Applicable in OptimumNotApplicable.
constexpr double NoLow = NoLowLimitValue;
constexpr double NoHigh = NoHighLimitValue;

// Runs every combination of the variables through f as a Standard Calc would, then the
// sensitivity steps of the finish: raw values, statistics, the text.
struct Finished {
    // Extremes are filled during the sweep; raw is indexed by variable number, so raw[1] belongs
    // to A, while rows come in display order.
    SensitivityExtremes extremes;
    std::vector<double> raw;
    std::vector<SensitivityRow> rows;
};

// Typical is f at each variable's range midpoint, so A + 2B over 0..10 gives 5 + 2 * 5 = 15.
// scanVar goes unchanged to both RawSensitivities and BuildSensitivityText; 0 names no variable,
// since variables start at 1.
Finished Finish(Workspace& ws, int n, const std::function<double(const std::vector<double>&)>& f,
                int scanVar = 0) {
    Finished out;
    out.extremes.Reset(ws.Var.Rows());
    SweepAll(ws, 1, n, f, [&](double r) { out.extremes.AddCombination(ws, r); });
    WorksheetRecord& r = ws.Work[1];
    // Index 0 stays unused so that xs matches the 1-based variable numbers f reads.
    std::vector<double> xs(static_cast<size_t>(n) + 1);
    for (int v = 1; v <= n; ++v)
        xs[static_cast<size_t>(v)] =
            ws.Var[v].Minimum + 0.5 * (ws.Var[v].Maximum - ws.Var[v].Minimum);
    r.Typical = f(xs);
    out.raw = RawSensitivities(ws, out.extremes, scanVar);
    // The value ResultStatistics returns is the total that BuildSensitivityText shares the
    // percents out of.
    double total = ResultStatistics(ws, 1, out.raw, true);
    out.rows = BuildSensitivityText(ws, 1, out.extremes, out.raw, total, scanVar);
    return out;
}

// One formula over A and B, both 0..10, with the expected row order and the signed percents.
struct PercentCase {
    const char* what;
    std::function<double(const std::vector<double>&)> f;
    std::vector<std::string> order;
    std::vector<double> percent;
};

TEST(Sensitivities, PercentsShareOutTheResultRange) {
    // Shares follow each variable's effect on the result span. In A + 2B, B moves the result by 20
    // and A by 10 of the 30, giving 66.67 and 33.33. The sign follows the direction, so A - B
    // gives +50 and -50, and rows are sorted by size with a tie kept in variable order.
    const PercentCase cases[] = {
        {"A + 2B",
         [](const auto& x) { return x[1] + 2 * x[2]; },
         {"B", "A"},
         {200.0 / 3, 100.0 / 3}},
        {"A - B", [](const auto& x) { return x[1] - x[2]; }, {"A", "B"}, {50, -50}},
        {"B - A: equal sizes keep record order",
         [](const auto& x) { return x[2] - x[1]; },
         {"A", "B"},
         {-50, 50}},
        {"3A - B", [](const auto& x) { return 3 * x[1] - x[2]; }, {"A", "B"}, {75, -25}},
        {"A alone", [](const auto& x) { return x[1]; }, {"A", "B"}, {100, 0}},
    };
    for (const auto& c : cases) {
        Workspace ws;
        const VarRow vars[] = {{"A", 0, 10}, {"B", 0, 10}};
        SetVariables(ws, vars);
        SetRecord(ws, 1, "R", 0, 0, 0);
        Finished fin = Finish(ws, 2, c.f);
        ASSERT_EQ(fin.rows.size(), c.order.size()) << c.what;
        double sum = 0;
        for (size_t i = 0; i < fin.rows.size(); ++i) {
            EXPECT_EQ(fin.rows[i].Name, c.order[i]) << c.what;
            EXPECT_NEAR(fin.rows[i].Percent, c.percent[i], 1e-9) << c.what;
            sum += std::fabs(fin.rows[i].Percent);
        }
        // Absolute shares add to 100 whenever the result varies; the constant-result test below
        // has them all at 0.
        EXPECT_NEAR(sum, 100, 1e-9) << c.what;
    }
}

TEST(Sensitivities, TextOfAPlusTwoB) {
    Workspace ws;
    const VarRow vars[] = {{"A", 0, 10}, {"B", 0, 10}};
    SetVariables(ws, vars);
    WorksheetRecord& r = SetRecord(ws, 1, "R", 0, 0, 0);
    r.MinLimit = 0;
    r.MaxLimit = 20;
    // The text is a run of @-separated fields: two header fields, the first being the scan
    // variable, then per row the name, the mid result at the bottom and top of the variable, the
    // percent, and the optimum between # marks. Zero prints as -0-.
    Finished fin = Finish(ws, 2, [](const auto& x) { return x[1] + 2 * x[2]; });
    // B at 0: results 0..10, at 10: 20..30; A at 0: 0..20, at 10: 10..30. Typical 15, target
    // 10: B would have to be 2.5, A 0 (shown as the zero dash).
    EXPECT_EQ(r.SensitivityText, "@0@2@B@5.0@25.0@66.66667@#2.5#@A@10.0@20.0@33.33333@#-0-#@");
    // Rows follow the text order, so row 0 is B.
    EXPECT_TRUE(fin.rows[0].OptimumApplies);
    EXPECT_DOUBLE_EQ(fin.rows[0].Optimum, 2.5);
    EXPECT_DOUBLE_EQ(fin.rows[1].Optimum, 0);
    // MidAtMin is the mid of B's results at its bottom end, (0 + 10) / 2 = 5; MidAtMax is (20 +
    // 30) / 2 = 25.
    EXPECT_DOUBLE_EQ(fin.rows[0].MidAtMin, 5);
    EXPECT_DOUBLE_EQ(fin.rows[0].MidAtMax, 25);
}

TEST(Sensitivities, OptimumNotApplicable) {
    struct Case {
        const char* what;
        double minLimit, maxLimit;
        // Scale of A; 1 makes it the logarithmic variable of the last case.
        int scaleA;
        const char* expected;
    } cases[] = {
        {"no max limit", 0, NoHigh, 0,
         "@0@2@B@5.0@25.0@66.66667@#Not Applicable#@A@10.0@20.0@33.33333@#Not Applicable#@"},
        {"no min limit", NoLow, 20, 0,
         "@0@2@B@5.0@25.0@66.66667@#Not Applicable#@A@10.0@20.0@33.33333@#Not Applicable#@"},
        {"logarithmic variable at an optimum of 0", 0, 20, 1,
         "@0@2@B@5.0@25.0@66.66667@#2.5#@A@10.0@20.0@33.33333@#Not Applicable#@"},
    };
    for (const auto& c : cases) {
        Workspace ws;
        const VarRow vars[] = {{"A", 0, 10, 2.8, 0.5, "Stat", c.scaleA}, {"B", 0, 10}};
        SetVariables(ws, vars);
        WorksheetRecord& r = SetRecord(ws, 1, "R", 0, 0, 0);
        r.MinLimit = c.minLimit;
        r.MaxLimit = c.maxLimit;
        // The sweep uses the linear samples whatever the scale; only the optimum rule differs.
        ws.Var[1].Scale = 0;
        // Built by hand instead of through Finish, so the sweep runs with A linear and the scale
        // is put back before the optimum rule reads it.
        SensitivityExtremes ex;
        ex.Reset(ws.Var.Rows());
        SweepAll(
            ws, 1, 2, [](const auto& x) { return x[1] + 2 * x[2]; },
            [&](double res) { ex.AddCombination(ws, res); });
        ws.Var[1].Scale = c.scaleA;
        // Set directly, as Finish would have: A + 2B at 5 and 5.
        r.Typical = 15;
        std::vector<double> raw = RawSensitivities(ws, ex, 0);
        // SensTotal gets 30, the span of A + 2B over the sweep; the expected percents match those
        // of the full Finish path.
        BuildSensitivityText(ws, 1, ex, raw, SensTotal(ws, raw, 30), 0);
        EXPECT_EQ(r.SensitivityText, c.expected) << c.what;
    }
}

TEST(Sensitivities, ConstantResultFromVaryingVariables) {
    // R - R: every combination gives the same result; nothing divides zero by zero.
    Workspace ws;
    const VarRow vars[] = {{"A", 0, 10}, {"B", 1, 3}};
    SetVariables(ws, vars);
    WorksheetRecord& r = SetRecord(ws, 1, "R", 0, 0, 0);
    r.MinLimit = 0;
    r.MaxLimit = 20;
    // Every result is 7, so both ends of both variables have a mid of 7.0 and the shares print -0-
    // with no optimum, even with limits 0 and 20 set.
    Finished fin = Finish(ws, 2, [](const auto& x) { return (x[1] + x[2]) - (x[1] + x[2]) + 7; });
    EXPECT_EQ(r.SensitivityText,
              "@0@2@A@7.0@7.0@-0-@#Not Applicable#@B@7.0@7.0@-0-@#Not Applicable#@");
    for (const auto& row : fin.rows) {
        EXPECT_EQ(row.Percent, 0);
        EXPECT_FALSE(row.OptimumApplies);
    }
}

TEST(Sensitivities, ScanVariableIsListedWithoutShare) {
    Workspace ws;
    // K is fixed at 2 and so never listed; only A shows.
    const VarRow vars[] = {{"A", 0, 10}, {"K", 2, 2}};
    SetVariables(ws, vars);
    WorksheetRecord& r = SetRecord(ws, 1, "R", 0, 0, 0);
    r.MinLimit = 0;
    r.MaxLimit = 20;
    // scanVar 1 makes A the scan variable: its raw value is 0 and its share prints -0-, but its
    // mids are still shown, -0- (0 * 2) at the bottom and 20.0 (10 * 2) at the top.
    Finished fin = Finish(
        ws, 2, [](const auto& x) { return x[1] * x[2]; }, 1);
    EXPECT_EQ(fin.raw[1], 0);
    EXPECT_EQ(r.SensitivityText, "@1@2@A@-0-@20.0@-0-@#Not Applicable#@");
}

TEST(Sensitivities, ListedVariables) {
    struct Case {
        const char* what;
        const char* recordName;
        const char* typeB;
        bool bUsed;
        std::vector<std::string> names;
    } cases[] = {
        {"both", "R", "Dyn", true, {"B", "A"}},
        {"dynamic left out of a _MIN record", "R_MIN", "Dyn", true, {"A"}},
        {"dynamic left out of a _MAX record", "R_MAX", "Dyn", true, {"A"}},
        {"static stays in a _MIN record", "R_MIN", "Stat", true, {"B", "A"}},
        {"unused variable", "R", "Stat", false, {"A"}},
    };
    for (const auto& c : cases) {
        Workspace ws;
        // C is fixed at 4 and never appears; B's Type decides whether it is listed in a record
        // whose name ends in _MIN or _MAX.
        const VarRow vars[] = {{"A", 0, 10}, {"B", 0, 10, 2.8, 0.5, c.typeB}, {"C", 4, 4}};
        SetVariables(ws, vars);
        WorksheetRecord& r = SetRecord(ws, 1, c.recordName, 0, 0, 0);
        Finished fin = Finish(ws, 3, [](const auto& x) { return x[1] + 2 * x[2] + x[3]; });
        // VarUsed is cleared only after the sweep, and the text is rebuilt with a total of 1, to
        // see an unused variable dropped.
        if (!c.bUsed) {
            ws.Calc.VarUsed[2] = 0;
            fin.rows = BuildSensitivityText(ws, 1, fin.extremes, fin.raw, 1, 0);
        }
        std::vector<std::string> names;
        for (const auto& row : fin.rows) names.push_back(row.Name);
        EXPECT_EQ(names, c.names) << c.what;
        EXPECT_EQ(r.SensitivityText.find("@C@"), std::string::npos) << c.what;
    }
}

TEST(Sensitivities, NoDataGivesZeroSharesAndNoOptimum) {
    // Nothing was recorded (a missing result file): every listed variable 0 % and no optimum.
    Workspace ws;
    const VarRow vars[] = {{"A", 0, 10}, {"B", 0, 10}};
    SetVariables(ws, vars);
    // The record has min 0, average 5 and max 10, but the extremes were only reset, so no end of
    // any variable has been seen.
    WorksheetRecord& r = SetRecord(ws, 1, "R", 0, 5, 10);
    r.MinLimit = 0;
    r.MaxLimit = 20;
    SensitivityExtremes ex;
    ex.Reset(ws.Var.Rows());
    std::vector<double> raw = RawSensitivities(ws, ex, 0);
    BuildSensitivityText(ws, 1, ex, raw, SensTotal(ws, raw, 10), 0);
    EXPECT_EQ(r.SensitivityText,
              "@0@2@A@-0-@-0-@-0-@#Not Applicable#@B@-0-@-0-@-0-@#Not Applicable#@");
}

TEST(Sensitivities, NoListedVariableGivesAnEmptyText) {
    Workspace ws;
    // Only a fixed variable exists, so no row qualifies, and the text is emptied even over an
    // older value.
    const VarRow vars[] = {{"K", 3, 3}};
    SetVariables(ws, vars);
    WorksheetRecord& r = SetRecord(ws, 1, "R", 3, 3, 3);
    r.SensitivityText = "@old@";
    SensitivityExtremes ex;
    ex.Reset(ws.Var.Rows());
    BuildSensitivityText(ws, 1, ex, RawSensitivities(ws, ex, 0), 1, 0);
    EXPECT_EQ(r.SensitivityText, "");
}

TEST(Sensitivities, AVariableSeenAtOneEndOnlyHasNoSensitivity) {
    Workspace ws;
    const VarRow vars[] = {{"A", 0, 10}};
    SetVariables(ws, vars);
    SensitivityExtremes ex;
    ex.Reset(ws.Var.Rows());
    // Add takes the variable number, its record, the sample value, the step and the result; with
    // 0..10 and step 5, x = 0 is the bottom end and x = 5 is neither end.
    ex.Add(1, ws.Var[1], 0, 5, 40);
    ex.Add(1, ws.Var[1], 5, 5, 60);
    // Only the bottom end has been seen, so no span can be measured yet; the 60 at x = 5 counts at
    // neither end.
    EXPECT_EQ(RawSensitivities(ws, ex, 0)[1], 0);
    ex.Add(1, ws.Var[1], 10, 5, 80);
    EXPECT_EQ(RawSensitivities(ws, ex, 0)[1], 40);  // mid-range 80 at the top, 40 at the bottom
}

TEST(OptimumObsolete, MarksNumericOptimaOnce) {
    struct Case {
        const char* before;
        const char* after;
    } cases[] = {
        {"@0@2@B@5.0@25.0@66.66667@#2.5#@A@10.0@20.0@33.33333@#-0-#@",
         "@0@2@B@5.0@25.0@66.66667@#Obsolete#@A@10.0@20.0@33.33333@#Obsolete#@"},
        {"@0@2@B@5.0@25.0@66.66667@#2.5#@A@10.0@20.0@33.33333@#Not Applicable#@",
         "@0@2@B@5.0@25.0@66.66667@#Obsolete#@A@10.0@20.0@33.33333@Not Applicable@"},
        {"@0@1@A@1.0@2.0@100.0@#Not Applicable#@", "@0@1@A@1.0@2.0@100.0@Not Applicable@"},
        {"", ""},
        {"@0@1@A@1.0@2.0@100.0@#-1.5E+6#@", "@0@1@A@1.0@2.0@100.0@#Obsolete#@"},
    };
    // Numeric optima, -0- and exponent forms included, become #Obsolete#, while #Not Applicable#
    // only loses its marks. A text already marked keeps its form on a second pass, and an empty
    // text stays empty.
    for (const auto& c : cases) {
        std::string text = c.before;
        OptimumObsolete(text);
        EXPECT_EQ(text, c.after) << c.before;
        OptimumObsolete(text);  // a second limit change alters nothing
        EXPECT_EQ(text, c.after) << c.before;
    }
}

TEST(OptimumObsolete, WorksOnTheRecord) {
    Workspace ws;
    ws.Work[4].SensitivityText = "@0@1@A@1.0@2.0@100.0@#3.0#@";
    // This overload takes a workspace and a record number and rewrites that record's
    // SensitivityText.
    OptimumObsolete(ws, 4);
    EXPECT_EQ(ws.Work[4].SensitivityText, "@0@1@A@1.0@2.0@100.0@#Obsolete#@");
}

}  // namespace
}  // namespace tolvane
