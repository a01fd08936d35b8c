/*
 * Tests where the program's numbered windows are placed. DefaultWindowRect gives each window's
 * built-in rectangle. WindowPlace returns the saved rectangle or the default, depending on
 * LayoutSaved and the worksheet height. WindowSet captures the rectangles of open windows after an
 * OK/Cancel question, and WorkDefault turns saved places off after its own question. A confirmed
 * command ends with a beep; Cancel leaves the preferences as they were.
 */
#include <gtest/gtest.h>

#include "app/WindowLayout.h"
#include "support/ScriptedUi.h"

namespace tolvane {
namespace {

using test::ScriptedUi;

// The question texts must match the shown text exactly, including the \r\n breaks.
const char* SaveQuestion =
    "Save the size and placement of \r\nall opened Tolvane windows?\r\n"
    "(Effective at next program startup.)";
const char* RestoreQuestion =
    "Restore the original size and placement of \r\nall Tolvane windows?\r\n"
    "(Effective at next program startup.)";

// Each rectangle gets values built from its number, e.g. rectangle 3 is {300, 600, 1003, 2003,
// true}, so a swap between rectangles shows.
Preferences SavedLayout(int layoutSaved) {
    Preferences p;
    p.LayoutSaved = layoutSaved;
    for (int n = 1; n <= WindowRectCount; ++n)
        p.Rects[n - 1] = {100.0 * n, 200.0 * n, 1000.0 + n, 2000.0 + n, true};
    return p;
}

TEST(WindowLayout, DefaultPlacesAreTopLeftHeightWidth) {
    struct Case {
        int n;
        WindowRect place;
    };
    // Numbers 1 to 9 have a default place; 0 and 10 lie outside and give an all-zero rectangle.
    const Case cases[] = {
        {1, {0, 1250, 1500, 9555}},
        {2, {1935, 100, 6881, 9130}},
        {3, {3000, 3500, 5400, 7500}},
        {4, {1500, 2250, 6400, 7500}},
        {5, {0, 100, 4425, 8425}},
        {6, {1860, 3630, 5400, 7500}},
        {7, {1500, 1250, 5400, 9130}},
        {8, {0, 0, 3000, 9500}},
        {9, {6900, 1250, 2000, 9130}},
        {0, {}},
        {10, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(DefaultWindowRect(c.n), c.place) << c.n;
}

TEST(WindowLayout, SavedPlacesAreUsedOnlyWithALayoutAndAHeight) {
    struct Case {
        const char* what;
        int layoutSaved;
        double worksheetHeight;
        bool worksheetSaved;
        bool othersSaved;
    };
    // Saved rectangles are used only when LayoutSaved is non-zero. A worksheet height of 0 sends
    // the worksheet alone back to its default place.
    const Case cases[] = {
        {"no layout", 0, 1007, false, false},
        {"captured this run", 1, 1007, true, true},
        {"captured earlier", -1, 1007, true, true},
        {"earlier run, worksheet height 0", -1, 0, false, true},
    };
    for (const auto& c : cases) {
        Preferences p = SavedLayout(c.layoutSaved);
        // Rects[6] is rectangle 7, the worksheet.
        p.Rects[6].Height = c.worksheetHeight;
        for (int n = 1; n <= WindowRectCount; ++n) {
            bool saved = n == 7 ? c.worksheetSaved : c.othersSaved;
            EXPECT_EQ(WindowPlace(p, n), saved ? p.Rects[n - 1] : DefaultWindowRect(n))
                << c.what << ", rectangle " << n;
            EXPECT_EQ(SavedPlaceUsed(p, n), saved) << c.what << ", rectangle " << n;
        }
    }
}

TEST(WindowLayout, SaveCapturesOpenWindowsThatAreNotMinimised) {
    Workspace ws;
    ws.Prefs = SavedLayout(0);
    Preferences before = ws.Prefs;
    ScriptedUi ui;
    // Only open windows that are not minimised are captured, and number 8 is never captured;
    // closed and minimised windows keep their old rectangles.
    const std::vector<WindowState> windows = {
        {3, true, false, {10, 20, 30, 40}},       // Equations
        {4, true, false, {1234.56789, 1, 2, 3}},  // start-up window
        {6, true, true, {11, 21, 31, 41}},        // Variables, minimised
        {7, true, false, {12, 22, 32, 42}},       // Worksheet
        {2, false, false, {13, 23, 33, 43}},      // Results, closed
        {8, true, false, {14, 24, 34, 44}},       // Math Terms: never captured
    };
    ASSERT_TRUE(WindowSet(ws, ui, windows));
    EXPECT_EQ(ws.Prefs.LayoutSaved, 1);
    EXPECT_EQ(ws.Prefs.Rects[2], (WindowRect{10, 20, 30, 40, true}));
    // The captured Top comes back at float precision, so the expected value is passed through a
    // float as well.
    EXPECT_EQ(ws.Prefs.Rects[3].Top, static_cast<double>(1234.56789f));
    EXPECT_EQ(ws.Prefs.Rects[6], (WindowRect{12, 22, 32, 42, true}));
    for (int kept : {1, 2, 5, 6, 8, 9}) EXPECT_EQ(ws.Prefs.Rects[kept - 1], before.Rects[kept - 1]);
    ASSERT_EQ(ui.transcript.size(), 2u);
    EXPECT_EQ(ui.transcript[0].title, "WORKSHEET");
    EXPECT_EQ(ui.transcript[0].text, SaveQuestion);
    EXPECT_EQ(ui.transcript[0].buttons, Buttons::OKCancel);
    EXPECT_EQ(ui.transcript[1].kind, "beep");
}

TEST(WindowLayout, CancelChangesNothing) {
    struct Case {
        const char* what;
        bool restore;
    };
    for (const auto& c : {Case{"save", false}, Case{"restore", true}}) {
        Workspace ws;
        ws.Prefs = SavedLayout(-1);
        Preferences before = ws.Prefs;
        ScriptedUi ui;
        // Cancel at the question returns false, changes no preference and skips the closing beep.
        ui.answers = {Answer::Cancel};
        bool done =
            c.restore ? WorkDefault(ws, ui) : WindowSet(ws, ui, {{7, true, false, {1, 2, 3, 4}}});
        EXPECT_FALSE(done) << c.what;
        EXPECT_EQ(ws.Prefs, before) << c.what;
        EXPECT_EQ(ui.transcript.size(), 1u) << c.what;  // the question, no beep
    }
}

TEST(WindowLayout, RestoreDefaultsKeepsTheRectangles) {
    Workspace ws;
    ws.Prefs = SavedLayout(-1);
    Preferences before = ws.Prefs;
    ScriptedUi ui;
    // WorkDefault sets LayoutSaved to 0 but keeps the stored rectangles; WindowPlace then returns
    // the defaults because there is no layout.
    ASSERT_TRUE(WorkDefault(ws, ui));
    EXPECT_EQ(ws.Prefs.LayoutSaved, 0);
    EXPECT_EQ(ws.Prefs.Rects, before.Rects);
    for (int n = 1; n <= WindowRectCount; ++n)
        EXPECT_EQ(WindowPlace(ws.Prefs, n), DefaultWindowRect(n));
    EXPECT_EQ(ui.Messages(),
              std::vector<std::string>{std::string("WORKSHEET: ") + RestoreQuestion});
    EXPECT_EQ(ui.transcript.back().kind, "beep");
}

}  // namespace
}  // namespace tolvane
