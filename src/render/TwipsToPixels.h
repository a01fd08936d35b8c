#pragma once
// The pictures are laid out in twips; they are drawn at 15 twips to a logical pixel.

#include <QPoint>
#include <QRect>
#include <QtGlobal>

#include "windows/PictureLayout.h"

namespace tolvane::render {

inline constexpr double TwipsPerPixel = 15;

inline int Px(double twips) {
    return qRound(twips / TwipsPerPixel);
}

// Edges are converted, not sizes, so that bars side by side in twips stay side by side.
inline QRect PxRect(const TwipsRect& r, QPoint origin) {
    int left = Px(r.Left), top = Px(r.Top);
    return QRect(origin.x() + left, origin.y() + top, Px(r.Right()) - left, Px(r.Bottom()) - top);
}

}  // namespace tolvane::render
