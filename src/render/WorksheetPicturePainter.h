#pragma once
// Draws a Worksheet record's distribution picture from its plain data: the cyan ground, the
// yellow bars on their base line with "Min", the average mark and "Max" under them, the red
// limit markers with their captions and values, the record's name and the text label.

#include <QPainter>
#include <QSize>

#include "windows/WorksheetPicture.h"

namespace tolvane::render {

// The picture's size in logical pixels.
QSize WorksheetPictureSize();

// Draws the picture with its top left corner at origin, in logical pixels of the painter's
// device, in the painter's font.
void PaintWorksheetPicture(QPainter& painter, const WorksheetPicture& picture, QPoint origin);

// Colours of the picture.
QColor PictureGround();  // cyan
QColor BarFill();        // yellow
QColor LimitColour();    // red

}  // namespace tolvane::render
