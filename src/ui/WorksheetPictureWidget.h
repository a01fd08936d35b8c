#pragma once
// The top band of the Worksheet window: the selected record's distribution picture, its status
// and statistics labels and the two limit adjusters. It shows what its controller decides and
// tells it when the user moves an adjuster.

#include <QGroupBox>
#include <functional>

#include "windows/LimitChange.h"
#include "windows/PictureView.h"

class QLabel;
class QScrollBar;

namespace tolvane {
class WorksheetPictureController;
}

namespace tolvane::ui {

class PictureCanvas;

class WorksheetPictureWidget : public QGroupBox, public PictureView {
    Q_OBJECT
  public:
    explicit WorksheetPictureWidget(QWidget* parent = nullptr);

    // The controller told of adjuster moves; may be set after construction.
    void SetController(WorksheetPictureController* controller) { controller_ = controller; }
    // What the Worksheet window does when the picture asks for the grid.
    std::function<void(int)> selectLimitColumn;
    std::function<void()> focusGrid;

    void ShowPicture(const WorksheetPicture& picture) override;
    void SelectLimitColumn(int column) override;
    void FocusGrid() override;

    const WorksheetPicture& Picture() const { return picture_; }
    QScrollBar* Adjuster(LimitSide side) const;
    QLabel* StatusLabel() const { return status_; }
    PictureCanvas* Canvas() const { return canvas_; }

  private:
    QWidget* MakeAdjusters();
    QWidget* MakeStatistics();

    WorksheetPictureController* controller_ = nullptr;
    WorksheetPicture picture_;
    PictureCanvas* canvas_;
    QLabel* status_;
    QLabel *min_, *average_, *max_, *stdDev_, *typical_;
    QLabel *minCaption_, *maxCaption_;
    QScrollBar *minScroll_, *maxScroll_;
};

}  // namespace tolvane::ui
