// Window places in pixels, and saved places brought back onto a screen.

#include <gtest/gtest.h>

#include <vector>

#include "app/ScreenPlacement.h"

namespace tolvane {
namespace {

// Each pixel value is the twips value divided by 15, rounded to the nearest whole number.
// WindowRect is ordered top, left, height, width, while PixelRect is x, y, width, height. For
// example, top 1250 gives 83.3, which rounds to 83, and width 9130 gives 608.7, which rounds to
// 609.
TEST(ScreenPlacement, TwipsAreFifteenToAPixel) {
    struct Case {
        WindowRect twips;
        PixelRect pixels;
    };
    const Case cases[] = {
        {{1500, 1250, 5400, 9130}, {83, 100, 609, 360}},   // the Worksheet's default place
        {{1500, 2250, 6405, 7500}, {150, 100, 500, 427}},  // the start-up window
        {{7, 8, 0, 22}, {1, 0, 1, 0}},                     // halves and less
        {{-30, -15, 15, 15}, {-1, -2, 1, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PixelsOf(c.twips), c.pixels);
        // TwipsOf multiplies by 15 and marks the place as saved. Converting back to pixels must
        // then give the same values again.
        WindowRect back = TwipsOf(c.pixels);
        EXPECT_TRUE(back.Saved);
        EXPECT_EQ(PixelsOf(back), c.pixels) << "a captured place reads back the same";
    }
}

// A place that cannot be kept is centred on the primary screen. The x is (1366 - 600) / 2 = 383
// and the y is (768 - 400) / 2 = 184. A window larger than the primary is made to fill it. The
// title bar must be visible: 66 pixels of it on screen keep the place, but 16 pixels or a bar
// above the top edge do not.
TEST(ScreenPlacement, APlaceOnNoScreenComesBackOntoThePrimary) {
    const PixelRect laptop{0, 0, 1366, 768};
    const PixelRect monitor{1366, 0, 1920, 1080};
    struct Case {
        const char* what;
        PixelRect place;
        std::vector<PixelRect> screens;
        PixelRect expected;
    };
    const Case cases[] = {
        {"on the laptop", {100, 100, 600, 400}, {laptop}, {100, 100, 600, 400}},
        {"on the monitor, both attached",
         {2000, 200, 600, 400},
         {laptop, monitor},
         {2000, 200, 600, 400}},
        {"on the monitor, now unplugged", {2000, 200, 600, 400}, {laptop}, {383, 184, 600, 400}},
        {"mostly off the right edge, title still seen",
         {1300, 10, 600, 400},
         {laptop},
         {1300, 10, 600, 400}},
        {"only a sliver of the title seen", {1350, 10, 600, 400}, {laptop}, {383, 184, 600, 400}},
        {"title bar above the screen", {100, -50, 600, 400}, {laptop}, {383, 184, 600, 400}},
        {"larger than the primary", {5000, 5000, 2000, 900}, {laptop}, {0, 0, 1366, 768}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(KeptOnScreen(c.place, c.screens, laptop), c.expected);
    }
}

}  // namespace
}  // namespace tolvane
