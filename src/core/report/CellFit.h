#pragma once
// How a table cell's text is set so that a number or a name in it is never broken across two
// lines: one wider than its column is set smaller, down to a size that stays readable, and below
// it narrowed (the word processors' character scaling), so that it still stands whole on its
// line. Nothing is ever added to the text: people copy these numbers and names.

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

// The size (at most `size`) and scale at which `text` fits a cell `widthPoints` wide in the
// report's table font. In a cell of one word (`whole`: a name, a status), every line is measured;
// in a cell of text, only the lines that hold nothing but number characters (digits, point,
// signs, exponent, blank, per cent): the others wrap between their words.
CellFit FitCell(std::string_view text, double widthPoints, double size, bool bold,
                bool whole = false);

}  // namespace tolvane
