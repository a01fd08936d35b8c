#pragma once
// How a table cell's text is set so that a number in it is never broken across two lines: a
// number wider than its column is set smaller, down to a size that stays readable, and below it
// narrowed (the word processors' character scaling), so that it still stands whole on its line.
// Nothing is ever added to the text: people copy these numbers.

#include <string_view>

namespace tolvane {

// Half the space between the texts of two cells (RTF's \trgaph), and the width of a cell's
// border lines, in twips.
constexpr int CellGapTwips = 54;
constexpr int CellBorderTwips = 10;

// A number is never set smaller than this (points).
constexpr double SmallestCellSize = 6;

struct CellFit {
    double Size = 0;  // points, in half points as RTF sets them
    int Scale = 100;  // the characters' width in per cent of their own
    bool operator==(const CellFit&) const = default;
};

// The size (at most `size`) and scale at which every line of `text` that holds only number
// characters (digits, point, signs, exponent, blank, per cent) fits a cell `widthPoints` wide in
// the report's table font. Lines with other characters are words, which wrap between them.
CellFit FitCell(std::string_view text, double widthPoints, double size, bool bold);

}  // namespace tolvane
