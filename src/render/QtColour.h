#pragma once
// The core's colours as Qt colours.

#include <QColor>

#include "stats/StatusColours.h"

namespace tolvane::render {

inline QColor ToQColor(const Rgb& c) {
    return QColor(c.Red, c.Green, c.Blue);
}

// A colour written &H..BBGGRR: blue in the high byte, red in the low one (&HFFFF00 is cyan).
inline QColor FromBgr(unsigned bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

}  // namespace tolvane::render
