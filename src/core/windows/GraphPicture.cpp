/*
 * Turns one parsed graph entry into drawing instructions without drawing anything. Frame maps
 * record values to y positions, growing downward. Bands shades what lies beyond the record's
 * limits. Grids adds value and variable grid lines with their scale captions. SampleXs and
 * SampleValues place the samples that each curve's results belong to. GraphPointText maps a
 * pointer position back to the sample under it.
 */
#include "windows/GraphPicture.h"

#include <algorithm>
#include <cmath>

#include "stats/GraphText.h"
#include "windows/AxisDivisions.h"
#include "windows/LogGrid.h"
#include "workspace/FormatValue.h"

namespace tolvane {

namespace {

constexpr Rgb Green{0, 255, 0};
constexpr Rgb Yellow{255, 255, 0};
constexpr Rgb Red{255, 0, 0};

int Round(double x) {
    // The clamp keeps the rounding within int for huge or infinite values.
    return static_cast<int>(std::lround(std::clamp(x, -1e9, 1e9)));
}

struct Frame {
    int x0 = 0, xr = graph::PlotWidth, yt = 0, yb = graph::PlotHeight - graph::BottomMargin;
    double recMin = 0, sy = 0;

    int Y(double value) const {
        // Results at or beyond ±NoData are pinned to the top or bottom edge.
        if (value >= graph::NoData) return yt;
        if (value <= -graph::NoData) return yb;
        // For example, RecMin 10 and RecMax 20 give sy as a tenth of the plot height per unit, so
        // a value of 15 lands at mid-height.
        return Round(std::clamp(yb - (value - recMin) * sy, double(yt), double(yb)));
    }
};

void Bands(const GraphEntry& e, const GraphSetting& s, const Frame& f, GraphPicture& out) {
    // The low band runs from the MinLimit line down to yb, only when that line lies above the
    // bottom. It is inset by one on each side.
    if (s.MinLimit) {
        double y = f.yb - (*s.MinLimit - e.RecMin) * f.sy;
        if (y < f.yb) {
            int top = Round(std::clamp(y, double(f.yt), double(f.yb)));
            out.LowBand = TwipsRect{f.x0 + 1, top, f.xr - f.x0 - 2, f.yb + 1 - top};
        }
    }
    if (s.MaxLimit) {
        // The high band runs from the top down to the MaxLimit line, only when MaxLimit is below
        // RecMax.
        double y = f.yt + (e.RecMax - *s.MaxLimit) * f.sy;
        if (y > f.yt) {
            int bottom = Round(std::clamp(y, double(f.yt), double(f.yb)));
            out.HighBand = TwipsRect{f.x0 + 1, f.yt - 1, f.xr - f.x0 - 2, bottom - f.yt + 1};
        }
    }
}

void Grids(const GraphEntry& e, const GraphSetting& s, const Frame& f, GraphPicture& out) {
    // The value axis is divided over 0..height and then flipped, because positions here grow
    // downward.
    AxisDivisions values = DivideAxis(e.RecMin, e.RecMax, 0, f.yb - f.yt, true);
    for (GridLine line : values.Lines) out.ValueLines.push_back({f.yb - line.Pos, line.Kind});
    out.VertScale =
        "Vertical Scale = " + FormatNumber(values.Step, s.Precision) + " per major division";
    // Scale "0" gets linear divisions and "1" a log grid. Any other Scale gets no variable lines
    // and no horizontal caption.
    if (e.Scale == "0") {
        AxisDivisions variable = DivideAxis(e.VarMin, e.VarMax, f.x0, f.xr, false);
        out.VariableLines = std::move(variable.Lines);
        out.HorScale = "Horizontal Scale = " + FormatNumber(variable.Step, s.Precision) +
                       " per major division";
    } else if (e.Scale == "1") {
        out.VariableLines = LogGrid(e.VarMin, e.VarMax, f.x0, f.xr);
        out.HorScale = "Horizontal Scale = Log";
    }
}

std::vector<int> SampleXs(const GraphEntry& e, const GraphSetting& s, const Frame& f, size_t n) {
    std::vector<int> xs(n, f.x0);
    // Log spacing needs VarMin > 0 and an increasing range. Otherwise the spacing is linear even
    // for Scale "1".
    const bool logarithmic = e.Scale == "1" && e.VarMin > 0 && e.VarMax > e.VarMin;
    const double decades = logarithmic ? std::log10(e.VarMax) - std::log10(e.VarMin) : 0;
    const int perDecade = s.SamplesPerDecade >= 2
                              ? s.SamplesPerDecade
                              : SamplesPerDecadeFor(static_cast<int>(n), e.VarMin, e.VarMax);
    for (size_t k = 1; k < n; ++k) {
        if (logarithmic) {
            // Sample k lies at VarMin·10^(k/(perDecade−1)), capped at VarMax. For example, with
            // perDecade 11, sample 10 is one decade up.
            double v = e.VarMin * std::pow(10.0, double(k) / (perDecade - 1));
            v = std::min(v, e.VarMax);
            xs[k] = Round(f.x0 + (f.xr - f.x0) / decades * (std::log10(v) - std::log10(e.VarMin)));
        } else {
            // For example, n = 5 over 0..1000 gives 250, 500, 750 and 1000; xs[0] stays x0.
            xs[k] = Round(f.x0 + double(k) * (f.xr - f.x0) / double(n - 1));
        }
    }
    return xs;
}

GraphCurve Curve(Rgb colour, const std::vector<double>& values, const std::vector<int>& xs,
                 const Frame& f) {
    GraphCurve c{colour, {}, {}};
    // A curve is as long as the shorter of xs and values. Results keep the raw values for point
    // lookup.
    for (size_t k = 0; k < xs.size() && k < values.size(); ++k) {
        c.Points.push_back({xs[k], f.Y(values[k])});
        c.Results.push_back(values[k]);
    }
    return c;
}

// The variable's sample values, the last one its Maximum exactly.
std::vector<double> SampleValues(const GraphEntry& e, const GraphSetting& s, size_t n) {
    std::vector<double> values(n, e.VarMin);
    const bool logarithmic = e.Scale == "1" && e.VarMin > 0 && e.VarMax > e.VarMin;
    const int perDecade = s.SamplesPerDecade >= 2
                              ? s.SamplesPerDecade
                              : SamplesPerDecadeFor(static_cast<int>(n), e.VarMin, e.VarMax);
    for (size_t k = 1; k < n; ++k) {
        values[k] = logarithmic
                        ? std::min(e.VarMax, e.VarMin * std::pow(10.0, double(k) / (perDecade - 1)))
                        : e.VarMin + double(k) * (e.VarMax - e.VarMin) / double(n - 1);
    }
    // The last sample is set so that it is exactly VarMax, despite any rounding in the step sums.
    if (n > 1) values[n - 1] = e.VarMax;
    return values;
}

}  // namespace

// For example, n = 21 over 1..100 spans 2 decades, so perDecade = 1 + 20/2 = 11, and sample 20
// reaches 10^(20/10) = 100. An unusable range gives 2; the result is capped at 100000.
int SamplesPerDecadeFor(int n, double lo, double hi) {
    if (!(lo > 0) || !(hi > lo) || n < 2) return 2;
    const double decades = std::log10(hi) - std::log10(lo);
    const double perDecade = 1 + (n - 1) / decades;
    if (!std::isfinite(perDecade) || perDecade < 2) return 2;
    return static_cast<int>(std::min(std::lround(perDecade), 100000L));
}

GraphPicture MakeGraphPicture(const GraphEntry& e, const GraphSetting& s) {
    GraphPicture out;
    out.VarName = e.VarName;
    out.RecName = e.RecName;
    // A flat, NaN or infinite record range leaves only the names filled, with Drawn false.
    if (!(e.RecMax != e.RecMin) || !std::isfinite(e.RecMax - e.RecMin)) return out;
    out.Drawn = true;
    out.VertMin = FormatNumber(e.RecMin, s.Precision);
    out.VertMax = FormatNumber(e.RecMax, s.Precision);
    out.HorMin = FormatNumber(e.VarMin, s.Precision);
    out.HorMax = FormatNumber(e.VarMax, s.Precision);
    Frame f;
    f.recMin = e.RecMin;
    f.sy = (f.yb - f.yt) / (e.RecMax - e.RecMin);
    Bands(e, s, f, out);
    Grids(e, s, f, out);
    // The sample count comes from Low's length; Mid and High curves are cut to it.
    const size_t n = e.Low.size();
    const std::vector<int> xs = SampleXs(e, s, f, n);
    out.Samples = SampleValues(e, s, n);
    out.Precision = s.Precision;
    // A lone graph gets one yellow High curve. Otherwise the curves are green Low, yellow Mid and
    // red High.
    if (s.OnlyGraph) {
        out.Curves.push_back(Curve(Yellow, e.High, xs, f));
    } else {
        out.Curves.push_back(Curve(Green, e.Low, xs, f));
        out.Curves.push_back(Curve(Yellow, e.Mid, xs, f));
        out.Curves.push_back(Curve(Red, e.High, xs, f));
    }
    return out;
}

std::string GraphPointText(const GraphPicture& g, int x, int y, int reach) {
    // Curves are searched from the last added backward, so High wins over Mid and Low at a shared
    // point. The first sample within reach on both axes is used, and NoData results are skipped.
    for (auto c = g.Curves.rbegin(); c != g.Curves.rend(); ++c) {
        for (size_t k = 0; k < c->Points.size() && k < c->Results.size(); ++k) {
            const TwipsPoint pt = c->Points[k];
            const double result = c->Results[k];
            if (std::abs(pt.X - x) > reach || std::abs(pt.Y - y) > reach) continue;
            if (!(std::fabs(result) < graph::NoData) || k >= g.Samples.size()) continue;
            return g.VarName + " = " + FormatNumber(g.Samples[k], g.Precision) + "\n" + g.RecName +
                   " = " + FormatNumber(result, g.Precision);
        }
    }
    return {};
}

}  // namespace tolvane
