/*
 * A top-level window filled edge to edge by one NoteBox, acting as the NotesView of a
 * WorkNotesController. Most view calls pass straight to the box. The caption and visibility go to
 * the window, the check mark to the menuChecked callback, and AskFont goes through the replaceable
 * askFont function, which by default opens NotesFontDialog.
 */
#include "ui/WorkNotesWindow.h"

#include <QCloseEvent>
#include <QVBoxLayout>

#include "ui/NoteBox.h"
#include "ui/NotesFontDialog.h"
#include "ui/ScreenUnits.h"
#include "windows/WorkNotesController.h"

namespace tolvane::ui {

WorkNotesWindow::WorkNotesWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle("NOTES");
    askFont = [](QWidget* owner, const RtfFormat& preset) {
        return NotesFontDialog::Ask(owner, preset);
    };
    box_ = new NoteBox(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box_);
    // The default place when no place was kept: top 6900, left 1250, 9130 by 2000 twips.
    setGeometry(Pixels(1250), Pixels(6900), Pixels(9130), Pixels(2000));
}

void WorkNotesWindow::SetController(tolvane::WorkNotesController* controller) {
    controller_ = controller;
    // A null controller also clears the box's controller, so the box reports to no one.
    box_->SetController(controller ? &controller->Box() : nullptr);
}

QTextEdit* WorkNotesWindow::Box() const {
    return box_;
}

void WorkNotesWindow::closeEvent(QCloseEvent* event) {
    // The controller is told and the close is always accepted; this window never refuses to close.
    if (controller_) controller_->Closed();
    event->accept();
}

void WorkNotesWindow::SetNote(const RtfDocument& note) {
    box_->SetNote(note);
}

RtfDocument WorkNotesWindow::Note() const {
    return box_->Note();
}

void WorkNotesWindow::SetCaption(std::string_view caption) {
    setWindowTitle(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
}

void WorkNotesWindow::SetShown(bool shown) {
    setVisible(shown);
    // Raised only when shown, so a hidden window stays where it is in the stacking order.
    if (shown) raise();
}

void WorkNotesWindow::SetMenuChecked(bool checked) {
    // Does nothing when no callback is set.
    if (menuChecked) menuChecked(checked);
}

RtfFormat WorkNotesWindow::SelectionFormat() const {
    return box_->SelectionFormat();
}

std::optional<RtfFormat> WorkNotesWindow::AskFont(const RtfFormat& preset) {
    return askFont(this, preset);
}

void WorkNotesWindow::FormatSelection(const RtfFormat& format) {
    box_->FormatSelection(format);
}

}  // namespace tolvane::ui
