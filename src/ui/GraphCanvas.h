#pragma once
// The drawn frame of the Graph window: the plot with its labels, painted with the render
// function the reports use too.

#include <QWidget>

#include "windows/GraphView.h"

namespace tolvane::ui {

class GraphCanvas : public QWidget {
    Q_OBJECT
  public:
    explicit GraphCanvas(QWidget* parent = nullptr);
    void SetState(const GraphWindowState& state);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    GraphWindowState state_;
};

}  // namespace tolvane::ui
