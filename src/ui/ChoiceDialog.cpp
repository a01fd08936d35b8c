/*
 * A modal dialog that works in one of two modes. In Options mode, clicking a radio button records
 * that choice and accepts the dialog at once. In CheckBoxes mode, the three boxes and the optional
 * PDF box set print flags as they toggle, and Create Report accepts with ChoiceCreate set. Callers
 * read the outcome through Flags() after the dialog closes.
 */
#include "ui/ChoiceDialog.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tolvane::ui {

ChoiceDialog::ChoiceDialog(QWidget* parent, const QString& prompt,
                           const std::array<QString, 3>& options, ChoiceMode mode,
                           std::optional<bool> savePdf)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setWindowTitle("OPTIONS");
    setModal(true);
    auto* frame = new QFrame(this);
    frame->setObjectName("choiceFrame");
    frame->setStyleSheet(
        "#choiceFrame { background: #ffff00; } QLabel, QRadioButton, QCheckBox { color: black; }");
    auto* label = new QLabel(prompt, frame);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);

    auto* inner = new QVBoxLayout(frame);
    inner->addWidget(label);
    for (int n = 0; n < 3; ++n) {
        // The digit before the text is the access key.
        QString caption = QString("&%1 %2").arg(n + 1).arg(options[n]);
        options_[n] = new QRadioButton(caption, frame);
        checks_[n] = new QCheckBox(caption, frame);
        // An empty option text hides that slot. The widgets of the other mode are never shown.
        bool offered = !options[n].isEmpty();
        options_[n]->setVisible(offered && mode == ChoiceMode::Options);
        checks_[n]->setVisible(offered && mode == ChoiceMode::CheckBoxes);
        // Only the widget for the current mode goes into the layout; the other stays a hidden
        // child of the frame.
        inner->addWidget(mode == ChoiceMode::Options ? static_cast<QWidget*>(options_[n])
                                                     : checks_[n]);
        connect(options_[n], &QRadioButton::clicked, this, [this, n] { Choose(n); });
        connect(checks_[n], &QCheckBox::toggled, this, [this, n](bool on) {
            // The index picks the flag: box 1 sets probabilities, 2 sensitivities and 3 graphs.
            bool* flag[] = {&flags_.PrintProbabilities, &flags_.PrintSensitivities,
                            &flags_.PrintGraphs};
            *flag[n] = on;
        });
    }
    // Engineers circulate PDFs: the report can be saved as one instead of the Word document.
    pdf_ = new QCheckBox("Save as &PDF", frame);
    // Without a savePdf value the box is neither shown nor laid out.
    pdf_->setVisible(savePdf.has_value());
    if (savePdf) inner->addWidget(pdf_);
    // Connected before setChecked, so a true starting value reaches flags_.SaveAsPdf. A false one
    // emits nothing and leaves the flag as it was initialised.
    connect(pdf_, &QCheckBox::toggled, this, [this](bool on) { flags_.SaveAsPdf = on; });
    pdf_->setChecked(savePdf.value_or(false));
    create_ = new QPushButton("Create &Report", frame);
    // In Options mode a radio click already closes the dialog, so only CheckBoxes mode needs this
    // button.
    create_->setVisible(mode == ChoiceMode::CheckBoxes);
    create_->setAutoDefault(false);
    cancel_ = new QPushButton("&Cancel", frame);
    // No auto-default, so focusing Create or Cancel does not make Enter press it.
    cancel_->setAutoDefault(false);
    connect(create_, &QPushButton::clicked, this, [this] {
        flags_.ChoiceCreate = true;
        accept();
    });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(create_);
    buttons->addWidget(cancel_);
    inner->addLayout(buttons);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    setMinimumWidth(320);
}

// Records the clicked option and accepts at once, so at most one choice flag is ever set.
void ChoiceDialog::Choose(int n) {
    bool* flag[] = {&flags_.Choice1, &flags_.Choice2, &flags_.Choice3};
    *flag[n] = true;
    accept();
}

ChoiceFlags ChoiceDialog::Flags() const {
    ChoiceFlags f = flags_;
    // Any result other than Accepted reports a cancel with no choice. This covers Cancel, Escape,
    // the close button, and reading before the dialog has finished. The print and PDF flags are
    // returned as ticked.
    if (result() != QDialog::Accepted) {
        f.ChoiceCancel = true;
        f.Choice1 = f.Choice2 = f.Choice3 = false;
    }
    return f;
}

}  // namespace tolvane::ui
