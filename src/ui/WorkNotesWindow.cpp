#include "ui/WorkNotesWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QTextEdit>
#include <QVBoxLayout>

#include "ui/NoteTextDocument.h"
#include "ui/NotesFontDialog.h"
#include "ui/ScreenUnits.h"
#include "windows/WorkNotesController.h"

namespace tolvane::ui {

WorkNotesWindow::WorkNotesWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle("NOTES");
    askFont = [](QWidget* owner, const RtfFormat& preset) {
        return NotesFontDialog::Ask(owner, preset);
    };
    box_ = new QTextEdit(this);
    box_->setAcceptRichText(true);
    QFont font(QString::fromStdString(RtfFormat{}.Font));
    font.setPointSizeF(RtfFormat{}.Size);
    box_->document()->setDefaultFont(font);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box_);
    // The default place when no place was kept: top 6900, left 1250, 9130 by 2000 twips.
    setGeometry(Pixels(1250), Pixels(6900), Pixels(9130), Pixels(2000));

    connect(box_, &QTextEdit::textChanged, this, [this] {
        if (controller_) controller_->BoxChanged();
    });
    box_->installEventFilter(this);
    box_->viewport()->installEventFilter(this);
}

bool WorkNotesWindow::eventFilter(QObject* watched, QEvent* event) {
    if (!controller_) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            controller_->BoxTouched();
            break;
        case QEvent::KeyPress:
            if (watched == box_) {
                controller_->BoxTouched();
                if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
                    controller_->EscPressed();
            }
            break;
        case QEvent::FocusOut:
            if (watched == box_) controller_->FocusLost();
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

void WorkNotesWindow::closeEvent(QCloseEvent* event) {
    if (controller_) controller_->Closed();
    event->accept();
}

void WorkNotesWindow::SetNote(const RtfDocument& note) {
    FillTextDocument(*box_->document(), note);
    // A note opens at its beginning, as a loaded text does.
    box_->moveCursor(QTextCursor::Start);
}

RtfDocument WorkNotesWindow::Note() const {
    return NoteFromTextDocument(*box_->document());
}

void WorkNotesWindow::SetCaption(std::string_view caption) {
    setWindowTitle(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
}

void WorkNotesWindow::SetShown(bool shown) {
    setVisible(shown);
    if (shown) raise();
}

void WorkNotesWindow::SetMenuChecked(bool checked) {
    if (menuChecked) menuChecked(checked);
}

RtfFormat WorkNotesWindow::SelectionFormat() const {
    return FromCharFormat(box_->currentCharFormat(), box_->document()->defaultFont());
}

std::optional<RtfFormat> WorkNotesWindow::AskFont(const RtfFormat& preset) {
    return askFont(this, preset);
}

void WorkNotesWindow::FormatSelection(const RtfFormat& format) {
    // The seven attributes replace the selection's; with nothing selected they apply to what is
    // typed next.
    box_->mergeCurrentCharFormat(ToCharFormat(format));
}

}  // namespace tolvane::ui
