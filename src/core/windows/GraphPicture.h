#pragma once
// One graph of a record as plain data: how the result depends on one variable over its samples,
// with the lowest, middle and highest curves, the record's limits shaded and the grid of both
// axes. Positions in twips inside the plot area, y growing downwards.

#include <optional>
#include <string>
#include <vector>

#include "stats/StatusColours.h"
#include "windows/GridLines.h"
#include "windows/PictureLayout.h"

namespace tolvane {

struct GraphEntry;

namespace graph {

inline constexpr int PlotWidth = 4920;
inline constexpr int PlotHeight = 2880;
inline constexpr int BottomMargin = 20;  // the lowest line lies this far above the area's edge
inline constexpr int PointHalf = 20;     // half the side of the box round each point
inline constexpr double NoData = 1e30;   // a sample no combination reached

}  // namespace graph

struct TwipsPoint {
    int X = 0;
    int Y = 0;
    bool operator==(const TwipsPoint&) const = default;
};

struct GraphCurve {
    Rgb Colour;
    std::vector<TwipsPoint> Points;
    std::vector<double> Results;  // the result at each point, as stored
};

// What the picture needs beyond the stored entry.
struct GraphSetting {
    std::optional<double> MinLimit, MaxLimit;  // the record's current limits, when set
    bool OnlyGraph = false;  // the record has one graph: only its highest curve, in yellow
    // Sample points per decade of a logarithmic variable (its Samples field).
    int SamplesPerDecade = 0;
    double Precision = 0.01;  // display precision of the labels
};

struct GraphPicture {
    int Width = graph::PlotWidth, Height = graph::PlotHeight;
    bool Drawn = false;  // false for a constant result: an empty plot
    std::string VertMin, VertMax, HorMin, HorMax;
    std::string VarName, RecName;
    std::string VertScale, HorScale;
    std::optional<TwipsRect> LowBand, HighBand;  // below MinLimit, above MaxLimit
    std::vector<GridLine> ValueLines;            // horizontal, Pos is y
    std::vector<GridLine> VariableLines;         // vertical, Pos is x
    std::vector<GraphCurve> Curves;              // in the order drawn
    std::vector<double> Samples;                 // the variable's value at each point
    double Precision = 0.01;
};

// The samples per decade that spread n samples over lo..hi (for a variable no longer found in
// the library); at least 2.
int SamplesPerDecadeFor(int n, double lo, double hi);

GraphPicture MakeGraphPicture(const GraphEntry& entry, const GraphSetting& setting);

// What a pointer at (x, y) of the plot is told: the variable's value and the result at the point
// it is within `reach` twips of (the last curve drawn wins, as it lies on top), as
// "name = value" lines; empty when no point with data is that close.
std::string GraphPointText(const GraphPicture& picture, int x, int y, int reach);

}  // namespace tolvane
