/*
 * Evaluates the two-sided power-law model. DistributionCdf gives the cumulative probability.
 * DistributionBars samples it at 105 points, turns each interval's probability into a height
 * scaled to its side's share of the range, averages groups of five into 21 bars, and sums a
 * variance about the mode.
 */
#include "stats/DistributionModel.h"

#include <cmath>

namespace tolvane {

double DistributionCdf(double x, double lo, double hi, double m, double p) {
    if (x <= lo) return 0;
    if (x >= hi) return 1;
    // k is the ratio of the two side widths, and the exponent is p/k left of the mode and p·k
    // right of it. For example, with lo 0, m 1, hi 3 and p 2, k is 2, so x 0.5 gives 0.5·0.5¹ =
    // 0.25, and both sides give 0.5 at x = m.
    double k = (hi - m) / (m - lo);
    double f;
    if (x <= m)
        f = 0.5 * std::pow((x - lo) / (m - lo), p / k);
    else
        f = 1 - 0.5 * std::pow((hi - x) / (hi - m), p * k);
    return f > 1 ? 1 : f;
}

DistributionBarsResult DistributionBars(double lo, double hi, double m, double p) {
    DistributionBarsResult out;
    // Written as a negation so that NaN bounds also return an empty result.
    if (!(m > lo && m < hi)) return out;
    double range = hi - lo;
    double a = (m - lo) / range;
    double b = (hi - m) / range;
    // a and b are the fractions of the range on each side of the mode; dividing an interval's mass
    // by its side's fraction gives the bar height.
    if (!(a > 0) || !(b > 0)) return out;

    std::array<double, DistributionIntervals + 1> value{};
    double variance = 0;
    double prevF = 0;
    for (int i = 1; i <= DistributionIntervals; ++i) {
        double x = lo + i * range / DistributionIntervals;
        double f = DistributionCdf(x, lo, hi, m, p);
        double mass = f - prevF;
        // Each interval is taken at its upper end.
        variance += (x - m) * (x - m) * mass;
        if (f <= 0.5)
            value[i] = mass / a;
        else if (prevF < 0.5)  // the interval holds the mode
            value[i] = (f - 0.5) / b + (0.5 - prevF) / a;
        else
            value[i] = mass / b;
        prevF = f;
    }
    double tallest = 0;
    for (int j = 0; j < DistributionBarCount; ++j) {
        double sum = 0;
        // Bar j averages values 5j+1 to 5j+5, so the 21 bars cover all 105 intervals and value[0]
        // is never read.
        for (int i = 5 * j + 1; i <= 5 * j + 5; ++i) sum += value[i];
        out.Bars[j] = sum / 5;
        if (out.Bars[j] > tallest) tallest = out.Bars[j];
    }
    double sd = std::sqrt(variance);
    // A NaN or infinite result leaves Computed false, and the caller keeps its old standard
    // deviation.
    if (!std::isfinite(sd) || !std::isfinite(tallest)) return out;
    out.Tallest = tallest;
    out.StdDev = sd;
    out.Computed = true;
    return out;
}

}  // namespace tolvane
