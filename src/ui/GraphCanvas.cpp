#include "ui/GraphCanvas.h"

#include <QPainter>

#include "render/GraphPainter.h"

namespace tolvane::ui {

GraphCanvas::GraphCanvas(QWidget* parent) : QWidget(parent) {
    setFixedSize(render::GraphFrameSize());
}

void GraphCanvas::SetState(const GraphWindowState& state) {
    state_ = state;
    update();
}

QSize GraphCanvas::sizeHint() const {
    return render::GraphFrameSize();
}

void GraphCanvas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    render::PaintGraph(p, rect(), state_.Picture ? &*state_.Picture : nullptr,
                       QString::fromStdString(state_.Message), state_.AxesShown);
}

}  // namespace tolvane::ui
