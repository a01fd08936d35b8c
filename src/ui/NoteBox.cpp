/*
 * Wraps a QTextEdit as a note view: it converts between the widget's text document and RtfDocument
 * through helper functions and passes edits, clicks, keys, Esc and focus loss to a
 * NoteBoxController. One event filter is installed on both the box and its viewport, because mouse
 * presses land on the viewport while keys and focus arrive on the box. Nothing is passed on until
 * SetController provides a controller. Two key chords toggle superscript and subscript in the
 * current format.
 */
#include "ui/NoteBox.h"

#include <QKeyEvent>

#include "ui/NoteTextDocument.h"
#include "ui/NotesFontDialog.h"
#include "windows/NoteBoxController.h"

namespace tolvane::ui {

NoteBox::NoteBox(QWidget* parent) : QTextEdit(parent) {
    askFont = [](QWidget* owner, const RtfFormat& preset) {
        return NotesFontDialog::Ask(owner, preset);
    };
    setAcceptRichText(true);
    // A default RtfFormat supplies the font and size, so unformatted text uses the same defaults
    // as a note's runs.
    QFont font(QString::fromStdString(RtfFormat{}.Font));
    font.setPointSizeF(RtfFormat{}.Size);
    document()->setDefaultFont(font);
    connect(this, &QTextEdit::textChanged, this, [this] {
        if (controller_) controller_->BoxChanged();
    });
    installEventFilter(this);
    viewport()->installEventFilter(this);
}

bool NoteBox::eventFilter(QObject* watched, QEvent* event) {
    // With no controller the filter only passes events through.
    if (!controller_) return QTextEdit::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            controller_->BoxTouched();
            break;
        case QEvent::KeyPress:
            // Keys and focus count only when they arrive on the box itself, while a mouse press on
            // either the box or the viewport counts.
            if (watched == this) {
                controller_->BoxTouched();
                if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                    // The controller handles Esc before escaped runs, so the callback sees the
                    // note already dealt with.
                    controller_->EscPressed();
                    if (escaped) escaped();
                }
            }
            break;
        case QEvent::FocusOut:
            if (watched == this) controller_->FocusLost();
            break;
        default:
            break;
    }
    // Always returns the base result, so no event is swallowed here and the box still handles it
    // as usual.
    return QTextEdit::eventFilter(watched, event);
}

void NoteBox::keyPressEvent(QKeyEvent* event) {
    // Removing the keypad flag makes the keypad's + and = work in the same chords.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool ctrl = mods & Qt::ControlModifier, shift = mods & Qt::ShiftModifier;
    const int key = event->key();
    // With Shift held, "=" arrives as "+" on most keyboards.
    if (ctrl && (key == Qt::Key_Plus || (key == Qt::Key_Equal && shift))) {
        ToggleBaseline(QTextCharFormat::AlignSuperScript);
    } else if (ctrl && !shift && key == Qt::Key_Equal) {
        ToggleBaseline(QTextCharFormat::AlignSubScript);
    } else {
        QTextEdit::keyPressEvent(event);
        return;
    }
    event->accept();
}

void NoteBox::ToggleBaseline(QTextCharFormat::VerticalAlignment alignment) {
    QTextCharFormat format;
    // Pressing the same chord again returns text to normal, while the other chord switches it:
    // subscript text given Ctrl++ becomes superscript.
    format.setVerticalAlignment(currentCharFormat().verticalAlignment() == alignment
                                    ? QTextCharFormat::AlignNormal
                                    : alignment);
    // Merging changes only the vertical alignment and leaves font, size and other attributes as
    // they are.
    mergeCurrentCharFormat(format);
}

void NoteBox::SetNote(const RtfDocument& note) {
    FillTextDocument(*document(), note);
    // A note opens at its beginning, as a loaded text does.
    moveCursor(QTextCursor::Start);
}

RtfDocument NoteBox::Note() const {
    return NoteFromTextDocument(*document());
}

RtfFormat NoteBox::SelectionFormat() const {
    return FromCharFormat(currentCharFormat(), document()->defaultFont());
}

std::optional<RtfFormat> NoteBox::AskFont(const RtfFormat& preset) {
    // Goes through askFont so tests can replace the dialog.
    return askFont(this, preset);
}

void NoteBox::FormatSelection(const RtfFormat& format) {
    // The seven attributes replace the selection's; with nothing selected they apply to what is
    // typed next.
    mergeCurrentCharFormat(ToFontFormat(format));
}

}  // namespace tolvane::ui
