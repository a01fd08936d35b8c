#include "ui/EntryHelpWindow.h"

#include <QCloseEvent>
#include <QTextEdit>
#include <QVBoxLayout>

#include "ui/QtText.h"
#include "ui/ScreenUnits.h"

namespace tolvane::ui {

EntryHelpWindow::EntryHelpWindow(Workspace& ws, QWidget* parent)
    : QWidget(parent, Qt::Window), help_(ws, *this), text_(new QTextEdit(this)) {
    setWindowTitle("HELP");
    setObjectName("entryHelp");
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    // F1 while typing must leave the entry where it is: the help comes up without taking the
    // focus from the grid's edit box (and the grid keeps its box where a platform activates
    // the help all the same).
    setAttribute(Qt::WA_ShowWithoutActivating);
    text_->setObjectName("helpText");
    text_->setReadOnly(true);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font("Arial");
    font.setPointSizeF(8.25);
    font.setBold(true);
    text_->setFont(font);
    text_->setStyleSheet("QTextEdit { background: rgb(128,128,0); color: white; border: none; }");
    auto* layout = new QVBoxLayout(this);
    // The text fills the window but for a thin border of the olive.
    const int margin = Pixels(50);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addWidget(text_);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#entryHelp { background: rgb(128,128,0); }");
}

QString EntryHelpWindow::Text() const {
    return text_->toPlainText();
}

void EntryHelpWindow::SetHelpText(std::string_view text) {
    text_->setPlainText(Q(text).replace("\r\n", "\n"));
    QTextCursor all(text_->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    all.mergeBlockFormat(centred);
}

void EntryHelpWindow::ShowHelp(bool shown) {
    if (!shown) {
        hide();
        return;
    }
    if (isMinimized()) showNormal();
    show();
    raise();
}

// The close box: the user does not want the help any more, in any window.
void EntryHelpWindow::closeEvent(QCloseEvent* event) {
    help_.Closed();
    event->accept();
}

}  // namespace tolvane::ui
