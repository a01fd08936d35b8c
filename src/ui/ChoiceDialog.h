#pragma once
// The choice dialog "OPTIONS": a bold question on yellow and up to three options, either as
// option buttons (a click is the answer) or as check boxes with "Create &Report"; the report's
// questions have a "Save as &PDF" box below the options. "&Cancel", Esc and the close box
// cancel.

#include <QDialog>
#include <array>
#include <optional>

#include "port/Ui.h"

class QAbstractButton;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace tolvane::ui {

class ChoiceDialog : public QDialog {
    Q_OBJECT
  public:
    // savePdf: the "Save as PDF" box ticked or not at first; none, no box.
    ChoiceDialog(QWidget* parent, const QString& prompt, const std::array<QString, 3>& options,
                 ChoiceMode mode, std::optional<bool> savePdf = std::nullopt);

    // The flags as the dialog was left; a dialog closed without an answer is cancelled.
    ChoiceFlags Flags() const;

    QRadioButton* Option(int n) const { return options_[n]; }
    QCheckBox* Check(int n) const { return checks_[n]; }
    QCheckBox* PdfCheck() const { return pdf_; }
    QPushButton* CreateButton() const { return create_; }
    QPushButton* CancelButton() const { return cancel_; }

  private:
    void Choose(int n);

    std::array<QRadioButton*, 3> options_{};
    std::array<QCheckBox*, 3> checks_{};
    QCheckBox* pdf_;
    QPushButton* create_;
    QPushButton* cancel_;
    ChoiceFlags flags_;
};

}  // namespace tolvane::ui
