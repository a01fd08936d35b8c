#pragma once
// The picture band of the Variables window: the selected variable's distribution, its value
// labels and the Peaking and Skew scroll bars. It shows what its controller decides and tells it
// when the user moves a scroll bar.

#include <QWidget>
#include <functional>

#include "windows/VariablesPictureView.h"

class QLabel;
class QScrollBar;

namespace tolvane {
class VariablesPictureController;
}

namespace tolvane::ui {

class VariablesPictureWidget : public QWidget, public VariablesPictureView {
    Q_OBJECT
  public:
    explicit VariablesPictureWidget(QWidget* parent = nullptr);

    void SetController(VariablesPictureController* controller) { controller_ = controller; }
    // The frame around the picture takes a caption the drawing names.
    std::function<void(const QString&)> frameCaption;

    void ShowPicture(const VariablesPicture& picture) override;

    const VariablesPicture& Picture() const { return picture_; }
    QScrollBar* PeakingBar() const { return peaking_; }
    QScrollBar* SkewBar() const { return skew_; }
    // The label of that object name ("VarStd", "VarWt", ...).
    QLabel* Label(const QString& name) const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QWidget* MakeLabels();
    QWidget* MakeScrollBars();

    VariablesPictureController* controller_ = nullptr;
    VariablesPicture picture_;
    QLabel *min_, *max_, *average_, *stdDev_, *peakingValue_, *skewValue_;
    QLabel *peakingCaption_, *skewCaption_;
    QScrollBar *peaking_, *skew_;
};

}  // namespace tolvane::ui
