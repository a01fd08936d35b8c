#pragma once
// The grid of a logarithmic graph axis: a solid line at each power of ten and dotted lines at
// its multiples (at steps of 0.02 of a decade when the axis spans less than a tenth of one).

#include <vector>

#include "windows/GridLines.h"

namespace tolvane {

// Lines for the values lo..hi over the positions p0..p1, in the order drawn. Only a range above
// zero has a logarithmic grid; any other gives none.
std::vector<GridLine> LogGrid(double lo, double hi, int p0, int p1);

}  // namespace tolvane
