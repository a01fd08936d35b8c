/*
 * Checks that each status word's label colour, passed through StatusChipFor, gives a chip whose
 * text stands out clearly from what lies behind it, and that ContrastRatio runs from 1 for equal
 * colours to 21 for black on white, in either argument order.
 */
#include <gtest/gtest.h>

#include "render/QtColour.h"
#include "render/StatusChip.h"
#include "render/WorksheetPicturePainter.h"
#include "stats/StatusColours.h"

namespace tolvane::render {
namespace {

TEST(StatusChip, EveryStatusWordReadsOnThePicture) {
    const char* const words[] = {"Incomplete", "OK",   "Q/OK",  "INFO",    "CAUTION",
                                 "Q/CAUTION",  "CAUT", "ALERT", "Q/ALERT", "what?"};
    for (const char* word : words) {
        // Even the unknown word "what?" must map to a label colour, or the chip cannot be built.
        std::optional<Rgb> colour = StatusColoursFor(word).LabelText;
        ASSERT_TRUE(colour) << word;
        StatusChip chip = StatusChipFor(ToQColor(*colour));
        // An invalid Background means the chip paints no fill of its own, so the text is measured
        // against the picture's ground instead.
        QColor behind = chip.Background.isValid() ? chip.Background : PictureGround();
        // Large bold text needs 3:1; these words get more.
        EXPECT_GE(ContrastRatio(chip.Text, behind), 4.5) << word;
        // The word still shows its status colour.
        EXPECT_TRUE(chip.Background == ToQColor(*colour) || chip.Text == ToQColor(*colour)) << word;
    }
}

TEST(StatusChip, ContrastRatioEnds) {
    EXPECT_NEAR(ContrastRatio(Qt::black, Qt::white), 21, 1e-9);
    EXPECT_NEAR(ContrastRatio(Qt::white, Qt::black), 21, 1e-9);
    EXPECT_NEAR(ContrastRatio(QColor(0, 192, 0), QColor(0, 192, 0)), 1, 1e-9);
}

}  // namespace
}  // namespace tolvane::render
