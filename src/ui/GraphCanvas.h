#pragma once
// The drawn frame of the Graph window: the plot with its labels, painted with the render
// function the reports use too. A pointer resting on a curve's point is told its values.

#include <QWidget>

#include "windows/GraphView.h"

namespace tolvane::ui {

class GraphCanvas : public QWidget {
    Q_OBJECT
  public:
    explicit GraphCanvas(QWidget* parent = nullptr);
    void SetState(const GraphWindowState& state);
    QSize sizeHint() const override;
    // The tip for a pointer at pos: the values of the point it rests on, or empty.
    QString PointTip(QPoint pos) const;
    // Paints the frame into any device, at that device's size.
    void PaintInto(QPainter& painter, QRect area) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    GraphWindowState state_;
};

}  // namespace tolvane::ui
