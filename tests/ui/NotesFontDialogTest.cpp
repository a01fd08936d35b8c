/*
 * Checks the notes font dialog, which turns a preset RtfFormat into the state of a font chooser
 * and gives back an RtfFormat from Chosen. The dialog must give the preset back unchanged when
 * nothing is altered, take a colour set with SetColour, and take the font, size and effects set in
 * its chooser.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDialog>

#include "ui/NotesFontDialog.h"

namespace tolvane::ui {
namespace {

// Each preset is listed field by field, with the trailing fields left empty, so Chosen must return
// exactly those fields.
TEST(NotesFontDialog, OkWithoutChangesGivesThePresetBack) {
    struct Case {
        const char* what;
        RtfFormat preset;
    } cases[] = {
        {"plain",
         {"DejaVu Sans", 12, false, false, false, false, std::nullopt, {}, {}, std::nullopt}},
        {"every effect and a colour",
         {"DejaVu Sans", 14, true, true, true, true, RtfColor{0, 128, 255}, {}, {}, std::nullopt}},
        {"another family and size",
         {"DejaVu Serif", 9, false, true, false, false, std::nullopt, {}, {}, std::nullopt}},
    };
    for (const auto& c : cases) {
        NotesFontDialog dialog(nullptr, c.preset);
        // The dialog is shown and its events processed before reading, so any change the chooser
        // makes while it settles would appear in Chosen.
        dialog.show();
        QApplication::processEvents();
        EXPECT_EQ(dialog.Chosen(), c.preset) << c.what;
    }
}

TEST(NotesFontDialog, TheColourChosenComesWithTheFont) {
    RtfFormat preset;
    preset.Font = "DejaVu Sans";
    NotesFontDialog dialog(nullptr, preset);
    // No show is needed here; Chosen is read straight after SetColour.
    dialog.SetColour(QColor(200, 10, 20));
    ASSERT_TRUE(dialog.Chosen().Color);
    EXPECT_EQ(*dialog.Chosen().Color, (RtfColor{200, 10, 20}));
}

TEST(NotesFontDialog, WhatTheUserPicksIsTaken) {
    RtfFormat preset;
    preset.Font = "DejaVu Sans";
    NotesFontDialog dialog(nullptr, preset);
    QFont picked("DejaVu Serif");
    picked.setPointSizeF(18);
    picked.setBold(true);
    picked.setUnderline(true);
    dialog.FontChooser()->setCurrentFont(picked);
    RtfFormat chosen = dialog.Chosen();
    EXPECT_EQ(chosen.Font, "DejaVu Serif");
    EXPECT_EQ(chosen.Size, 18);
    EXPECT_TRUE(chosen.Bold);
    EXPECT_TRUE(chosen.Underline);
    // Strike was never set on the picked font, so it must come back false.
    EXPECT_FALSE(chosen.Strike);
}

}  // namespace
}  // namespace tolvane::ui
