/*
 * Lays out the Results window's distribution picture in results:: twips. Bars are scaled to the
 * tallest one, the average and limit markers are placed along Span between the record's Minimum
 * and Maximum, and the texts are formatted with DisplayPrecision. MakeWorksheetPicture decides
 * which parts show, and RecordDistribution supplies the bar values.
 */
#include "windows/ResultsPicture.h"

#include <algorithm>
#include <cmath>

#include "stats/RecordDistribution.h"
#include "windows/WorksheetPicture.h"
#include "workspace/FormatValue.h"
#include "workspace/RecordNames.h"
#include "workspace/Workspace.h"

namespace tolvane {

namespace {

int Round(double x) {
    // Clamping to ±1e9 keeps lround's result within int range for huge or infinite x.
    return static_cast<int>(std::lround(std::clamp(x, -1e9, 1e9)));
}

void PlaceBars(const DistributionBarsResult& bars, ResultsPicture& out) {
    for (int j = 0; j < DistributionBarCount; ++j) {
        double h = results::TallestBar * bars.Bars[static_cast<size_t>(j)] / bars.Tallest;
        // A bar whose ratio is not finite, as with Tallest 0, gets LowestBar. Every other bar is
        // kept between LowestBar and TallestBar, so a bar half the tallest stands TallestBar / 2
        // high.
        int height = std::isfinite(h) ? std::max(results::LowestBar, Round(h)) : results::LowestBar;
        height = std::min(height, results::TallestBar);
        out.Bars[static_cast<size_t>(j)] = {results::FirstBarLeft + j * results::BarPitch,
                                            results::BaseLine - height, results::BarWidth, height};
    }
}

void PlaceLimits(const Workspace& ws, const WorksheetRecord& r, const WorksheetPicture& w,
                 ResultsPicture& out) {
    // Twips per result unit. A limit's offset from Minimum, or from Maximum for the Max limit, is
    // scaled by this value.
    const double perUnit = results::Span / (r.Maximum - r.Minimum);
    if (w.MinLimit.Shown) {
        out.MinLimit.Shown = true;
        out.MinLimit.Marker =
            ResultsMarkerAt(results::FirstBarLeft + (r.MinLimit - r.Minimum) * perUnit);
        out.MinLimit.Value = FormatNumber(r.MinLimit, ws.DisplayPrecision);
    }
    if (w.MaxLimit.Shown) {
        out.MaxLimit.Shown = true;
        out.MaxLimit.Marker =
            ResultsMarkerAt(results::LastBarRight - (r.Maximum - r.MaxLimit) * perUnit);
        out.MaxLimit.Value = FormatNumber(r.MaxLimit, ws.DisplayPrecision);
    }
}

}  // namespace

TwipsRect ResultsMarkerAt(double x) {
    const double lo = results::FirstBarLeft - results::BarWidth / 2.0;
    const double hi = results::LastBarRight + results::BarWidth / 2.0;
    // An infinite x goes to the nearer end, and NaN fails x > 0 and goes to lo. Positions stay
    // within half a bar width beyond the outer bars.
    if (!std::isfinite(x)) x = x > 0 ? hi : lo;
    const int centre = Round(std::clamp(x, lo, hi));
    return {centre - results::MarkerWidth / 2, results::MarkerTop, results::MarkerWidth,
            results::BaseLine - results::MarkerTop};
}

ResultsPicture MakeResultsPicture(Workspace& ws, Ui& ui, int rec) {
    ResultsPicture out;
    if (rec < 1 || rec > ws.Work.Rows()) return out;
    // The texts, limits and status the Worksheet's picture shows; the bars again at this size.
    const WorksheetPicture w = MakeWorksheetPicture(ws, ui, rec);
    const RecordPicture pic = RecordDistribution(ws, rec);
    const WorksheetRecord& r = ws.Work[rec];
    const double precision = ws.DisplayPrecision;
    out.MinValue = FormatNumber(r.Minimum, precision);
    out.AverageValue = FormatNumber(r.Average, precision);
    out.MaxValue = FormatNumber(r.Maximum, precision);
    out.Status = w.Status;
    if (w.BarsShown && pic.Drawn) {
        out.BarsShown = true;
        PlaceBars(pic.Bars, out);
        // The average sits at its fraction of the range along Span: Average 3 with Minimum 2 and
        // Maximum 6 lies a quarter of Span right of FirstBarLeft.
        const double x = results::FirstBarLeft +
                         (r.Average - r.Minimum) / (r.Maximum - r.Minimum) * results::Span;
        out.AverageX = Round(std::clamp<double>(x, results::FirstBarLeft, results::LastBarRight));
        PlaceLimits(ws, r, w, out);
        if (pic.Bars.StdDev != 0) out.StdDev = FormatNumber(pic.Bars.StdDev, precision);
        out.Title = std::string(TrimmedName(r.Name));
        // When the bars show and the Worksheet's text would stand over them, the message is a
        // fixed approximation note naming the record.
        if (w.TextShown && w.TextOverBars)
            out.Message = "\n\n\nAPPROXIMATION                   \n" + r.Name +
                          " Contains Dynamic Variables                   ";
    } else if (w.TextShown) {
        out.Message = w.Text;
        out.MessageOpaque = true;
        out.MessageAlert = w.TextAlert;
    }
    // Typical is shown only when it is nonzero and the result has a range.
    out.TypicalShown = r.Typical != 0 && r.Maximum != r.Minimum;
    if (out.TypicalShown) out.Typical = FormatNumber(r.Typical, precision);
    return out;
}

}  // namespace tolvane
