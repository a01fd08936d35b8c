/*
 * A top-level window holding one read-only, unwrapped, fixed-pitch text box. HelpMessage fills it
 * with the page that TermsHelp gives for a help name and takes that page's caption as the title.
 * Text reads the box back.
 */
#include "ui/TermsWindow.h"

#include <QFontDatabase>
#include <QTextEdit>
#include <QVBoxLayout>

#include "ui/QtText.h"
#include "ui/ScreenUnits.h"
#include "windows/HelpTexts.h"

namespace tolvane::ui {

TermsWindow::TermsWindow(QWidget* parent) : QWidget(parent, Qt::Window), text_(new QTextEdit) {
    setWindowTitle(Q(TermsWindowCaption));
    setObjectName("terms");
    text_->setObjectName("termsText");
    text_->setReadOnly(true);
    text_->setLineWrapMode(QTextEdit::NoWrap);
    // The Math Terms table is two columns aligned with blanks.
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* layout = new QVBoxLayout(this);
    const int margin = Pixels(100);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addWidget(text_);
}

void TermsWindow::HelpMessage(std::string_view help) {
    auto page = TermsHelp(help);
    if (!page) return;
    // CRLF pairs become single newlines, so each line break in Text() is one character.
    text_->setPlainText(Q(page->Text).replace("\r\n", "\n"));
    setWindowTitle(Q(page->Caption));
}

QString TermsWindow::Text() const {
    return text_->toPlainText();
}

}  // namespace tolvane::ui
