#include "windows/WorksheetPicture.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "calc/CalcRecord.h"
#include "port/NoWorkspaceEvents.h"
#include "stats/RecordDistribution.h"
#include "windows/BarRects.h"
#include "workspace/FormatValue.h"
#include "workspace/RecordNames.h"
#include "workspace/Workspace.h"

namespace tolvane {

namespace {

int Round(double x) {
    return static_cast<int>(std::lround(x));
}

std::array<TwipsRect, DistributionBarCount> BarRects(const DistributionBarsResult& bars) {
    return DistributionBarRects(bars, {picture::FirstBarLeft, picture::BarWidth, picture::BaseLine,
                                       picture::TallestBar, picture::LowestBar});
}

// The marker's centre is x, kept within half a bar of either end of the bars so that a limit
// far outside the range still shows on its side.
TwipsRect MarkerAt(double x) {
    const double lo = picture::FirstBarLeft - picture::BarWidth / 2.0;
    const double hi = picture::LastBarRight + picture::BarWidth / 2.0;
    if (!std::isfinite(x)) x = x > 0 ? hi : lo;
    int centre = Round(std::clamp(x, lo, hi));
    return {centre - picture::MarkerWidth / 2, picture::MarkerTop, picture::MarkerWidth,
            picture::BaseLine - picture::MarkerTop};
}

void PlaceLimits(Workspace& ws, const WorksheetRecord& r, const RecordPicture& pic,
                 WorksheetPicture& out) {
    const double range = r.Maximum - r.Minimum;
    const double perUnit = picture::Span / range;
    if (pic.MinMarker.Shown) {
        out.MinLimit.Shown = true;
        out.MinLimit.Marker = MarkerAt(picture::FirstBarLeft + (r.MinLimit - r.Minimum) * perUnit);
        out.MinLimit.Value = FormatNumber(r.MinLimit, ws.DisplayPrecision);
        out.MinLimit.Scroll = pic.MinMarker.Scroll;
    }
    if (pic.MaxMarker.Shown) {
        out.MaxLimit.Shown = true;
        out.MaxLimit.Marker = MarkerAt(picture::LastBarRight - (r.Maximum - r.MaxLimit) * perUnit);
        out.MaxLimit.Value = FormatNumber(r.MaxLimit, ws.DisplayPrecision);
        out.MaxLimit.Scroll = pic.MaxMarker.Scroll;
    }
}

void SetTexts(Workspace& ws, const WorksheetRecord& r, const RecordPicture& pic,
              WorksheetPicture& out) {
    const double precision = ws.DisplayPrecision;
    out.MinText = "Min = " + FormatNumber(r.Minimum, precision);
    out.MaxText = "Max = " + FormatNumber(r.Maximum, precision);
    out.AverageText = "Average = " + FormatNumber(r.Average, precision);
    // Only this record's own spread: a picture that could not be worked out shows none rather
    // than the one of the record drawn before it.
    if (pic.Bars.Computed && pic.Bars.StdDev != 0)
        out.StdDevText = "Std Dev = " + FormatNumber(pic.Bars.StdDev, precision);
    out.TypicalShown = r.Typical != 0 && r.Maximum != r.Minimum;
    if (out.TypicalShown) out.TypicalText = "Typical = " + FormatNumber(r.Typical, precision);
}

}  // namespace

bool FormulaHasDynamic(Workspace& ws, Ui& ui, int rec) {
    if (rec < 1 || rec > ws.Work.Rows() || ws.Work[rec].Formula.empty()) return false;
    // The analysis works in the calculation arrays; a picture drawn in the middle of a run must
    // leave the run's arrays as they were.
    CalcArrays kept = ws.Calc;
    Cancel keptCancel = ws.CancelWord;
    // Nor may it mark records Incomplete for a status update that is under way.
    const int keptVar = std::exchange(ws.ChangedVar, 0);
    const int keptPropagation = std::exchange(ws.RecordPropagation, 0);
    NoWorkspaceEvents quiet;
    CalcRun run(ws, ui, quiet);
    ws.Calc.Reset(ws.VarMaxCalc());
    ws.Calc.CalcRec = rec;
    AnalyseFormula(run);
    ws.Calc = std::move(kept);
    ws.CancelWord = keptCancel;
    ws.ChangedVar = keptVar;
    ws.RecordPropagation = keptPropagation;
    return run.Rec.HasDynamic;
}

WorksheetPicture MakeWorksheetPicture(Workspace& ws, Ui& ui, int rec) {
    WorksheetPicture out;
    if (rec < 1 || rec > ws.Work.Rows()) return out;
    const WorksheetRecord& r = ws.Work[rec];
    bool hasDynamic = FormulaHasDynamic(ws, ui, rec);
    std::string name(TrimmedName(r.Name));
    out.FrameCaption = "Analysis Summary for " + (name.empty() ? std::to_string(rec) : name);

    RecordPicture pic = RecordDistribution(ws, rec);
    out.Name = r.Name;
    if (pic.Drawn) {
        out.BarsShown = true;
        out.Bars = BarRects(pic.Bars);
        double x = picture::FirstBarLeft +
                   (r.Average - r.Minimum) * picture::Span / (r.Maximum - r.Minimum);
        out.AverageX = Round(std::clamp<double>(x, picture::FirstBarLeft, picture::LastBarRight));
        PlaceLimits(ws, r, pic, out);
        if (hasDynamic && !IsWorstCaseName(r.Name)) {
            out.TextShown = out.TextOverBars = true;
            out.Text = "\n\nAPPROXIMATION       \n" + r.Name + " Contains Dynamic Variables       ";
        }
    } else {
        out.TextShown = true;
        // The constant's value is not told while a run is still going on.
        if (!pic.ConstantText.empty() && ws.RunBusy == 0) {
            out.Text = pic.ConstantText;
            out.TextAlert = pic.ConstantAlert;
        } else {
            out.Text = pic.NotAvailableText;
        }
    }
    SetTexts(ws, r, pic, out);
    out.Status = ShowStatusLabel(ws, rec);
    return out;
}

}  // namespace tolvane
