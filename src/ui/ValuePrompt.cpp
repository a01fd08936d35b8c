/*
 * A modal dialog that asks for one line of text under a prompt on a yellow frame. OK and Return
 * accept it. An event filter on the line makes Tab accept and a double click reject. Answer gives
 * the typed text only after the dialog was accepted.
 */
#include "ui/ValuePrompt.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/ScreenUnits.h"

namespace tolvane::ui {

ValuePrompt::ValuePrompt(QWidget* parent, const QString& prompt, const QString& defaultText)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setWindowTitle("DATA");
    setModal(true);
    auto* frame = new QFrame(this);
    frame->setObjectName("promptFrame");
    // The selector is tied to the frame's object name, so only the frame is yellow; labels stay
    // black on it whatever the theme.
    frame->setStyleSheet("#promptFrame { background: #ffff00; } QLabel { color: black; }");
    label_ = new QLabel(prompt, frame);
    label_->setAlignment(Qt::AlignCenter);
    label_->setWordWrap(true);
    text_ = new QLineEdit(defaultText, frame);
    text_->installEventFilter(this);
    auto* ok = new QPushButton("&OK", frame);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(text_, &QLineEdit::returnPressed, this, &QDialog::accept);

    auto* inner = new QVBoxLayout(frame);
    inner->addWidget(label_, 1);
    inner->addWidget(text_);
    inner->addWidget(ok, 0, Qt::AlignHCenter);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    setMinimumSize(Pixels(3585), Pixels(2250));
    // The default is selected so that the first keystroke replaces it.
    text_->selectAll();
    text_->setFocus();
}

std::optional<QString> ValuePrompt::Answer() const {
    // result() starts as Rejected, so before the dialog finishes this is also empty.
    if (result() != QDialog::Accepted) return std::nullopt;
    return text_->text();
}

bool ValuePrompt::eventFilter(QObject* watched, QEvent* event) {
    if (watched == text_) {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab) {
            // Returning true consumes the Tab, so focus does not move on to the OK button.
            accept();
            return true;
        }
        if (event->type() == QEvent::MouseButtonDblClick) {
            // The double click is consumed too, so it does not select a word before the dialog
            // goes away.
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace tolvane::ui
