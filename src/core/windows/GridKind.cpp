/*
 * Builds each of the three grid descriptions once, as a function-local static, and returns a
 * reference to it. The width and heading tables in this file back the spans inside each
 * description.
 */
#include "windows/GridKind.h"

#include <array>

namespace tolvane {
namespace {

// A width of 0 hides a column. The eight Worksheet columns after MaxLimit hold stored fields that
// the grid never shows, so there are only ten headings for eighteen widths.
constexpr std::array<int, 18> WorkWidths{450,  1095, 915, 1830, 3645, 1095, 1095, 1095, 1095,
                                         1095, 0,    0,   0,    0,    0,    0,    0,    0};
constexpr std::array<std::string_view, 10> WorkHeadings{
    "Rec",      "Status",  "Name",    "Description ", "Formula",
    "MinLimit", "Minimum", "Average", "Maximum",      "MaxLimit"};

constexpr std::array<int, 10> VarWidths{375, 915, 2655, 1140, 1140, 765, 765, 765, 765, 765};
constexpr std::array<std::string_view, 10> VarHeadings{
    "Rec",   "Name ",   "Description ", "Minimum", "Maximum",
    "Scale", "Samples", "Peaking",      "Skew",    "Type"};

// Column 4 of Equations has zero width and no heading, so only columns 0 to 3 are visible.
constexpr std::array<int, 5> EqWidths{375, 915, 2280, 4185, 0};
constexpr std::array<std::string_view, 4> EqHeadings{"Rec", "Name ", "Description ", "Formula"};

}  // namespace

const GridKind& GridKind::Worksheet() {
    static const GridKind kind{Table::Work, "Work", "WORKSHEET", 18,         2,
                               9,           9,      2,           WorkWidths, WorkHeadings};
    return kind;
}

const GridKind& GridKind::Variables() {
    static const GridKind kind{Table::Var, "Var", "VARIABLES", 10,        1,
                               9,          9,     1,           VarWidths, VarHeadings};
    return kind;
}

const GridKind& GridKind::Equations() {
    static const GridKind kind{Table::Eq, "Eq", "EQUATIONS", 5, 1, 3, 3, 1, EqWidths, EqHeadings};
    return kind;
}

}  // namespace tolvane
