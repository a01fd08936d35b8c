#pragma once
// Window places on the screens: the rectangles of the settings file are twips, 15 to a logical
// pixel; a saved place that lies on no screen any more (a laptop taken from its monitor) comes
// back onto the primary screen.

#include <span>

#include "workspace/Workspace.h"

namespace tolvane {

inline constexpr int TwipsPerPixel = 15;

struct PixelRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool operator==(const PixelRect&) const = default;
};

// Rounded to the nearest pixel.
PixelRect PixelsOf(const WindowRect& twips);
// A captured place, marked saved.
WindowRect TwipsOf(const PixelRect& pixels);

// The place itself when enough of its top edge (where the title bar is grabbed) lies on one of
// the screens; otherwise the same size, no larger than the primary screen, centred on it.
PixelRect KeptOnScreen(const PixelRect& place, std::span<const PixelRect> screens,
                       const PixelRect& primary);

}  // namespace tolvane
