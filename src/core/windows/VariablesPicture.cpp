/*
 * Fills the Variables window's picture for one library row from VariableDistribution. It converts
 * the distribution's bars to twips with DistributionBarRects, places the mode mark, and copies the
 * scroll positions and the labelled values. An unavailable distribution gives only the message
 * text, the peaking scroll range and the average flag.
 */
#include "windows/VariablesPicture.h"

#include <algorithm>
#include <cmath>

#include "stats/VariableDistribution.h"
#include "windows/BarRects.h"
#include "workspace/FormatValue.h"
#include "workspace/NumberText.h"
#include "workspace/Workspace.h"

namespace tolvane {

namespace {

int ModeMark(const VariableRecord& v, double mode) {
    // Maps the mode linearly from Minimum..Maximum onto the bar span, so a mode halfway between
    // the bounds lands halfway between FirstBarLeft and LastBarRight. Equal bounds make x
    // non-finite, which falls back to the first bar's left edge; other values are clamped to the
    // bars.
    double x = varpicture::FirstBarLeft +
               (mode - v.Minimum) * (varpicture::LastBarRight - varpicture::FirstBarLeft) /
                   (v.Maximum - v.Minimum);
    if (!std::isfinite(x)) x = varpicture::FirstBarLeft;
    return static_cast<int>(
        std::lround(std::clamp<double>(x, varpicture::FirstBarLeft, varpicture::LastBarRight)));
}

}  // namespace

VariablesPicture MakeVariablesPicture(Workspace& ws, int row) {
    VariablesPicture out;
    // Rows 1 through one past the last record are accepted; any other row returns an empty picture
    // with Row 0.
    if (row < 1 || row > ws.Var.Rows() + 1) return out;
    out.Row = row;
    VariablePicture pic = VariableDistribution(ws, row);
    const VariableRecord& v = ws.Var[row];
    const double precision = ws.DisplayPrecision;
    out.PeakingScrollMax = pic.PeakingScrollMax;
    out.AverageShown = pic.AverageShown;
    // A range that cannot be drawn has no average of its own: the label stays without a value
    // rather than keep the one of the variable shown before.
    out.AverageText = "Average =";
    if (!pic.Available) {
        // The constant text takes precedence over the not-available text, and the bars stay
        // hidden.
        out.Text = pic.ConstantText.empty() ? pic.NotAvailableText : pic.ConstantText;
        return out;
    }
    out.BarsShown = true;
    out.FrameCaption = "Data for Variable " + (v.Name.empty() ? NumberText(row) : v.Name);
    out.Name = v.Name;
    out.Bars = DistributionBarRects(
        pic.Bars, {varpicture::FirstBarLeft, varpicture::BarWidth, varpicture::BaseLine,
                   varpicture::TallestBar, varpicture::LowestBar});
    out.ModeX = ModeMark(v, pic.Mode);
    out.PeakingScroll = pic.PeakingScroll;
    out.SkewScroll = pic.SkewScroll;
    out.MinText = "Min = " + FormatNumber(v.Minimum, precision);
    out.MaxText = "Max = " + FormatNumber(v.Maximum, precision);
    // The Average label shows the distribution's Mode value.
    out.AverageText = "Average = " + FormatNumber(pic.Mode, precision);
    out.StdDevText = "Std Dev = " + FormatNumber(pic.Bars.StdDev, precision);
    out.SkewText = "Skew = " + FormatNumber(v.Skew, precision);
    out.PeakingText = "Peaking = " + FormatNumber(v.Peaking, precision);
    return out;
}

}  // namespace tolvane
