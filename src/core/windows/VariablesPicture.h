#pragma once
// The plain data of the Variables window's distribution picture: the bars, the marks under
// them, the labels beside them and where the Peaking and Skew scroll bars stand, worked out
// once from the selected variable for the window, the screenshots and the reports.

#include <array>
#include <string>

#include "stats/DistributionModel.h"
#include "windows/PictureLayout.h"

namespace tolvane {

class Workspace;

namespace varpicture {

// Narrower bars than the Worksheet's picture: the labels and both scroll bars share the band
// with them. The name row stays clear of the tallest bar.
inline constexpr int BarWidth = 210;
inline constexpr int FirstBarLeft = 300;
inline constexpr int BaseLine = 1300;
inline constexpr int TallestBar = 1000;
inline constexpr int LowestBar = 15;
inline constexpr int LastBarRight = FirstBarLeft + DistributionBarCount * BarWidth;
inline constexpr int NameCentre = (FirstBarLeft + LastBarRight) / 2;
inline constexpr int Width = LastBarRight + FirstBarLeft;
inline constexpr int Height = 1620;

}  // namespace varpicture

struct VariablesPicture {
    int Row = 0;
    // "Data for Variable " + name (or row number); empty when the frame keeps its caption.
    std::string FrameCaption;

    // The bars, both scroll bars with their captions, the name and the "Min"/"Max" marks.
    bool BarsShown = false;
    std::array<TwipsRect, DistributionBarCount> Bars{};
    int ModeX = 0;  // the average's mark under the bars
    std::string Name;

    // Shown instead of the bars: "Distribution Not Available", a named constant's value, or
    // nothing.
    std::string Text;

    // The value labels; Min, Max, Std Dev, Peaking and Skew are shown with the bars.
    std::string MinText, MaxText, AverageText, StdDevText, PeakingText, SkewText;
    bool AverageShown = false;

    int PeakingScroll = 0;
    int PeakingScrollMax = 200;
    int SkewScroll = 0;
};

// Works out variable row's picture; a Skew outside 0..1 or a Peaking below 1 is put back to its
// default in the record first.
VariablesPicture MakeVariablesPicture(Workspace& ws, int row);

}  // namespace tolvane
