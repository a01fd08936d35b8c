/*
 * Sizes and moves a Qt window to a given rectangle after KeptOnScreen has checked it against the
 * available area of every screen, with the primary screen's area passed as well. The overload with
 * settings takes rectangle n from the preferences and converts it to pixels.
 */
#include "ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <vector>

#include "app/WindowLayout.h"

namespace tolvane::ui {

namespace {

PixelRect FromQRect(const QRect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}

}  // namespace

void PlaceWindow(QWidget& window, const PixelRect& place) {
    std::vector<PixelRect> screens;
    for (QScreen* s : QGuiApplication::screens())
        screens.push_back(FromQRect(s->availableGeometry()));
    QScreen* primary = QGuiApplication::primaryScreen();
    PixelRect kept =
        primary ? KeptOnScreen(place, screens, FromQRect(primary->availableGeometry())) : place;
    window.resize(kept.Width, kept.Height);
    // Size goes before position, as PlaceOf reads them back.
    window.move(kept.Left, kept.Top);
}

void PlaceWindow(QWidget& window, const Preferences& prefs, int rect) {
    PlaceWindow(window, PixelsOf(WindowPlace(prefs, rect)));
}

PixelRect PlaceOf(const QWidget& window) {
    return {window.x(), window.y(), window.width(), window.height()};
}

}  // namespace tolvane::ui
