#include "windows/AxisDivisions.h"

#include <cmath>

#include "workspace/NumberText.h"

namespace tolvane {

namespace {

// |a| times 10^k with one rounding, so that 1E-12 is brought to 1 and not to 0.9999999999999999.
double Shifted(double a, int k) {
    return k >= 0 ? a * std::pow(10.0, k) : a / std::pow(10.0, -k);
}

// Brings lo into 1..10 by powers of ten (by its size when the range straddles zero) and
// returns it with the sign it needs; the range keeps its ratio hi / lo. A negative lo from -1
// upwards turns positive on the way.
double NormalisedLow(double lo0, double hi) {
    const bool straddles = lo0 < 0 && hi > 0;
    const double size = std::fabs(lo0);
    double sign = lo0 < 0 && !straddles ? -1 : 1;
    int k = 0;
    double lo = sign * size;
    for (int i = 0; lo < 1 && i < GridStepLimit; ++i) {
        if (lo < -1) {
            --k;
        } else if (lo < 0) {
            sign = -sign;
            ++k;
        }
        lo = sign * Shifted(size, k);
        if (lo > 0) lo = Shifted(size, ++k);
    }
    for (int i = 0; lo > 10 && i < GridStepLimit; ++i) lo = Shifted(size, --k);
    return straddles ? -lo : lo;
}

// A power of ten giving between 1 and 20 divisions over lo..hi.
double DivisionStep(double lo, double hi) {
    double c = std::fabs(std::floor(hi + 1) - std::floor(lo));
    double d = 1;
    for (int i = 0; std::fabs(hi - lo) / d < 1 && c < 100 && i < GridStepLimit; ++i) {
        c *= 10;
        d /= 10;
    }
    for (int i = 0; std::fabs(hi - lo) / d > 20 && i < GridStepLimit; ++i) {
        c /= 10;
        d *= 10;
    }
    return d;
}

// The step as the user reads it: no more than five significant digits.
double FiveDigits(double step) {
    if (!(step > 0) || !std::isfinite(step) || step == 1) return step;
    const bool small = step < 1;
    double r = small ? 1 / step : step;
    int shifts = 0;
    for (; r > 10000 && shifts < GridStepLimit; ++shifts) r *= 0.1;
    r = std::nearbyint(r) * std::pow(10.0, shifts);
    return small ? 1 / r : r;
}

GridLineKind MajorKind(double v, double d, bool valueAxis) {
    if (!valueAxis) return GridLineKind::Major;
    std::string multiple = NumberText(v / d);
    if (multiple.empty() || multiple.back() != '0') return GridLineKind::Major;
    return v == 0 ? GridLineKind::Zero : GridLineKind::MajorDotted;
}

}  // namespace

AxisDivisions DivideAxis(double lo, double hi, int p0, int p1, bool valueAxis) {
    AxisDivisions out;
    if (!std::isfinite(lo) || !std::isfinite(hi) || !(lo < hi) || !(p0 < p1)) return out;
    if (lo == 0) lo = 0.001 * hi;
    if (hi == 0) hi = 0.001 * lo;
    const double lo0 = lo, hi0 = hi;
    const double q = hi / lo;
    lo = NormalisedLow(lo, hi);
    hi = q * lo;
    const double d = DivisionStep(lo, hi);
    if (hi0 < 0) {
        lo = -lo;
        hi = -hi;
    }
    if (!(lo < hi) || !std::isfinite(hi) || !(d > 0)) return out;
    out.Step = FiveDigits(std::fabs(d * lo0 / lo));

    const double f = d < std::fabs(lo) ? lo - std::floor(lo) : lo;
    const double span = p1 - p0;
    auto at = [&](double v) { return p0 + span * (v - lo) / (hi - lo); };
    const bool minors = d / (hi - lo) > 0.2;
    double previous = lo - 1;
    for (int j = -1; previous < hi && j < GridStepLimit; ++j) {
        double v = lo - f + j * d;
        // A sum of steps that should meet zero may miss it by a rounding.
        if (std::fabs(v) < 1e-9 * d) v = 0;
        previous = v;
        const double p = at(v);
        if (p > p1) break;
        if (p >= p0) {
            const int rounded = static_cast<int>(std::lround(p));
            if (p0 < rounded && rounded < p1)
                out.Lines.push_back({rounded, MajorKind(v, d, valueAxis)});
        }
        if (!minors) continue;
        for (int m = 1; m <= 4; ++m) {
            const double pm = at(v + m * d / 5);
            if (p0 + 1 < pm && pm < p1)
                out.Lines.push_back({static_cast<int>(std::floor(pm)), GridLineKind::Minor});
        }
    }
    return out;
}

}  // namespace tolvane
