#pragma once
// Draws one graph of a record from its plain data: the frame with the axis labels, the record's
// and the variable's names and the scale texts around the dark plot; in the plot the limit
// bands, the grid of both axes and the curves with a box round each point. A message, when
// given, stands over the plot.

#include <QPainter>
#include <QRect>
#include <QSize>
#include <QString>

#include "windows/GraphPicture.h"

namespace tolvane::render {

namespace graphframe {
inline constexpr int Width = 8225;  // twips: the frame of the Graph window's design
inline constexpr int Height = 3725;
inline constexpr int PlotLeft = 1650;
inline constexpr int PlotTop = 300;
}  // namespace graphframe

// The frame's size in logical pixels at the window's scale.
QSize GraphFrameSize();

// Draws the frame scaled to fit `area` (keeping its shape). `picture` may be null for an empty
// plot; `message` ("GRAPH DATA NOT AVAILABLE", ...) is drawn over the plot when not empty, and
// then the axis labels only when axesShown.
void PaintGraph(QPainter& painter, QRect area, const GraphPicture* picture, const QString& message,
                bool axesShown);

// The plot area of a frame drawn into `area`, in the painter's coordinates.
QRectF GraphPlotRect(QRect area);

}  // namespace tolvane::render
