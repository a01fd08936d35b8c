/*
 * Converts window rectangles between settings twips and pixels, and brings a window that no screen
 * can grab back onto the primary screen. GripOn tests whether the window's title-bar strip
 * overlaps a screen enough to be dragged. KeptOnScreen tries every screen before it shrinks and
 * centres the window.
 */
#include "app/ScreenPlacement.h"

#include <algorithm>
#include <cmath>

namespace tolvane {

namespace {

// How much of the title bar must be seen for the user to take hold of the window.
constexpr int GripWidth = 48;
constexpr int GripHeight = 16;

int Round(double twips) {
    return static_cast<int>(std::lround(twips / TwipsPerPixel));
}

bool GripOn(const PixelRect& place, const PixelRect& screen) {
    int left = std::max(place.Left, screen.Left);
    int right = std::min(place.Left + place.Width, screen.Left + screen.Width);
    int top = std::max(place.Top, screen.Top);
    int bottom = std::min(place.Top + GripHeight, screen.Top + screen.Height);
    // The width needed is 48 pixels, or the whole window if it is narrower. The height needed is
    // the full 16-pixel strip, so a window whose top lies even 1 pixel above the screen fails: 15
    // is less than 16.
    return right - left >= std::min(GripWidth, place.Width) && bottom - top >= GripHeight;
}

}  // namespace

PixelRect PixelsOf(const WindowRect& twips) {
    return {Round(twips.Left), Round(twips.Top), Round(twips.Width), Round(twips.Height)};
}

WindowRect TwipsOf(const PixelRect& pixels) {
    return {static_cast<double>(pixels.Top) * TwipsPerPixel,
            static_cast<double>(pixels.Left) * TwipsPerPixel,
            static_cast<double>(pixels.Height) * TwipsPerPixel,
            static_cast<double>(pixels.Width) * TwipsPerPixel, true};
}

PixelRect KeptOnScreen(const PixelRect& place, std::span<const PixelRect> screens,
                       const PixelRect& primary) {
    for (const PixelRect& screen : screens)
        if (GripOn(place, screen)) return place;
    PixelRect moved = place;
    moved.Width = std::min(place.Width, primary.Width);
    moved.Height = std::min(place.Height, primary.Height);
    // Example: on a 1920-wide primary screen at Left 0, a 2000-wide window becomes 1920 wide at
    // Left 0, and an 800-wide window sits at Left 560.
    moved.Left = primary.Left + (primary.Width - moved.Width) / 2;
    moved.Top = primary.Top + (primary.Height - moved.Height) / 2;
    return moved;
}

}  // namespace tolvane
