/*
 * Maps a status word to its cell and label colours by running every rule of a fixed table over the
 * word. A later match overwrites what earlier ones set, and only the colours a rule has are
 * applied.
 */
#include "stats/StatusColours.h"

#include <array>

namespace tolvane {

namespace {

using Match = StatusColourRule::Match;

constexpr Rgb Black{0, 0, 0};
constexpr Rgb Blue{0, 0, 255};
constexpr Rgb Green{0, 192, 0};
constexpr Rgb Yellow{255, 255, 0};
constexpr Rgb DarkYellow{192, 192, 0};
constexpr Rgb Red{255, 0, 0};
constexpr Rgb Orange{255, 128, 0};

constexpr std::array<StatusColourRule, 7> Rules{{
    {Match::Equals, "Incomplete", std::nullopt, Black},
    {Match::EndsWith, "INFO", Blue, Blue},
    {Match::EndsWith, "OK", Green, Green},
    {Match::EndsWith, "TION", Yellow, DarkYellow},
    {Match::EndsWith, "CAUT", Yellow, Yellow},
    {Match::EndsWith, "ALERT", Red, Red},
    {Match::EndsWith, "?", Orange, Orange},
}};

bool Matches(const StatusColourRule& rule, std::string_view word) {
    if (rule.How == Match::Equals) return word == rule.Word;
    return word.ends_with(rule.Word);
}

}  // namespace

std::span<const StatusColourRule> StatusColourTable() {
    return Rules;
}

StatusColours StatusColoursFor(std::string_view status) {
    // An empty or all-blank status leaves the word empty, which no rule matches, so it gets the
    // default grey cell and no label colour.
    size_t end = status.find_last_not_of(' ');
    std::string_view word =
        end == std::string_view::npos ? std::string_view() : status.substr(0, end + 1);
    StatusColours colours;
    for (const StatusColourRule& rule : Rules) {
        if (!Matches(rule, word)) continue;
        // Incomplete sets no cell colour, so its cell stays the default grey while its label turns
        // black.
        if (rule.CellBackground) colours.CellBackground = *rule.CellBackground;
        if (rule.LabelText) colours.LabelText = rule.LabelText;
    }
    return colours;
}

}  // namespace tolvane
