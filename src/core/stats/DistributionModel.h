#pragma once
// The two-sided power-law distribution that describes a variable over its range and a calculated
// result over its minimum..maximum: half of the probability lies on each side of the mode, and
// the peaking shapes the two sides (1 uniform, 2 triangular, 2.8 close to a normal cut at three
// standard deviations).

#include <algorithm>
#include <array>
#include <string_view>

namespace tolvane {

inline constexpr int DistributionIntervals = 105;
inline constexpr int DistributionBarCount = 21;

// The text of a picture whose bars cannot be worked out.
inline constexpr std::string_view DistributionNotAvailable = "Distribution Not Available";

// The Skew the model works with: a mode on an end of the range leaves one side without width,
// so an entry of 0 or 1 (or one in between those and the working range) is taken as the
// nearest end of 0.001..0.999. The stored value stays as entered.
inline double WorkingSkew(double skew) {
    return std::clamp(skew, 0.001, 0.999);
}

// Cumulative probability at x for the model over lo..hi with mode m and peaking p.
// Requires lo < m < hi; values above 1 are cut to 1.
double DistributionCdf(double x, double lo, double hi, double m, double p);

struct DistributionBarsResult {
    bool Computed = false;  // false when the mode does not lie strictly inside the range
    std::array<double, DistributionBarCount> Bars{};  // left to right
    double Tallest = 0;
    double StdDev = 0;  // spread about the mode, not about the mean
};

// The 21-bar histogram of the model and its standard deviation. When nothing can be computed
// (mode on or outside an end, an empty range, an arithmetic fault) Computed is false and the
// caller keeps its previous standard deviation.
DistributionBarsResult DistributionBars(double lo, double hi, double m, double p);

}  // namespace tolvane
