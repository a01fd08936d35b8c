#pragma once
// The divisions of a linear graph axis: a step of 1, 2 or 5 times a power of ten is not sought;
// the step is the power of ten that gives at most twenty divisions over the range, and lines are
// drawn at its multiples, with five minor divisions when there are few major ones.

#include <vector>

#include "windows/GridLines.h"

namespace tolvane {

struct AxisDivisions {
    // The step between two major lines in the axis's own units, cut to five significant digits;
    // 0 when the range gives no divisions.
    double Step = 0;
    // Positions from p0, in the order drawn: each major line, then the minor lines after it.
    std::vector<GridLine> Lines;
};

// The divisions of the values lo..hi (lo < hi) spread over the positions p0..p1 (p0 < p1). A
// range that is not finite or not increasing gives no lines and a step of 0.
// On the value axis (valueAxis) a line at a multiple of ten steps is dotted, white at 0.
AxisDivisions DivideAxis(double lo, double hi, int p0, int p1, bool valueAxis);

}  // namespace tolvane
