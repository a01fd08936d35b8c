#pragma once
// The 21 bars of a distribution picture as rectangles standing on one base line, in twips.

#include <array>

#include "stats/DistributionModel.h"
#include "windows/PictureLayout.h"

namespace tolvane {

struct BarPlacement {
    int FirstLeft = 0;
    int Width = 0;
    int BaseLine = 0;
    int Tallest = 0;  // the tallest bar's height
    int Lowest = 0;   // an empty interval still shows as a sliver this high
};

// Bar j stands at FirstLeft + j x Width, its height in proportion to the tallest bar.
std::array<TwipsRect, DistributionBarCount> DistributionBarRects(const DistributionBarsResult& bars,
                                                                 const BarPlacement& at);

}  // namespace tolvane
