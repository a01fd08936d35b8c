/*
 * Fills in a record's result distribution after its search. Peaking and a skew-shifted Average
 * come from the variables' sensitivities. Then, only for a result partly across a limit, the
 * outside probability is worked out from the values just written. Overflows and non-finite values
 * fall back to neutral numbers.
 */
#include "stats/ResultStatistics.h"

#include <algorithm>
#include <cmath>

#include "stats/DistributionModel.h"
#include "workspace/Workspace.h"

namespace tolvane {

namespace {

// Flags an overflowing or NaN power instead of returning it as a failure; the caller then makes
// the whole probability 0.
double PowerOrFault(double base, double exponent, bool& fault) {
    double r = std::pow(base, exponent);
    if (!std::isfinite(r)) fault = true;
    return r;
}

bool IsVaryingUsed(const Workspace& ws, int v) {
    const auto& used = ws.Calc.VarUsed;
    if (v < 0 || static_cast<size_t>(v) >= used.size() || used[static_cast<size_t>(v)] != 1)
        return false;
    return ws.Var[v].Minimum != ws.Var[v].Maximum;
}

double RawAt(const std::vector<double>& raw, int v) {
    return static_cast<size_t>(v) < raw.size() ? raw[static_cast<size_t>(v)] : 0.0;
}

}  // namespace

double OutsideProbability(Workspace& ws, int rec) {
    const WorksheetRecord& r = ws.Work[rec];
    double lo = r.Minimum, hi = r.Maximum, m = r.Average, p = r.ResultPeaking;
    double minLimit = r.MinLimit <= ws.NoLowLimit ? lo : r.MinLimit;
    double maxLimit = r.MaxLimit >= ws.NoHighLimit ? hi : r.MaxLimit;

    double result = 0;
    // The mode must lie strictly inside the range: on an end the sides divide by zero, and
    // beyond an end (an average pulled out by a failed evaluation's 0) the powers turn over.
    bool fault = !(m > lo && m < hi);
    if (!fault) {
        // k weighs the two sides: lo 0, m 5, hi 10 give k 1, so the two tails' exponents p·k and
        // p/k are equal.
        double k = (hi - m) / (m - lo);
        double upper = 0;
        // Upper tail: p 2, k 1 and maxLimit 7.5 give t 0.5 and upper 0.25. A limit at or past hi
        // gives 0, and a limit below the mode counts 2 minus the part below it.
        double t = (hi - maxLimit) / (hi - m);
        if (t > 0 && t <= 1) {
            upper = PowerOrFault(t, p * k, fault);
        } else if (t > 1) {
            double s = std::max(0.0, (maxLimit - lo) / (m - lo));
            upper = 2 - PowerOrFault(s, p / k, fault);
        }
        double lower = 0;
        double u = (minLimit - lo) / (m - lo);
        if (u > 0 && u <= 1) {
            lower = PowerOrFault(u, p / k, fault);
        } else if (u > 1) {
            double v = std::max(0.0, (hi - minLimit) / (hi - m));
            lower = 2 - PowerOrFault(v, p * k, fault);
        }
        // Tails are kept doubled, so halving gives the probability: 0.25 above and 0 below give
        // 0.125. The cap of 1 covers limits that cross each other.
        result = std::min(1.0, 0.5 * (upper + lower));
        if (fault || !(result >= 0)) result = 0;
    }
    ws.LastProbability = result;
    return result;
}

double SensTotal(const Workspace& ws, const std::vector<double>& rawSensitivity,
                 double resultRange) {
    if (resultRange == 0) return 1;
    double total = 0;
    for (int v = 1; v <= ws.Var.Rows(); ++v)
        if (IsVaryingUsed(ws, v)) total += std::fabs(RawAt(rawSensitivity, v) / resultRange);
    // A non-finite sum also falls back to 1.
    return total == 0 || !std::isfinite(total) ? 1 : total;
}

double ResultStatistics(Workspace& ws, int rec, const std::vector<double>& rawSensitivity,
                        bool hasVariables) {
    WorksheetRecord& r = ws.Work[rec];
    double range = r.Maximum - r.Minimum;
    double total = SensTotal(ws, rawSensitivity, range);

    if (range != 0 && ws.CancelWord == Cancel::None) {
        // A result driven by one variable inherits its peaking; equal shares flatten it.
        double sum = 0, e = 0;
        for (int v = 1; v <= ws.Var.Rows(); ++v) {
            if (!IsVaryingUsed(ws, v)) continue;
            double d = std::fabs(RawAt(rawSensitivity, v) / range);
            sum += d;
            e = std::max(e, d / ws.Var[v].Peaking);
        }
        if (e == 0 || !std::isfinite(e)) e = 1;
        // One variable with share 1 and peaking 3 gives 1 / (1/3) = 3; two variables with share
        // 0.5 and peaking 2 give 1 / 0.25 = 4.
        double peaking = sum / e;
        r.ResultPeaking = std::isfinite(peaking) ? std::max(1.0, peaking) : 1.0;

        double c = 0.5;
        for (int v = 1; v <= ws.Var.Rows(); ++v) {
            if (!IsVaryingUsed(ws, v)) continue;
            c += (WorkingSkew(ws.Var[v].Skew) - 0.5) * RawAt(rawSensitivity, v) / (total * range);
        }
        // A c above 0.5 moves Average towards Maximum by 2c − 1 of the gap, so c 0.75 moves it
        // halfway.
        if (c < 0.5)
            r.Average -= (1 - 2 * c) * (r.Average - r.Minimum);
        else if (c > 0.5)
            r.Average += (2 * c - 1) * (r.Maximum - r.Average);
    }

    bool noLimits = r.MinLimit <= ws.NoLowLimit && r.MaxLimit >= ws.NoHighLimit;
    bool inside = r.Maximum <= r.MaxLimit && r.Minimum >= r.MinLimit;
    bool wholeOutside = r.Maximum < r.MinLimit || r.Minimum > r.MaxLimit;
    // Other results keep whatever OutsideProb they already had; this function does not write it
    // for them.
    if (!(inside || noLimits || !hasVariables || wholeOutside || range == 0))
        r.OutsideProb = OutsideProbability(ws, rec);
    return total;
}

}  // namespace tolvane
