#include "report/CellFit.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace tolvane {
namespace {

// Advance widths of the number characters in the table font, in units of 1/2048 of its size.
// The cells' "Times New Roman" and Liberation Serif, which LibreOffice sets in its place, share
// these figures: they are read from LiberationSerif-Regular.ttf and -Bold.ttf (hmtx table).
// Digits have one width, so a number's width follows from its characters alone.
constexpr double Em = 2048;

struct Advance {
    char Char;
    int Regular;
    int Bold;
};

constexpr Advance Advances[] = {{'0', 1024, 1024}, {'.', 512, 512},   {'-', 682, 682},
                                {'+', 1155, 1167}, {'E', 1251, 1366}, {' ', 512, 512},
                                {'%', 1706, 2048}};

std::optional<int> AdvanceOf(char c, bool bold) {
    if (c >= '0' && c <= '9') c = '0';
    for (const Advance& a : Advances)
        if (a.Char == c) return bold ? a.Bold : a.Regular;
    return std::nullopt;
}

// A line's width in units of the font size, or nothing for a line of words.
std::optional<double> NumberWidth(std::string_view line, bool bold) {
    if (line.find_first_of("0123456789") == std::string_view::npos) return std::nullopt;
    int units = 0;
    for (char c : line) {
        std::optional<int> advance = AdvanceOf(c, bold);
        if (!advance) return std::nullopt;
        units += *advance;
    }
    return units / Em;
}

// The widest number line of the text, in units of the font size (0 when there is none).
double WidestNumber(std::string_view text, bool bold) {
    double widest = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        widest = std::max(widest, NumberWidth(line, bold).value_or(0));
        start = end + 1;
    }
    return widest;
}

}  // namespace

CellFit FitCell(std::string_view text, double widthPoints, double size, bool bold) {
    CellFit fit{size, 100};
    double widest = WidestNumber(text, bold);
    // The text's room: the cell less the gap and a border line on each side.
    double room = widthPoints - 2.0 * (CellGapTwips + CellBorderTwips) / 20;
    if (widest == 0 || widest * size <= room) return fit;
    if (room <= 0) room = 0;
    // RTF sets sizes in half points; the largest that fits.
    double fitting = std::floor(2 * room / widest) / 2;
    fit.Size = std::max(std::min(fitting, size), std::min(SmallestCellSize, size));
    if (widest * fit.Size > room)
        fit.Scale =
            std::clamp(static_cast<int>(std::floor(100 * room / (widest * fit.Size))), 1, 100);
    return fit;
}

}  // namespace tolvane
