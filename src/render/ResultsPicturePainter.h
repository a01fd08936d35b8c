#pragma once
// Draws the Results window's probability picture from its plain data: the cyan ground, the
// yellow bars between the MIN and MAX ticks, the pointer to the Average, the red limit markers
// with their values, the spread and typical value on the left, the status on the right and the
// message layer over everything.

#include <QPainter>
#include <QRect>
#include <QSize>

#include "windows/ResultsPicture.h"

namespace tolvane::render {

// The picture's size in logical pixels at the window's scale.
QSize ResultsPictureSize();

// Draws the picture scaled to fit `area`, keeping its shape, from area's top left corner.
void PaintResultsPicture(QPainter& painter, QRect area, const ResultsPicture& picture);

}  // namespace tolvane::render
