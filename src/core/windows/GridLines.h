#pragma once
// The lines of a graph's grid as plain data: where a line stands along its axis and how it is
// drawn.

#include <vector>

namespace tolvane {

enum class GridLineKind {
    Major,        // solid blue
    MajorDotted,  // dotted blue: a value whose multiple of the step ends in 0
    Zero,         // dotted white: the value 0
    Minor,        // dotted teal, between the major lines or between the decades
    Decade,       // solid blue: a power of ten on a logarithmic axis
};

struct GridLine {
    int Pos = 0;  // twips along the axis from its start
    GridLineKind Kind = GridLineKind::Major;
    bool operator==(const GridLine&) const = default;
};

// Whatever the numbers, no grid draws more lines than this: a damaged range cannot make the
// window work for ever.
inline constexpr int GridStepLimit = 20000;

}  // namespace tolvane
