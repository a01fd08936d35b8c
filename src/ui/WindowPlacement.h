#pragma once
// Windows take the places the settings give them (rectangle n of the settings file), brought
// back onto a screen when the saved place lies on none of today's screens.

#include "app/ScreenPlacement.h"
#include "workspace/Workspace.h"

class QWidget;

namespace tolvane::ui {

void PlaceWindow(QWidget& window, const Preferences& prefs, int rect);
// Moves and sizes the window (its frame at Left, Top; its inside Width by Height).
void PlaceWindow(QWidget& window, const PixelRect& place);
// Where the window is now, as Save Window Settings captures it.
PixelRect PlaceOf(const QWidget& window);

}  // namespace tolvane::ui
