#pragma once
// The one-value prompt "DATA": a text on yellow, one line to type the value in and "&OK".
// Enter, Tab and OK take the text; Esc, the close box and a double click in the text line
// cancel, so that the caller takes its default.

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;

namespace tolvane::ui {

class ValuePrompt : public QDialog {
    Q_OBJECT
  public:
    ValuePrompt(QWidget* parent, const QString& prompt, const QString& defaultText);

    // The text when the prompt was answered, nothing when it was cancelled.
    std::optional<QString> Answer() const;

    QLineEdit* TextLine() const { return text_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLabel* label_;
    QLineEdit* text_;
};

}  // namespace tolvane::ui
