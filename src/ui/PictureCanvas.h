#pragma once
// The cyan band that shows a record's distribution picture.

#include <QWidget>

#include "windows/WorksheetPicture.h"

namespace tolvane::ui {

class PictureCanvas : public QWidget {
    Q_OBJECT
  public:
    explicit PictureCanvas(QWidget* parent = nullptr);
    void SetPicture(const WorksheetPicture& picture);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    WorksheetPicture picture_;
};

}  // namespace tolvane::ui
