#pragma once
// The two drawn parts of the Results window: the probability picture and the sensitivity panel,
// each painting its plain data with the render functions the reports use too.

#include <QWidget>

#include "windows/ResultsPicture.h"
#include "windows/SensitivityPanel.h"

namespace tolvane::ui {

class ResultsPictureCanvas : public QWidget {
    Q_OBJECT
  public:
    explicit ResultsPictureCanvas(QWidget* parent = nullptr);
    void SetPicture(const ResultsPicture& picture);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    ResultsPicture picture_;
};

class SensitivityCanvas : public QWidget {
    Q_OBJECT
  public:
    explicit SensitivityCanvas(QWidget* parent = nullptr);
    void SetPanel(const SensitivityPanel& panel);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    SensitivityPanel panel_;
};

}  // namespace tolvane::ui
