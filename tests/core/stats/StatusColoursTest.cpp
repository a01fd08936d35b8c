/*
 * Checks how a status word maps to a cell background and an optional label text colour.
 * StatusColoursFor applies the rules of StatusColourTable in order, and a later matching rule
 * overrides an earlier one, so the order of the table matters as much as its words.
 */
#include <gtest/gtest.h>

#include <optional>

#include "stats/StatusColours.h"

namespace tolvane {
namespace {

struct ColourCase {
    const char* word;
    Rgb cell;
    std::optional<Rgb> label;
};

TEST(StatusColours, CellAndLabelColourPerWord) {
    const Rgb grey{224, 224, 224}, black{0, 0, 0}, blue{0, 0, 255}, green{0, 192, 0},
        yellow{255, 255, 0}, darkYellow{192, 192, 0}, red{255, 0, 0}, orange{255, 128, 0};
    // Trailing blanks are ignored but leading ones are not, a Q/ prefix keeps the plain word's
    // colours, and ALERT? takes orange over red.
    const ColourCase cases[] = {
        {"", grey, std::nullopt},
        {"Incomplete", grey, black},
        {"Incomplete   ", grey, black},
        {"  Incomplete", grey, std::nullopt},
        {"INFO", blue, blue},
        {"Q/INFO", blue, blue},
        {"OK", green, green},
        {"Q/OK  ", green, green},
        {"CAUTION", yellow, darkYellow},
        {"Q/CAUTION", yellow, darkYellow},
        {"CAUT", yellow, yellow},
        {"ALERT", red, red},
        {"Q/ALERT ", red, red},
        {"ALERT?", orange, orange},
        {"Updating", grey, std::nullopt},
    };
    for (const ColourCase& c : cases) {
        StatusColours got = StatusColoursFor(c.word);
        EXPECT_EQ(got.CellBackground, c.cell) << '"' << c.word << '"';
        EXPECT_EQ(got.LabelText, c.label) << '"' << c.word << '"';
    }
}

TEST(StatusColours, TableKeepsTheOrderInWhichLaterRulesWin) {
    auto table = StatusColourTable();
    ASSERT_EQ(table.size(), 7u);
    EXPECT_EQ(table.front().Word, "Incomplete");
    // The first rule sets no cell background, yet Incomplete still shows grey in the cases above.
    EXPECT_FALSE(table.front().CellBackground.has_value());
    // "TION" must come before "CAUT" and "ALERT" before "?": the later rule overrides.
    size_t tion = 0, caut = 0;
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i].Word == "TION") tion = i;
        if (table[i].Word == "CAUT") caut = i;
    }
    EXPECT_LT(tion, caut);
    EXPECT_EQ(table.back().Word, "?");
}

}  // namespace
}  // namespace tolvane
