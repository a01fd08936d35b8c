#include <gtest/gtest.h>

#include <string>

#include "report/CellFit.h"

namespace tolvane::test {
namespace {

struct Case {
    const char* text;
    double width;
    double size;
    bool bold;
    CellFit fit;
};

template <size_t N>
void ExpectFits(const Case (&cases)[N], bool whole) {
    for (const Case& c : cases) {
        CellFit fit = FitCell(c.text, c.width, c.size, c.bold, whole);
        EXPECT_EQ(fit.Size, c.fit.Size) << c.text << " in " << c.width;
        EXPECT_EQ(fit.Scale, c.fit.Scale) << c.text << " in " << c.width;
    }
}

// The room of a cell is its width less 6.4 points (gap and border line on each side); a digit is
// half the font size wide, a point a quarter.
TEST(CellFit, ANumberTooWideIsSetSmallerThenNarrowedNeverLeftToBreak) {
    const Case cases[] = {
        // Fits as it is; 32.5 points of text in 32.6 points of room.
        {"4.612", 39, 10, false, {10, 100}},
        {"10.626", 39, 10, false, {10, 100}},
        // 37.5 points at 10: the largest half-point size that fits.
        {"10.62645", 39, 10, false, {8.5, 100}},
        // Nine decimals: the smallest size, then the characters narrowed to the room.
        {"10.626451235", 39, 10, false, {6, 94}},
        {"-1.123E-123", 39, 10, false, {6, 100}},
        {"-1.123456789E-123", 39, 10, false, {6, 67}},
        {"-0.123456789", 33, 9, false, {6, 79}},
        // A status word over the share outside the limits: the share is measured, the word not.
        {"ALERT\n12.345678901 %", 45, 10, false, {6, 94}},
        {"ALERT\n25.0 %", 45, 10, false, {10, 100}},
        // Words wrap between them and are left as they are.
        {"Incomplete", 20, 10, false, {10, 100}},
        {"R1 + 12345678901234", 20, 10, false, {10, 100}},
        {"", 20, 10, false, {10, 100}},
        // A size already below the smallest is kept and the characters narrowed.
        {"123456", 20, 5, false, {5, 90}},
        // A cell with no room at all narrows as far as a word processor allows.
        {"1", 5, 10, false, {6, 1}},
    };
    ExpectFits(cases, false);
}

// In a cell of one word every character counts: a name or a status is never split, as it would
// read as two. The Worksheet's Name column (48 points) has 41.6 points of room, its Status
// column (45) 38.6.
TEST(CellFit, AWordTooWideIsSetSmallerThenNarrowedNeverLeftToBreak) {
    const Case cases[] = {
        // "Gain" is 19.4 points wide at 10.
        {"Gain", 48, 10, false, {10, 100}},
        // "Gain_MAX" is 47.8 points at 10 (4.78 font sizes): 8.5 points fit.
        {"Gain_MAX", 48, 10, false, {8.5, 100}},
        // Bold, the same name is 5 font sizes wide: only 8 points fit.
        {"Gain_MAX", 48, 10, true, {8, 100}},
        // 20 characters (9.17 font sizes): the smallest size, then 75 per cent of their width.
        {"OutputStageGainLimit", 48, 10, false, {6, 75}},
        {"OutputStageGainLimit_MAX", 48, 10, false, {6, 57}},
        // The Variables' Name column at 9 points, the Equations' at 10.
        {"AmbientTemperatureXY", 50, 9, false, {6, 72}},
        {"OhmsLawForResistorXY", 60, 10, false, {6, 86}},
        // Status words: "Incomplete" is 45 points at 10, "Q/CAUTION" 55; the share outside
        // the limits below it is a line of its own.
        {"Incomplete", 45, 10, false, {8.5, 100}},
        {"Q/CAUTION\n0.123 %", 45, 10, false, {7, 100}},
        {"OK", 45, 10, false, {10, 100}},
        {"", 48, 10, false, {10, 100}},
        // Four of the widest letter fit; four letters beyond ASCII are each counted wider than
        // any letter of the font (and once, not once per byte of their UTF-8).
        {"WWWW", 48, 10, false, {10, 100}},
        {"\u03a9\u03a9\u03a9\u03a9", 48, 10, false, {9, 100}},
    };
    ExpectFits(cases, true);
    // The same words in a cell of text are left to wrap, as descriptions and formulas do.
    EXPECT_EQ(FitCell("OutputStageGainLimit", 48, 10, false), (CellFit{10, 100}));
    EXPECT_EQ(FitCell("Incomplete", 45, 10, false), (CellFit{10, 100}));
}

TEST(CellFit, BoldLettersAreMeasuredInTheBoldFont) {
    // "1.5E+5" is 2.92 font sizes wide in the regular font and 2.99 in bold: at 10 points it
    // fits a room of 29.5 points in one and not in the other.
    EXPECT_EQ(FitCell("1.5E+5", 35.9, 10, false), (CellFit{10, 100}));
    EXPECT_EQ(FitCell("1.5E+5", 35.9, 10, true), (CellFit{9.5, 100}));
}

}  // namespace
}  // namespace tolvane::test
