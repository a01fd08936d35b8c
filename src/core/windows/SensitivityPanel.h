#pragma once
// The Results window's panel of normalized sensitivities and optimum values, worked out from a
// record's SensitivityText: one row per variable with its name, a bar centred on the Average's
// place in the result's range, its percentage and its optimum value. Positions in twips inside
// the scrolling panel.

#include <string>
#include <vector>

#include "windows/PictureLayout.h"

namespace tolvane {

class Workspace;

namespace sensitivity {

inline constexpr int AreaLeft = 1980;   // the result's Minimum
inline constexpr int AreaWidth = 3795;  // from the Minimum to the Maximum
inline constexpr int AreaRight = AreaLeft + AreaWidth;
inline constexpr int RowHeight = 225;
inline constexpr int FirstBarTop = 270;
inline constexpr int FirstLabelTop = 285;
inline constexpr int NameLeft = 30;
inline constexpr int NameWidth = 1815;
inline constexpr int PercentLeft = 5865;
inline constexpr int OptimumLeft = 7230;
inline constexpr int AverageMarkWidth = 45;
inline constexpr int ScrollStep = 50;  // twips the panel moves per step of its scroll bar

}  // namespace sensitivity

struct SensitivityBar {
    std::string Name;
    std::string Percent;  // as the grid shows numbers, with " %"
    TwipsRect Bar;
    bool Negative = false;  // dark red; orange otherwise
    std::string Optimum;
};

struct SensitivityPanel {
    bool Shown = false;  // hidden without sensitivity data or for a constant result
    std::vector<SensitivityBar> Rows;
    TwipsRect AverageMark;  // a thin line down all rows at the Average's place
    int ScrollMax = 0;      // steps of sensitivity::ScrollStep
    int Height = 0;         // of the scrolling panel: ScrollMax steps
    std::string ScanLabel;  // "Scan Variable = " and the name; empty without a scan variable
};

// The bar of a sensitivity of `percent` for an Average at averageX: centred there, then pushed
// inside the bar area from the left and last from the right, so a bar wider than the area ends
// at its right edge.
TwipsRect SensitivityBarRect(double percent, int averageX, int row);

// Record rec's panel. The scan variable's name is the one its graph was stored under by the
// same calculation; only without such a graph is it looked up by number in the library.
SensitivityPanel MakeSensitivityPanel(const Workspace& ws, int rec);

}  // namespace tolvane
