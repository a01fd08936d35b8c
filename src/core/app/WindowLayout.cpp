/*
 * Gives each window rectangle its place, from the saved layout in Preferences or from a built-in
 * table, and carries the Worksheet's two layout commands. The commands only change Preferences
 * after an OK; windows read the places when they are next loaded.
 */
#include "app/WindowLayout.h"

#include <array>

namespace tolvane {
namespace {

// Top, Left, Height, Width in twips.
constexpr std::array<WindowRect, WindowRectCount> Defaults = {{
    {0, 1250, 1500, 9555},
    {1935, 100, 6881, 9130},
    {3000, 3500, 5400, 7500},
    {1500, 2250, 6400, 7500},
    {0, 100, 4425, 8425},
    {1860, 3630, 5400, 7500},
    {1500, 1250, 5400, 9130},
    {0, 0, 3000, 9500},
    {6900, 1250, 2000, 9130},
}};

bool ValidRect(int n) {
    return n >= 1 && n <= WindowRectCount;
}

}  // namespace

WindowRect DefaultWindowRect(int n) {
    // Index n - 1 because the table's first entry is rectangle 1; a number outside 1..9 gives an
    // all-zero rectangle.
    return ValidRect(n) ? Defaults[static_cast<size_t>(n - 1)] : WindowRect{};
}

bool SavedPlaceUsed(const Preferences& prefs, int n) {
    // Any nonzero LayoutSaved counts, -1 included; a zero height marks a rectangle never captured,
    // which keeps its default.
    return ValidRect(n) && prefs.LayoutSaved != 0 &&
           prefs.Rects[static_cast<size_t>(n - 1)].Height != 0;
}

WindowRect WindowPlace(const Preferences& prefs, int n) {
    if (!ValidRect(n)) return WindowRect{};
    if (!SavedPlaceUsed(prefs, n)) return DefaultWindowRect(n);
    return prefs.Rects[static_cast<size_t>(n - 1)];
}

bool WindowSet(Workspace& ws, Ui& ui, const std::vector<WindowState>& windows) {
    const char* question =
        "Save the size and placement of \r\nall opened Tolvane windows?\r\n"
        "(Effective at next program startup.)";
    if (ui.Message("WORKSHEET", question, Buttons::OKCancel, Icon::None) != Answer::OK)
        return false;
    ws.Prefs.LayoutSaved = 1;
    // Rounds each value to float precision and back, so the stored number keeps about seven
    // significant digits.
    auto single = [](double v) { return static_cast<double>(static_cast<float>(v)); };
    for (const WindowState& w : windows) {
        // A skipped window keeps whatever rectangle was captured for it before.
        if (!ValidRect(w.Rect) || w.Rect == 8 || !w.Open || w.Minimised) continue;
        ws.Prefs.Rects[static_cast<size_t>(w.Rect - 1)] = {
            single(w.Place.Top), single(w.Place.Left), single(w.Place.Height),
            single(w.Place.Width), true};
    }
    ui.Beep();
    return true;
}

bool WorkDefault(Workspace& ws, Ui& ui) {
    const char* question =
        "Restore the original size and placement of \r\nall Tolvane windows?\r\n"
        "(Effective at next program startup.)";
    if (ui.Message("WORKSHEET", question, Buttons::OKCancel, Icon::None) != Answer::OK)
        return false;
    ws.Prefs.LayoutSaved = 0;
    ui.Beep();
    return true;
}

}  // namespace tolvane
