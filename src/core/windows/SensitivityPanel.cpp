/*
 * Builds the Results window's sensitivity panel from a record's SensitivityText, a list of fields
 * separated by "@". The first field gives the scan variable's number. From the third field on,
 * groups of five give a variable's name, its percentage in the group's fourth field and its
 * optimum in the fifth. Each bar is centred on the Average's place between the record's Minimum
 * and Maximum. Rows stop at the scan variable, and the scroll range is sized from the row count.
 */
#include "windows/SensitivityPanel.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "stats/GraphText.h"
#include "workspace/FormatValue.h"
#include "workspace/NumberText.h"
#include "workspace/Workspace.h"

namespace tolvane {

namespace {

using namespace sensitivity;

// Text before the first "@" is dropped, and text without any "@" gives no fields. Example:
// "@3@x@a" gives "3", "x" and "a"; two "@" in a row give an empty field.
std::vector<std::string_view> Fields(std::string_view text) {
    std::vector<std::string_view> fields;
    // The text begins with "@": the fields are what follows each "@".
    size_t start = text.find('@');
    if (start == std::string_view::npos) return fields;
    ++start;
    for (;;) {
        size_t at = text.find('@', start);
        if (at == std::string_view::npos) {
            fields.push_back(text.substr(start));
            return fields;
        }
        fields.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::string OptimumText(std::string_view field, double precision) {
    if (field == "Not Applicable" || field == "Obsolete") return std::string(field);
    // The first and last characters are dropped as delimiters. Inner numbers are formatted at the
    // display precision, other text is kept as is, and a field shorter than two characters gives
    // an empty text.
    std::string_view inner = field.size() >= 2 ? field.substr(1, field.size() - 2) : "";
    if (IsNumberText(inner)) return FormatValue(inner, precision);
    return std::string(inner);
}

int RoundHalfEven(double x) {
    // Under the default rounding mode, halves go to the even neighbour: 2.5 gives 2 and 3.5 gives
    // 4.
    return static_cast<int>(std::nearbyint(x));
}

// The name the scan variable had when the record was calculated.
std::string ScanName(const Workspace& ws, const WorksheetRecord& r, double s) {
    // Zero, negative numbers and NaN give no scan name.
    if (!(s >= 1)) return {};
    for (const GraphEntry& e : ParseGraphText(r.GraphText))
        if (e.VarNum == s && !e.VarName.empty()) return e.VarName;
    // The library is used only for a whole number within its rows.
    if (s > ws.Var.Rows() || s != std::floor(s)) return {};
    return ws.Var[static_cast<int>(s)].Name;
}

}  // namespace

TwipsRect SensitivityBarRect(double percent, int averageX, int row) {
    // The width is the percentage of the area: 50 gives 1897.5, which lround makes 1898. A
    // non-finite width becomes 0, and the cap keeps the int conversion in range.
    double w = AreaWidth * std::fabs(percent) / 100;
    if (!std::isfinite(w)) w = 0;
    w = std::min(w, 1e6);
    int width = static_cast<int>(std::lround(w));
    int left = averageX - width / 2;
    // Example: averageX 2000 with width 1000 gives left 1500, which is raised to 1980; the right
    // check then passes, since 2980 is within AreaRight.
    if (left < AreaLeft) left = AreaLeft;
    if (left + width > AreaRight) left = AreaRight - width;
    return {left, FirstBarTop + row * RowHeight, width, RowHeight};
}

SensitivityPanel MakeSensitivityPanel(const Workspace& ws, int rec) {
    SensitivityPanel panel;
    if (rec < 1 || rec > ws.Work.Rows()) return panel;
    const WorksheetRecord& r = ws.Work[rec];
    const double range = r.Maximum - r.Minimum;
    // An out-of-range record, missing text, or a zero or non-finite range leaves Shown false with
    // no rows.
    if (r.SensitivityText.empty() || range == 0 || !std::isfinite(range)) return panel;
    panel.Shown = true;
    // The Average placed within the area: an Average halfway between the bounds gives 1980 +
    // 1897.5, which rounds to 3878. The value is clamped before rounding, and a non-finite one
    // falls back to AreaLeft.
    double a = AreaLeft + AreaWidth * (r.Average - r.Minimum) / range;
    const int averageX =
        std::isfinite(a) ? static_cast<int>(std::lround(std::clamp(a, -1e6, 1e6))) : AreaLeft;

    std::vector<std::string_view> f = Fields(r.SensitivityText);
    const double s = f.empty() ? 0 : NumberValue(f[0]);
    const std::string scan = ScanName(ws, r, s);
    // Only complete groups of five are read; a trailing partial group is ignored.
    for (size_t i = 2; i + 4 < f.size(); i += 5) {
        // The scan variable's row and every row after it are left out.
        if (!scan.empty() && f[i] == scan) break;
        const int row = static_cast<int>(panel.Rows.size());
        SensitivityBar bar;
        bar.Name = std::string(f[i]);
        const double p = NumberValue(f[i + 3]);
        bar.Percent = FormatValue(f[i + 3], ws.DisplayPrecision) + " %";
        bar.Bar = SensitivityBarRect(p, averageX, row);
        bar.Negative = p < 0;
        bar.Optimum = OptimumText(f[i + 4], ws.DisplayPrecision);
        panel.Rows.push_back(std::move(bar));
    }
    const int rows = static_cast<int>(panel.Rows.size());
    panel.AverageMark = {averageX - AverageMarkWidth / 2, FirstBarTop, AverageMarkWidth,
                         rows * RowHeight};
    // Space is allowed for five rows beyond the last: 3 rows give 8·225/50 = 36 steps, and a
    // Height of 1800.
    panel.ScrollMax = RoundHalfEven((rows + 5) * RowHeight / static_cast<double>(ScrollStep));
    panel.Height = panel.ScrollMax * ScrollStep;
    if (!scan.empty()) panel.ScanLabel = "Scan Variable = " + scan;
    return panel;
}

}  // namespace tolvane
