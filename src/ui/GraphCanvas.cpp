/*
 * Paints the graph frame from a stored window state and turns pointer positions into tooltips.
 * SetState copies the state and schedules a repaint. Both paintEvent and outside callers draw
 * through PaintInto. Mouse moves call PointTip, which maps pixels into the plot's twip coordinates
 * before asking for the nearest point's text.
 */
#include "ui/GraphCanvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "render/GraphPainter.h"

namespace tolvane::ui {

GraphCanvas::GraphCanvas(QWidget* parent) : QWidget(parent) {
    setFixedSize(render::GraphFrameSize());
    // Tracking sends move events with no button held, which the hover tips need.
    setMouseTracking(true);
}

void GraphCanvas::SetState(const GraphWindowState& state) {
    state_ = state;
    update();
}

QSize GraphCanvas::sizeHint() const {
    return render::GraphFrameSize();
}

void GraphCanvas::PaintInto(QPainter& p, QRect area) const {
    // The optional picture is passed as a pointer, null when the state holds none.
    render::PaintGraph(p, area, state_.Picture ? &*state_.Picture : nullptr,
                       QString::fromStdString(state_.Message), state_.AxesShown);
}

void GraphCanvas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    PaintInto(p, rect());
}

QString GraphCanvas::PointTip(QPoint pos) const {
    // A tip is given only for a drawn picture with its axes shown.
    if (!state_.Picture || !state_.AxesShown || !state_.Picture->Drawn) return {};
    const QRectF plot = render::GraphPlotRect(rect());
    if (plot.width() <= 0) return {};
    // One scale serves both axes: if the plot were 500 px wide and PlotWidth 5000, it is 10 twips
    // per pixel, so a pointer 20 px right of the plot's left edge gives x = 200 and reach = 50.
    const double twipsPerPixel = graph::PlotWidth / plot.width();
    const int x = qRound((pos.x() - plot.left()) * twipsPerPixel);
    const int y = qRound((pos.y() - plot.top()) * twipsPerPixel);
    // Within five pixels of the point.
    const int reach = qRound(5 * twipsPerPixel);
    return QString::fromStdString(GraphPointText(*state_.Picture, x, y, reach));
}

void GraphCanvas::mouseMoveEvent(QMouseEvent* event) {
    const QString tip = PointTip(event->position().toPoint());
    // An empty tip hides any tooltip still on screen.
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPosition().toPoint(), tip, this);
}

}  // namespace tolvane::ui
