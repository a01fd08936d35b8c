#pragma once
// Where each window opens, and the Worksheet's commands that save or forget the layout.
// Rectangles are numbered as in the settings file:
//   1 data entry help, 2 Results, 3 Equations, 4 start-up, 5 Graph, 6 Variables, 7 Worksheet,
//   8 Math Terms / Status Terms, 9 worksheet notes.

#include <vector>

#include "port/Ui.h"
#include "workspace/Workspace.h"

namespace tolvane {

inline constexpr int WindowRectCount = 9;

// The place of rectangle n (1..9) when no layout is saved. Rectangle 8 keeps its design place;
// only its size is given (Top and Left are 0).
WindowRect DefaultWindowRect(int n);

// Whether rectangle n is taken from the settings: a layout is saved and the rectangle's height
// is not 0.
bool SavedPlaceUsed(const Preferences& prefs, int n);

// The place a window takes when it is loaded: the default when no layout is saved or the saved
// height is 0, otherwise the saved rectangle.
WindowRect WindowPlace(const Preferences& prefs, int n);

// A window as the Save Window Settings command finds it.
struct WindowState {
    int Rect = 0;  // rectangle number
    bool Open = false;
    bool Minimised = false;
    WindowRect Place;
};

// "&Save Window Settings": on OK captures every open, not minimised window (rectangle 8 is never
// captured) as single-precision numbers, sets LayoutSaved to 1 and beeps. Returns whether the
// user said OK.
bool WindowSet(Workspace& ws, Ui& ui, const std::vector<WindowState>& windows);

// "Restore &Default Window Settings": on OK sets LayoutSaved to 0 and beeps; the saved
// rectangles stay. Returns whether the user said OK.
bool WorkDefault(Workspace& ws, Ui& ui);

}  // namespace tolvane
