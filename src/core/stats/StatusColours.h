#pragma once
// The colours a status word is shown in: the background of its grid cell and the text colour
// of the status labels of the Worksheet and Results windows.

#include <optional>
#include <span>
#include <string_view>

namespace tolvane {

struct Rgb {
    int Red = 0, Green = 0, Blue = 0;
    bool operator==(const Rgb&) const = default;
};

// One test of the table. Rules are tried in order and a later match overrides an earlier one,
// so "Q/CAUTION" ends up yellow even though it also ends in "TION".
struct StatusColourRule {
    enum class Match { Equals, EndsWith };
    Match How;
    std::string_view Word;
    std::optional<Rgb> CellBackground;  // none: this rule leaves the cell as it was
    std::optional<Rgb> LabelText;       // none: this rule leaves the label as it was
};

inline constexpr Rgb StatusCellDefault{224, 224, 224};

std::span<const StatusColourRule> StatusColourTable();

struct StatusColours {
    Rgb CellBackground = StatusCellDefault;
    std::optional<Rgb> LabelText;  // none: the label keeps the colour it has
};

// The colours of a status word; trailing blanks do not count.
StatusColours StatusColoursFor(std::string_view status);

}  // namespace tolvane
