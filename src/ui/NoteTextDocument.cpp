#include "ui/NoteTextDocument.h"

#include <QTextBlock>
#include <QTextCursor>

namespace tolvane::ui {

namespace {

Qt::Alignment ToQt(RtfAlign align) {
    switch (align) {
        case RtfAlign::Center:
            return Qt::AlignHCenter;
        case RtfAlign::Right:
            return Qt::AlignRight;
        case RtfAlign::Justify:
            return Qt::AlignJustify;
        case RtfAlign::Left:
            break;
    }
    return Qt::AlignLeft;
}

RtfAlign FromQt(Qt::Alignment align) {
    if (align & Qt::AlignHCenter) return RtfAlign::Center;
    if (align & Qt::AlignRight) return RtfAlign::Right;
    if (align & Qt::AlignJustify) return RtfAlign::Justify;
    return RtfAlign::Left;
}

// The model writes a line break as '\n'; Qt keeps it as the line separator inside a block.
QString ToQtText(const std::string& text) {
    QString s = QString::fromStdString(text);
    s.replace(QChar('\n'), QChar::LineSeparator);
    return s;
}

std::string FromQtText(QString text) {
    text.replace(QChar::LineSeparator, QChar('\n'));
    return text.toStdString();
}

}  // namespace

QTextCharFormat ToCharFormat(const RtfFormat& format) {
    QTextCharFormat f;
    f.setFontFamilies(QStringList{QString::fromStdString(format.Font)});
    f.setFontPointSize(format.Size);
    f.setFontWeight(format.Bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(format.Italic);
    f.setFontUnderline(format.Underline);
    f.setFontStrikeOut(format.Strike);
    if (format.Color) {
        f.setForeground(QColor(format.Color->Red, format.Color->Green, format.Color->Blue));
    } else {
        f.clearForeground();
    }
    return f;
}

RtfFormat FromCharFormat(const QTextCharFormat& f, const QFont& defaultFont) {
    RtfFormat format;
    QStringList families = f.fontFamilies().toStringList();
    format.Font = (families.isEmpty() ? defaultFont.family() : families.first()).toStdString();
    format.Size =
        f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : defaultFont.pointSizeF();
    format.Bold = f.fontWeight() >= QFont::DemiBold;
    format.Italic = f.fontItalic();
    format.Underline = f.fontUnderline();
    format.Strike = f.fontStrikeOut();
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush) {
        QColor c = f.foreground().color();
        format.Color = RtfColor{c.red(), c.green(), c.blue()};
    }
    return format;
}

void FillTextDocument(QTextDocument& doc, const RtfDocument& note) {
    doc.clear();
    QTextCursor cursor(&doc);
    cursor.beginEditBlock();
    for (size_t i = 0; i < note.Paragraphs.size(); ++i) {
        const RtfParagraph& paragraph = note.Paragraphs[i];
        QTextBlockFormat block;
        block.setAlignment(ToQt(paragraph.Align));
        // The paragraph mark carries the format of the paragraph's first run, so that typing
        // into an empty paragraph continues in it.
        QTextCharFormat mark =
            ToCharFormat(paragraph.Runs.empty() ? RtfFormat{} : paragraph.Runs.front().Format);
        if (i == 0) {
            cursor.setBlockFormat(block);
            cursor.setBlockCharFormat(mark);
        } else {
            cursor.insertBlock(block, mark);
        }
        for (const RtfRun& run : paragraph.Runs)
            cursor.insertText(ToQtText(run.Text), ToCharFormat(run.Format));
    }
    cursor.endEditBlock();
}

RtfDocument NoteFromTextDocument(const QTextDocument& doc) {
    RtfDocument note;
    const QFont defaultFont = doc.defaultFont();
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        RtfParagraph paragraph;
        paragraph.Align = FromQt(block.blockFormat().alignment());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) continue;
            paragraph.Append(FromQtText(fragment.text()),
                             FromCharFormat(fragment.charFormat(), defaultFont));
        }
        note.Paragraphs.push_back(std::move(paragraph));
    }
    if (note.Paragraphs.size() == 1 && note.Paragraphs[0].Runs.empty() &&
        note.Paragraphs[0].Align == RtfAlign::Left)
        note.Paragraphs.clear();
    return note;
}

}  // namespace tolvane::ui
