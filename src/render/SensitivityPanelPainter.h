#pragma once
// Draws the Results window's sensitivity panel from its plain data: the column headings, one row
// per variable with its name, its bar about the Average's place, its percentage and its optimum
// value, and the thin green line at the Average down all rows.

#include <QPainter>
#include <QRect>

#include "windows/SensitivityPanel.h"

namespace tolvane::render {

namespace sensitivitypanel {
inline constexpr int Width = 8700;  // twips: room for the optimum values after the percents
}

// The panel's size in logical pixels at the window's scale (its whole height, for scrolling).
QSize SensitivityPanelSize(const SensitivityPanel& panel);

// Draws the panel with its top left corner at area's, at the scale that fits its width into
// area's; what lies below area is left out.
void PaintSensitivityPanel(QPainter& painter, QRect area, const SensitivityPanel& panel);

}  // namespace tolvane::render
