#pragma once
// The Results window "RESULTS": the Min/Max Solutions text, the probability picture and the
// scrolling panel of sensitivities and optimum values of the record selected in the Worksheet.
// It shows what its controller works out.

#include <QWidget>
#include <functional>

#include "windows/ResultsView.h"

class QLabel;
class QPlainTextEdit;
class QScrollArea;

namespace tolvane {
class ResultsController;
}

namespace tolvane::ui {

class ResultsPictureCanvas;
class SensitivityCanvas;

class ResultsWindow : public QWidget, public ResultsView {
    Q_OBJECT
  public:
    explicit ResultsWindow(QWidget* parent = nullptr);

    void SetController(tolvane::ResultsController* controller) { controller_ = controller; }
    std::function<void(bool)> menuChecked;  // the Worksheet's View > Results check mark
    std::function<void()> escape;           // Esc: back to the Worksheet's grid
    // The file an export is written to (empty: cancelled); tests replace the dialog.
    std::function<QString(QWidget*)> askFile;

    void ShowResults(const ResultsContent& content) override;
    void SetShown(bool shown) override;
    void SetMenuChecked(bool checked) override;

    // What the window shows, for tests.
    QPlainTextEdit* Solutions() const { return solutions_; }
    const ResultsContent& Content() const { return content_; }
    QScrollArea* Panel() const { return panel_; }
    QWidget* Picture() const;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    tolvane::ResultsController* controller_ = nullptr;
    ResultsContent content_;
    QPlainTextEdit* solutions_;
    ResultsPictureCanvas* picture_;
    QScrollArea* panel_;
    SensitivityCanvas* sensitivities_;
};

}  // namespace tolvane::ui
