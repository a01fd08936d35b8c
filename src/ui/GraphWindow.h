#pragma once
// The Graph window "GRAPH": one graph of the record selected in the Worksheet and the slider that
// selects among its graphs. It shows what its controller works out.

#include <QWidget>
#include <functional>

#include "windows/GraphView.h"

class QLabel;
class QSlider;

namespace tolvane {
class GraphController;
}

namespace tolvane::ui {

class GraphCanvas;

class GraphWindow : public QWidget, public GraphView {
    Q_OBJECT
  public:
    explicit GraphWindow(QWidget* parent = nullptr);

    void SetController(tolvane::GraphController* controller) { controller_ = controller; }
    std::function<void(bool)> menuChecked;  // the Worksheet's View > Graphs check mark
    // The file an export is written to (empty: cancelled); tests replace the dialog.
    std::function<QString(QWidget*)> askFile;

    void ShowGraph(const GraphWindowState& state) override;
    void SetShown(bool shown) override;
    void SetMenuChecked(bool checked) override;

    // When the window is shown at its tall height, it and its slider take the focus, so the
    // arrow keys step through the graphs.
    void FocusSliderWhenTall();

    // What the window shows, for tests.
    QSlider* Slider() const { return slider_; }
    GraphCanvas* Canvas() const { return canvas_; }
    const GraphWindowState& State() const { return state_; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void FitHeight(int twips);

    tolvane::GraphController* controller_ = nullptr;
    GraphWindowState state_;
    GraphCanvas* canvas_;
    QLabel* sliderCaption_;
    QSlider* slider_;
    bool settingSlider_ = false;
};

}  // namespace tolvane::ui
