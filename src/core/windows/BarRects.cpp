/*
 * Scales each bar against bars.Tallest to a height between Lowest and Tallest, and stands it on
 * BaseLine, its top above it.
 */
#include "windows/BarRects.h"

#include <algorithm>
#include <cmath>

namespace tolvane {

std::array<TwipsRect, DistributionBarCount> DistributionBarRects(const DistributionBarsResult& bars,
                                                                 const BarPlacement& at) {
    std::array<TwipsRect, DistributionBarCount> rects{};
    for (int j = 0; j < DistributionBarCount; ++j) {
        // For example, at.Tallest 1000 with a bar of 0.3 out of 0.6 gives 500. A non-finite ratio,
        // such as one over a Tallest of 0, gives Lowest.
        double h = at.Tallest * bars.Bars[static_cast<size_t>(j)] / bars.Tallest;
        int height =
            std::isfinite(h) ? std::max(at.Lowest, static_cast<int>(std::lround(h))) : at.Lowest;
        height = std::min(height, at.Tallest);
        rects[static_cast<size_t>(j)] = {at.FirstLeft + j * at.Width, at.BaseLine - height,
                                         at.Width, height};
    }
    return rects;
}

}  // namespace tolvane
