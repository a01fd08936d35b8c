/*
 * Turns the extreme results gathered per variable during a search into raw sensitivities, then
 * into sorted rows with percentage shares and optimum values, and then into the record's
 * @-separated SensitivityText. RawSensitivities must come first, since SensitivityRows sorts by
 * its output and divides with it. OptimumObsolete later rewrites the optimum fields in place.
 */
#include "stats/Sensitivities.h"

#include <algorithm>
#include <cmath>

#include "stats/SensitivityExtremes.h"
#include "workspace/FormatValue.h"
#include "workspace/NumberText.h"
#include "workspace/RecordNames.h"
#include "workspace/Workspace.h"

namespace tolvane {

namespace {

bool IsUsed(const Workspace& ws, int v) {
    auto i = static_cast<size_t>(v);
    return i < ws.Calc.VarUsed.size() && ws.Calc.VarUsed[i] == 1;
}

double At(const std::vector<double>& xs, int v) {
    auto i = static_cast<size_t>(v);
    return i < xs.size() ? xs[i] : 0.0;
}

}  // namespace

std::vector<double> RawSensitivities(const Workspace& ws, const SensitivityExtremes& extremes,
                                     int scanVar) {
    // Indexed by variable record number like the extremes tables; every skipped variable keeps 0.
    std::vector<double> raw(static_cast<size_t>(ws.Var.Rows()) + 2, 0.0);
    for (int v = 1; v <= ws.Var.Rows(); ++v) {
        if (v == scanVar || !IsUsed(ws, v)) continue;
        if (ws.Var[v].Minimum == ws.Var[v].Maximum) continue;
        // One end never seen would leave the untouched start values in the sum and give the
        // other end's mid-range as the sensitivity.
        if (!extremes.SeenAtMin(v) || !extremes.SeenAtMax(v)) continue;
        double atMax = At(extremes.HighAtMax, v) + At(extremes.LowAtMax, v);
        double atMin = At(extremes.HighAtMin, v) + At(extremes.LowAtMin, v);
        // The sums are twice the mid-ranges, so this is their difference: highs and lows of 12 and
        // 8 at the maximum and 6 and 4 at the minimum give 10 − 5 = 5.
        raw[static_cast<size_t>(v)] = 0.5 * (atMax - atMin);
    }
    return raw;
}

std::vector<SensitivityRow> SensitivityRows(const Workspace& ws, int rec,
                                            const SensitivityExtremes& extremes,
                                            const std::vector<double>& raw, double sensTotal) {
    const WorksheetRecord& r = ws.Work[rec];
    bool minMaxRecord = IsWorstCaseName(r.Name);
    double range = r.Maximum - r.Minimum;
    // An optimum is only worked out with both limits set, since target is their midpoint.
    bool bothLimits = r.MinLimit > ws.NoLowLimit && r.MaxLimit < ws.NoHighLimit;
    double target = 0.5 * (r.MinLimit + r.MaxLimit);

    std::vector<SensitivityRow> rows;
    for (int v = 1; v <= ws.Var.Rows(); ++v) {
        const VariableRecord& var = ws.Var[v];
        if (!IsUsed(ws, v) || var.Minimum == var.Maximum) continue;
        // Records whose name marks them as worst-case records leave out variables of type Dyn.
        if (minMaxRecord && var.Type == "Dyn") continue;
        SensitivityRow row;
        row.Var = v;
        row.Name = var.Name;
        row.MidAtMin = 0.5 * (At(extremes.HighAtMin, v) + At(extremes.LowAtMin, v));
        row.MidAtMax = 0.5 * (At(extremes.HighAtMax, v) + At(extremes.LowAtMax, v));
        double s = At(raw, v);
        // A constant result has no share to hand out.
        row.Percent = range == 0 ? 0 : 100 * s / (range * sensTotal);
        // For example, raw 5, range 20 and sensTotal 0.5 give 100·5/10 = 50.
        if (!std::isfinite(row.Percent)) row.Percent = 0;
        if (s != 0 && range != 0 && bothLimits) {
            double c = 0.5 * (var.Minimum + var.Maximum);
            double w = var.Maximum - var.Minimum;
            double share = s / (sensTotal * range);
            // The variable is moved off its centre by the result shift it would need. Centre 5,
            // width 10, share 0.5, result range 4 and a target 1 above Typical give 5 + 10·1/2 =
            // 10.
            double optimum = c + w * (target - r.Typical) / (share * range);
            // With Scale 1 an optimum at or below zero does not apply.
            bool logBelowZero = var.Scale == 1 && optimum <= 0;
            row.OptimumApplies = std::isfinite(optimum) && !logBelowZero;
            if (row.OptimumApplies) row.Optimum = optimum;
        }
        rows.push_back(row);
    }
    // stable_sort keeps record order among equal magnitudes, which the documented text order
    // relies on.
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const SensitivityRow& a, const SensitivityRow& b) {
                         return std::fabs(At(raw, a.Var)) > std::fabs(At(raw, b.Var));
                     });
    return rows;
}

std::string SensitivityTextOf(Workspace& ws, int scanVar, const std::vector<SensitivityRow>& rows) {
    // Without rows nothing is written, so the record gets an empty text rather than a bare header.
    if (rows.empty()) return {};
    const double precision = ws.DisplayPrecision;
    std::string text = "@" + NumberText(scanVar) + "@" + NumberText(ws.Var.Count());
    for (const SensitivityRow& row : rows) {
        text += "@" + row.Name;
        text += "@" + FormatNumber(row.MidAtMin, precision);
        text += "@" + FormatNumber(row.MidAtMax, precision);
        text += "@" + FormatNumber(row.Percent, precision);
        text += "@#";
        text += row.OptimumApplies ? FormatNumber(row.Optimum, precision) : "Not Applicable";
        text += "#";
    }
    return text + "@";
}

std::vector<SensitivityRow> BuildSensitivityText(Workspace& ws, int rec,
                                                 const SensitivityExtremes& extremes,
                                                 const std::vector<double>& raw, double sensTotal,
                                                 int scanVar) {
    ws.Work[rec].SensitivityText.clear();
    std::vector<SensitivityRow> rows = SensitivityRows(ws, rec, extremes, raw, sensTotal);
    ws.Work[rec].SensitivityText = SensitivityTextOf(ws, scanVar, rows);
    return rows;
}

void OptimumObsolete(std::string& text) {
    if (text.find("Obsolete") != std::string::npos) return;
    size_t end = text.size();
    // Walks the #…# pairs from the end, so a replacement that changes the length never moves a
    // pair still to be visited. In "…@#1.5#@" the last pair becomes "#Obsolete#", while "#Not
    // Applicable#" loses its marks. A # at position 0, or one without a partner, stops the walk.
    while (end > 0) {
        size_t p = text.rfind('#', end - 1);
        if (p == std::string::npos || p == 0) return;
        size_t q = text.rfind('#', p - 1);
        if (q == std::string::npos) return;
        std::string_view field(text.data() + q + 1, p - q - 1);
        text.replace(q, p - q + 1, field == "Not Applicable" ? "Not Applicable" : "#Obsolete#");
        end = q;
    }
}

void OptimumObsolete(Workspace& ws, int row) {
    OptimumObsolete(ws.Work[row].SensitivityText);
}

}  // namespace tolvane
