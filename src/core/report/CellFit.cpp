#include "report/CellFit.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace tolvane {
namespace {

// Advance widths of the printable ASCII characters, blank to '~', in the table font, in units of
// 1/2048 of its size. The cells' "Times New Roman" and Liberation Serif, which LibreOffice sets
// in its place, share these figures: they are read from LiberationSerif-Regular.ttf and
// -Bold.ttf (the advance of each character's glyph in the hmtx table). Digits have one width, so
// a number's width follows from its characters alone.
constexpr double Em = 2048;
constexpr char FirstPrintable = ' ';
constexpr char LastPrintable = '~';

constexpr int RegularAdvances[] = {
    512,  682,  836,  1024, 1024, 1706, 1593, 369,  682,  682,  1024, 1155,  //  !"#$%&'()*+
    512,  682,  512,  569,  1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024,  // ,-./01234567
    1024, 1024, 569,  569,  1155, 1155, 1155, 909,  1886, 1479, 1366, 1366,  // 89:;<=>?@ABC
    1479, 1251, 1139, 1479, 1479, 682,  797,  1479, 1251, 1821, 1479, 1479,  // DEFGHIJKLMNO
    1139, 1479, 1366, 1139, 1251, 1479, 1479, 1933, 1479, 1479, 1251, 682,   // PQRSTUVWXYZ[
    569,  682,  961,  1024, 682,  909,  1024, 909,  1024, 909,  682,  1024,  // \]^_`abcdefg
    1024, 569,  569,  1024, 569,  1593, 1024, 1024, 1024, 1024, 682,  797,   // hijklmnopqrs
    569,  1024, 1024, 1479, 1024, 1024, 909,  983,  410,  983,  1108,        // tuvwxyz{|}~
};
constexpr int BoldAdvances[] = {
    512,  682,  1137, 1024, 1024, 2048, 1706, 569,  682,  682,  1024, 1167,  //  !"#$%&'()*+
    512,  682,  512,  569,  1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024,  // ,-./01234567
    1024, 1024, 682,  682,  1167, 1167, 1167, 1024, 1905, 1479, 1366, 1479,  // 89:;<=>?@ABC
    1479, 1366, 1251, 1593, 1593, 797,  1024, 1593, 1366, 1933, 1479, 1593,  // DEFGHIJKLMNO
    1251, 1593, 1479, 1139, 1366, 1479, 1479, 2048, 1479, 1479, 1366, 682,   // PQRSTUVWXYZ[
    569,  682,  1190, 1024, 682,  1024, 1139, 909,  1139, 909,  682,  1024,  // \]^_`abcdefg
    1139, 569,  682,  1139, 569,  1706, 1139, 1024, 1139, 1139, 909,  797,   // hijklmnopqrs
    682,  1139, 1024, 1479, 1024, 1024, 909,  807,  451,  807,  1065,        // tuvwxyz{|}~
};
static_assert(std::size(RegularAdvances) == LastPrintable - FirstPrintable + 1);
static_assert(std::size(BoldAdvances) == std::size(RegularAdvances));

// A character outside the table (a control character, or any character beyond ASCII, which
// arrives as UTF-8) is counted as wide as the widest glyph of either font (the bold Cyrillic
// capital YU); a character from a fallback font is at most an em. Such a name may come out a
// little small, never broken.
constexpr int UnknownAdvance = 2306;

// The characters a number is written with; a line made only of them (with a digit) is a number.
constexpr std::string_view NumberChars = "0123456789.+-E %";

int AdvanceOf(unsigned char c, bool bold) {
    if (c >= FirstPrintable && c <= LastPrintable)
        return (bold ? BoldAdvances : RegularAdvances)[c - FirstPrintable];
    // The bytes after the first of a UTF-8 character add nothing: the first was counted wide.
    if ((c & 0xC0) == 0x80) return 0;
    return UnknownAdvance;
}

// A line's width in units of the font size.
double LineWidth(std::string_view line, bool bold) {
    int units = 0;
    for (char c : line) units += AdvanceOf(static_cast<unsigned char>(c), bold);
    return units / Em;
}

bool IsNumber(std::string_view line) {
    return line.find_first_of("0123456789") != std::string_view::npos &&
           line.find_first_not_of(NumberChars) == std::string_view::npos;
}

// The widest line of the text that must stand whole, in units of the font size (0 when there is
// none): every line of a one-word cell, the number lines of any other.
double WidestWhole(std::string_view text, bool bold, bool whole) {
    double widest = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (whole || IsNumber(line)) widest = std::max(widest, LineWidth(line, bold));
        start = end + 1;
    }
    return widest;
}

}  // namespace

CellFit FitCell(std::string_view text, double widthPoints, double size, bool bold, bool whole) {
    CellFit fit{size, 100};
    double widest = WidestWhole(text, bold, whole);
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
