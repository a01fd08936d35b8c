#pragma once
// Draws the Variables window's distribution picture from its plain data: the cyan ground, the
// variable's name over the yellow bars, "Min", the average mark and "Max" under them, or the
// text shown instead of the bars.

#include <QPainter>
#include <QSize>

#include "windows/VariablesPicture.h"

namespace tolvane::render {

// The picture's size in logical pixels.
QSize VariablesPictureSize();

// Draws the picture with its top left corner at origin, in logical pixels of the painter's
// device, in the painter's font.
void PaintVariablesPicture(QPainter& painter, const VariablesPicture& picture, QPoint origin);

}  // namespace tolvane::render
