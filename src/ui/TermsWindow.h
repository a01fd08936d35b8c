#pragma once
// The terms window "HELP SUMMARY": the formula terms (Math Terms) or the status words (Status
// Terms), one replacing the other in the same window.

#include <QWidget>
#include <string_view>

class QTextEdit;

namespace tolvane::ui {

class TermsWindow : public QWidget {
    Q_OBJECT
  public:
    explicit TermsWindow(QWidget* parent = nullptr);

    // "MathTerms" or "StatusTerms": the text and the caption change; anything else does
    // nothing. The window keeps its place and size.
    void HelpMessage(std::string_view help);
    QString Text() const;

  private:
    QTextEdit* text_;
};

}  // namespace tolvane::ui
