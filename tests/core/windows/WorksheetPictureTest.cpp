/*
 * Checks MakeWorksheetPicture, which turns one worksheet record into a picture description: a row
 * of histogram bars on a base line, min and max limit markers, statistics texts, a status line
 * and, where no bars can be drawn, explanatory text. The helper Calculated builds a record over
 * 0..10 from two static variables, and its peaking value chooses the shape. The tests check bar
 * geometry and symmetry, marker placement and hiding, text wording, and that status labels and std
 * dev belong to the record being drawn. They also cover the approximation note for dynamic
 * variables and check that FormulaHasDynamic leaves run state untouched.
 */
#include <gtest/gtest.h>

#include "../stats/StatsFixture.h"
#include "support/ScriptedUi.h"
#include "windows/WorksheetPicture.h"
#include "workspace/FormatValue.h"
#include "workspace/Workspace.h"

namespace tolvane {
namespace {

using test::SetRecord;
using test::SetVariables;
using test::VarRow;

constexpr double NoLow = NoLowLimitValue;
constexpr double NoHigh = NoHighLimitValue;

// A calculated record over 0..10 whose formula A+B uses two static variables.
WorksheetRecord& Calculated(Workspace& ws, double peaking, double average = 5) {
    const VarRow vars[] = {{"A", 0, 5}, {"B", 0, 5}};
    SetVariables(ws, vars);
    // The average defaults to 5, the middle of 0..10, so the bars come out symmetric.
    WorksheetRecord& r = SetRecord(ws, 1, "Gain", 0, average, 10);
    r.ResultPeaking = peaking;
    return r;
}

// Integer twips, so the checks that use it allow an error of 1.
int Centre(const TwipsRect& r) {
    return r.Left + r.Width / 2;
}

TEST(WorksheetPicture, BarsStandSideBySideOnTheBaseLine) {
    // Peaking 1 gives a uniform shape and 2 a triangle; the higher values are included too, and
    // all must reach TallestBar.
    for (double peaking : {1.0, 2.0, 2.8, 7.0}) {
        Workspace ws;
        Calculated(ws, peaking);
        test::ScriptedUi ui;
        WorksheetPicture p = MakeWorksheetPicture(ws, ui, 1);
        ASSERT_TRUE(p.BarsShown) << peaking;
        EXPECT_FALSE(p.TextShown) << peaking;
        // The bars fill exactly the span from FirstBarLeft to LastBarRight and touch each other
        // with no gap.
        EXPECT_EQ(p.Bars.front().Left, picture::FirstBarLeft);
        EXPECT_EQ(p.Bars.back().Right(), picture::LastBarRight);
        int tallest = 0;
        for (size_t j = 0; j < p.Bars.size(); ++j) {
            EXPECT_EQ(p.Bars[j].Bottom(), picture::BaseLine) << peaking << " bar " << j;
            EXPECT_GE(p.Bars[j].Height, picture::LowestBar) << peaking << " bar " << j;
            if (j > 0) {
                EXPECT_EQ(p.Bars[j].Left, p.Bars[j - 1].Right()) << peaking << " bar " << j;
            }
            // A mode in the middle gives a symmetric picture.
            EXPECT_NEAR(p.Bars[j].Height, p.Bars[20 - j].Height, 1) << peaking << " bar " << j;
            tallest = std::max(tallest, p.Bars[j].Height);
        }
        // Heights are scaled so the highest bar is exactly TallestBar.
        EXPECT_EQ(tallest, picture::TallestBar) << peaking;
        // An average of 5 is mid-range, so its marker sits halfway across the bars.
        EXPECT_EQ(p.AverageX, (picture::FirstBarLeft + picture::LastBarRight) / 2) << peaking;
    }
}

TEST(WorksheetPicture, UniformAndTriangularShapes) {
    Workspace ws;
    Calculated(ws, 1);
    test::ScriptedUi ui;
    WorksheetPicture uniform = MakeWorksheetPicture(ws, ui, 1);
    // Peaking 1 gives a flat top, with every bar at full height.
    for (const TwipsRect& bar : uniform.Bars) EXPECT_EQ(bar.Height, picture::TallestBar);

    ws.Work[1].ResultPeaking = 2;
    WorksheetPicture triangle = MakeWorksheetPicture(ws, ui, 1);
    // The triangle climbs strictly up to the middle bar, bar 10.
    for (size_t j = 1; j <= 10; ++j)
        EXPECT_GT(triangle.Bars[j].Height, triangle.Bars[j - 1].Height) << "bar " << j;
    // Rising in equal steps towards the middle.
    int step = triangle.Bars[2].Height - triangle.Bars[1].Height;
    for (size_t j = 2; j <= 9; ++j)
        EXPECT_NEAR(triangle.Bars[j].Height - triangle.Bars[j - 1].Height, step, 2) << j;
}

TEST(WorksheetPicture, LimitMarkersStandWhereTheLimitsLie) {
    const int left = picture::FirstBarLeft, right = picture::LastBarRight;
    // Marker centres are expected on a linear scale: a limit x over 0..10 sits at left + x * Span
    // / 10, so 2.5 lands a quarter of Span in.
    const int halfBar = picture::BarWidth / 2, mid = (left + right) / 2;
    struct Case {
        const char* what;
        double minLimit, maxLimit;
        bool minShown, maxShown;
        int minCentre, maxCentre;  // when shown
    } cases[] = {
        {"on the ends of the range", 0, 10, true, true, left, right},
        {"in the middle", 5, 5, true, true, mid, mid},
        {"a quarter in from each end", 2.5, 7.5, true, true, left + picture::Span / 4,
         right - picture::Span / 4},
        {"far outside: held half a bar beyond the bars", -1e6, 1e6, true, true, left - halfBar,
         right + halfBar},
        {"a little outside: where it lies", -0.1, 10.1, true, true, left - picture::Span / 100,
         right + picture::Span / 100},
        {"no limits", NoLow, NoHigh, false, false, 0, 0},
        {"min limit only", 4, NoHigh, true, false, left + 4 * picture::Span / 10, 0},
        {"max limit below the range hides the min marker", 3, -2, false, true, 0, left - halfBar},
        {"min limit above the range hides the max marker", 12, 20, true, false, right + halfBar, 0},
    };
    // A limit far outside the range is clamped to half a bar beyond the bars, but -0.1 is only 1%
    // of the 10-wide range and is drawn Span / 100 left of the bars.
    for (const auto& c : cases) {
        Workspace ws;
        WorksheetRecord& r = Calculated(ws, 2.8);
        r.MinLimit = c.minLimit;
        r.MaxLimit = c.maxLimit;
        test::ScriptedUi ui;
        WorksheetPicture p = MakeWorksheetPicture(ws, ui, 1);
        EXPECT_EQ(p.MinLimit.Shown, c.minShown) << c.what;
        EXPECT_EQ(p.MaxLimit.Shown, c.maxShown) << c.what;
        if (c.minShown) {
            EXPECT_NEAR(Centre(p.MinLimit.Marker), c.minCentre, 1) << c.what;
            // The marker label is the limit formatted at the workspace display precision.
            EXPECT_EQ(p.MinLimit.Value, FormatNumber(c.minLimit, ws.DisplayPrecision)) << c.what;
            EXPECT_EQ(p.MinLimit.Marker.Bottom(), picture::BaseLine) << c.what;
        }
        if (c.maxShown) {
            EXPECT_NEAR(Centre(p.MaxLimit.Marker), c.maxCentre, 1) << c.what;
            EXPECT_EQ(p.MaxLimit.Value, FormatNumber(c.maxLimit, ws.DisplayPrecision)) << c.what;
        }
    }
}

TEST(WorksheetPicture, StatisticsTexts) {
    Workspace ws;
    WorksheetRecord& r = Calculated(ws, 1);
    r.Typical = 4.5;
    // Held by reference so the expected texts follow the workspace's own precision.
    double& prec = ws.DisplayPrecision;
    test::ScriptedUi ui;
    WorksheetPicture p = MakeWorksheetPicture(ws, ui, 1);
    EXPECT_EQ(p.FrameCaption, "Analysis Summary for Gain");
    EXPECT_EQ(p.Name, "Gain");
    EXPECT_EQ(p.MinText, "Min = " + FormatNumber(0, prec));
    EXPECT_EQ(p.MaxText, "Max = " + FormatNumber(10, prec));
    EXPECT_EQ(p.AverageText, "Average = " + FormatNumber(5, prec));
    EXPECT_TRUE(p.TypicalShown);
    EXPECT_EQ(p.TypicalText, "Typical = " + FormatNumber(4.5, prec));
    // A uniform spread over 0..10 measured from the middle: about 10 / sqrt(12).
    ASSERT_TRUE(p.StdDevText.starts_with("Std Dev = 2.8")) << p.StdDevText;
    EXPECT_EQ(p.Status.Worksheet, "INFO");

    // A zero Typical hides that line, and an empty name makes the caption fall back to the record
    // number.
    r.Typical = 0;
    r.Name = "";
    p = MakeWorksheetPicture(ws, ui, 1);
    EXPECT_FALSE(p.TypicalShown);
    EXPECT_EQ(p.FrameCaption, "Analysis Summary for 1");
}

TEST(WorksheetPicture, TextInsteadOfTheBars) {
    // A fixed precision, so the expected constant text can be built before the cases.
    double prec = Precision5;
    const std::string five = FormatNumber(5, prec);
    struct Case {
        const char* what;
        double min, average, max, maxLimit;
        int calcState;
        const char* status;
        int runBusy;
        std::string text;
        bool alert;
    } cases[] = {
        {"never calculated", 0, 0, 0, NoHigh, 1, "Incomplete", 0, "", false},
        {"a constant", 5, 5, 5, NoHigh, 0, "INFO", 0, "\n\n\nK is a Constant = " + five, false},
        {"a constant above its max limit", 5, 5, 5, 4, 0, "ALERT", 0,
         "\n\n\nK is a Constant = " + five + "\n\nALERT 100%", true},
        {"a constant while a run goes on", 5, 5, 5, 4, 0, "ALERT", 1, "", false},
        {"a constant not calculated since it changed", 5, 5, 5, NoHigh, 1, "Incomplete", 0, "",
         false},
        {"the mode on an end of the range", 0, 0, 10, NoHigh, 0, "INFO", 0,
         std::string(DistributionNotAvailable), false},
    };
    for (const auto& c : cases) {
        Workspace ws;
        ws.DisplayPrecision = prec;
        // A run in progress blanks the constant's text even when the constant is above its limit.
        ws.RunBusy = c.runBusy;
        WorksheetRecord& r = SetRecord(ws, 1, "K", c.min, c.average, c.max);
        r.MaxLimit = c.maxLimit;
        // The cases use 1 for records that are not calculated and 0 for calculated ones.
        r.CalcState = static_cast<tolvane::Calculated>(c.calcState);
        r.Status = c.status;
        test::ScriptedUi ui;
        WorksheetPicture p = MakeWorksheetPicture(ws, ui, 1);
        EXPECT_FALSE(p.BarsShown) << c.what;
        EXPECT_TRUE(p.TextShown) << c.what;
        // The text replaces the bars instead of lying over them, and no limit markers are drawn.
        EXPECT_FALSE(p.TextOverBars) << c.what;
        EXPECT_EQ(p.Text, c.text) << c.what;
        EXPECT_EQ(p.TextAlert, c.alert) << c.what;
        EXPECT_FALSE(p.MinLimit.Shown || p.MaxLimit.Shown) << c.what;
    }
}

TEST(WorksheetPicture, ConstantAlertLabelTellsItsOwnProbability) {
    Workspace ws;
    // Record 1: a uniform result a quarter above its max limit; record 2: a constant above its
    // max limit, drawn next.
    WorksheetRecord& r1 = Calculated(ws, 1);
    // Uniform over 0..10, so 2.5 of the 10 units lie above 7.5, which is 25% outside.
    r1.MaxLimit = 7.5;
    WorksheetRecord& r2 = SetRecord(ws, 2, "K", 5, 5, 5);
    r2.MaxLimit = 4;
    r2.Status = "ALERT";
    test::ScriptedUi ui;
    // Record 1 is drawn first, so the constant's label must not pick up its 25% figure.
    WorksheetPicture first = MakeWorksheetPicture(ws, ui, 1);
    EXPECT_EQ(first.Status.Worksheet, "ALERT  " + FormatNumber(25.0, ws.DisplayPrecision) + " %");
    WorksheetPicture second = MakeWorksheetPicture(ws, ui, 2);
    EXPECT_EQ(second.Status.Worksheet, "ALERT  " + FormatNumber(100.0, ws.DisplayPrecision) + " %");
    EXPECT_EQ(second.Status.Probability, FormatNumber(100.0, ws.DisplayPrecision) + " %");
}

TEST(WorksheetPicture, StdDevIsNeverTheRecordDrawnBefore) {
    Workspace ws;
    Calculated(ws, 1);
    WorksheetRecord& other = SetRecord(ws, 2, "Edge", 0, 0, 10);  // mode on the lower end
    other.ResultPeaking = 2.8;
    test::ScriptedUi ui;
    // Record 2, drawn after record 1 and with its mode on an end, gets no std dev rather than the
    // one just computed for record 1.
    EXPECT_FALSE(MakeWorksheetPicture(ws, ui, 1).StdDevText.empty());
    EXPECT_EQ(MakeWorksheetPicture(ws, ui, 2).StdDevText, "");
}

TEST(WorksheetPicture, ApproximationNoteForDynamicVariables) {
    struct Case {
        const char* what;
        const char* type;
        bool makeMinMax;
        const char* name;
        bool note;
    } cases[] = {
        {"dynamic variable, min/max records on", "Dyn", true, "Gain", true},
        {"static variables", "Stat", true, "Gain", false},
        {"min/max records off", "Dyn", false, "Gain", false},
        {"a worst-case record itself", "Dyn", true, "Gain_MIN", false},
        {"the other worst-case record", "Dyn", true, "Gain_MAX", false},
    };
    for (const auto& c : cases) {
        Workspace ws;
        // Only variable A's type changes between cases; B keeps the defaults.
        const VarRow vars[] = {{"A", 0, 5, 2.8, 0.5, c.type}, {"B", 0, 5}};
        SetVariables(ws, vars);
        // The note also needs min/max records turned on.
        ws.Prefs.MakeMinMaxOn = c.makeMinMax;
        SetRecord(ws, 1, c.name, 0, 5, 10);
        test::ScriptedUi ui;
        WorksheetPicture p = MakeWorksheetPicture(ws, ui, 1);
        EXPECT_TRUE(p.BarsShown) << c.what;
        EXPECT_EQ(p.TextShown, c.note) << c.what;
        EXPECT_EQ(p.TextOverBars, c.note) << c.what;
        if (c.note) {
            // The note names the record and is drawn over the bars.
            EXPECT_EQ(p.Text, std::string("\n\nAPPROXIMATION       \n") + c.name +
                                  " Contains Dynamic Variables       ")
                << c.what;
        }
        // The dynamic check asks the user nothing.
        EXPECT_TRUE(ui.transcript.empty()) << c.what;
    }
}

TEST(WorksheetPicture, LooksAtTheFormulaWithoutDisturbingARun) {
    Workspace ws;
    const VarRow vars[] = {{"A", 0, 5, 2.8, 0.5, "Dyn"}, {"B", 0, 5}};
    SetVariables(ws, vars);
    ws.Prefs.MakeMinMaxOn = true;
    SetRecord(ws, 1, "Gain", 0, 5, 10);
    SetRecord(ws, 2, "Other", 0, 5, 10).Formula = "B*2";
    // These calculation arrays, the cancel word and the propagation flags describe a run in
    // progress, which the checks must leave alone.
    ws.Calc.CalcRec = 2;
    ws.Calc.VarUsed[1] = 0;
    ws.Calc.VarValue[2] = 3.25;
    ws.CancelWord = Cancel::Rec;
    // A status update under way, propagating a change of A and of records.
    ws.ChangedVar = 1;
    ws.RecordPropagation = 1;
    SetRecord(ws, 3, "Twice", 0, 10, 20).Formula = "Gain*2";
    // Copied so the arrays can be compared after the checks.
    const CalcArrays before = ws.Calc;
    test::ScriptedUi ui;
    // Record 1 uses A, which is dynamic, while record 2's formula B*2 uses only the static B.
    EXPECT_TRUE(FormulaHasDynamic(ws, ui, 1));
    EXPECT_FALSE(FormulaHasDynamic(ws, ui, 2));
    EXPECT_EQ(ws.Calc.CalcRec, 2);
    EXPECT_EQ(ws.Calc.VarUsed, before.VarUsed);
    EXPECT_EQ(ws.Calc.VarValue, before.VarValue);
    EXPECT_EQ(ws.CancelWord, Cancel::Rec);
    EXPECT_EQ(ws.ChangedVar, 1);
    EXPECT_EQ(ws.RecordPropagation, 1);
    // Record 3 reaches A only through record 1 by name, so the check follows formulas of other
    // records.
    EXPECT_TRUE(FormulaHasDynamic(ws, ui, 3));
    // The checks leave the CalcState of every record at ByStandardCalc.
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(ws.Work[r].CalcState, tolvane::Calculated::ByStandardCalc) << r;
}

}  // namespace
}  // namespace tolvane
