#pragma once
// The Results window's probability picture as plain data: the record's distribution as 21 bars
// over the range from MIN to MAX, the pointer from the AVERAGE caption to the Average's true
// place, the limit markers with their values, the spread, the typical value and the status.
// Positions in twips from the picture's top left corner.

#include <array>
#include <string>

#include "stats/DistributionModel.h"
#include "stats/StatusLabel.h"
#include "windows/PictureLayout.h"

namespace tolvane {

class Workspace;
class Ui;

namespace results {

inline constexpr int Width = 8805;
inline constexpr int Height = 2295;
inline constexpr int FirstBarLeft = 1980;
inline constexpr int BarWidth = 195;
inline constexpr int BarPitch = 180;
inline constexpr int LastBarRight = FirstBarLeft + 20 * BarPitch + BarWidth;  // 5775
inline constexpr int Span = LastBarRight - FirstBarLeft;
inline constexpr int BaseLine = 1530;
inline constexpr int TallestBar = 1100;
inline constexpr int LowestBar = 15;
inline constexpr int RightTick = 5760;
inline constexpr int MarkerWidth = 45;
inline constexpr int MarkerTop = 300;
inline constexpr int MiddleBarCentre = FirstBarLeft + 10 * BarPitch + BarWidth / 2;

}  // namespace results

struct ResultsLimit {
    bool Shown = false;
    TwipsRect Marker;
    std::string Value;  // the limit as the grid shows it, centred on the marker
};

struct ResultsPicture {
    bool BarsShown = false;
    std::array<TwipsRect, DistributionBarCount> Bars{};
    // The pointer from the middle bar down to the Average: vertical at the middle bar's centre,
    // across to AverageX, and down again there.
    int AverageX = 0;
    std::string MinValue, AverageValue, MaxValue;  // under the MIN, AVERAGE and MAX captions
    ResultsLimit MinLimit, MaxLimit;
    std::string StdDev;  // the standard deviation as the grid shows it
    bool TypicalShown = false;
    std::string Typical;
    StatusLabels Status;
    // Laid over the picture: a message on an opaque ground that replaces the bars, or a text on
    // a transparent one (the approximation note); Title is the record's name over the bars.
    std::string Message;
    bool MessageOpaque = false;
    bool MessageAlert = false;  // red letters: a constant result outside a limit
    std::string Title;
};

// The place of a limit marker for a limit at x twips (its centre), kept within half a bar of
// either end of the bars.
TwipsRect ResultsMarkerAt(double x);

// Record rec's picture; working it out takes the probability outside the limits afresh and sets
// the status word, as the Worksheet's picture does.
ResultsPicture MakeResultsPicture(Workspace& ws, Ui& ui, int rec);

}  // namespace tolvane
