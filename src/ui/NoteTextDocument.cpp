#include "ui/NoteTextDocument.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <QTextTable>
#include <algorithm>
#include <array>

namespace tolvane::ui {

namespace {

// Marks on Qt's formats for what the model holds and Qt does not: a cell that only fills out a
// row shorter than its table, and a cell's own width.
enum Property {
    FillerCellProperty = QTextFormat::UserProperty + 20,
    CellWidthProperty,
    FillerBlockProperty,  // the paragraph Qt keeps after a table that ends the note
};

// Twips per pixel: the notes box's tables are as wide as the word processor's.
constexpr double TwipsPerPixel = 15;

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

bool IsBulletStyle(QTextListFormat::Style style) {
    return style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle ||
           style == QTextListFormat::ListSquare;
}

QTextBlockFormat BlockFormat(const RtfParagraph& paragraph) {
    QTextBlockFormat block;
    block.setAlignment(ToQt(paragraph.Align));
    if (paragraph.RightToLeft) block.setLayoutDirection(Qt::RightToLeft);
    return block;
}

void InsertRuns(QTextCursor& cursor, const std::vector<RtfRun>& runs) {
    for (const RtfRun& run : runs) cursor.insertText(ToQtText(run.Text), ToCharFormat(run.Format));
}

// Builds the document a paragraph at a time: list items join the list open at their level,
// rows that follow one another make one table.
class Filler {
  public:
    explicit Filler(QTextDocument& doc) : cursor_(&doc) {}

    void Paragraph(const RtfParagraph& paragraph, bool first);
    void Table(const std::vector<const RtfParagraph*>& rows, bool first);
    void MarkFiller();

  private:
    void ListItem(const RtfParagraph& paragraph);

    QTextCursor cursor_;
    std::array<QTextList*, 9> lists_{};
};

void Filler::Paragraph(const RtfParagraph& paragraph, bool first) {
    // The paragraph mark carries the format of the paragraph's first run, so that typing into
    // an empty paragraph continues in it.
    QTextCharFormat mark =
        ToCharFormat(paragraph.Runs.empty() ? RtfFormat{} : paragraph.Runs.front().Format);
    if (first) {
        cursor_.setBlockFormat(BlockFormat(paragraph));
        cursor_.setBlockCharFormat(mark);
    } else {
        cursor_.insertBlock(BlockFormat(paragraph), mark);
    }
    if (paragraph.List == RtfListKind::None) {
        lists_.fill(nullptr);
    } else {
        ListItem(paragraph);
    }
    InsertRuns(cursor_, paragraph.Runs);
}

void Filler::ListItem(const RtfParagraph& paragraph) {
    const int level = std::clamp(paragraph.ListLevel, 0, 8);
    std::fill(lists_.begin() + level + 1, lists_.end(), nullptr);
    const bool bullet = paragraph.List == RtfListKind::Bullet;
    QTextList*& list = lists_[level];
    if (list && IsBulletStyle(list->format().style()) == bullet) {
        list->add(cursor_.block());
        return;
    }
    QTextListFormat format;
    format.setStyle(bullet ? QTextListFormat::ListDisc : QTextListFormat::ListDecimal);
    format.setIndent(level + 1);
    list = cursor_.createList(format);
}

void Filler::Table(const std::vector<const RtfParagraph*>& rows, bool first) {
    lists_.fill(nullptr);
    size_t columns = 0;
    for (const RtfParagraph* row : rows) columns = std::max(columns, row->Cells.size());
    // Qt keeps a paragraph before every table too; the note's first table has an empty one.
    if (first) MarkFiller();
    QTextTableFormat format;
    format.setCellPadding(2);
    format.setCellSpacing(0);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    QList<QTextLength> widths;
    for (const RtfCell& cell : rows.front()->Cells)
        widths.append(QTextLength(QTextLength::FixedLength, cell.Width / TwipsPerPixel));
    while (static_cast<size_t>(widths.size()) < columns)
        widths.append(QTextLength(QTextLength::VariableLength, 0));
    format.setColumnWidthConstraints(widths);
    QTextTable* table =
        cursor_.insertTable(static_cast<int>(rows.size()), static_cast<int>(columns), format);
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < columns; ++c) {
            QTextTableCell cell = table->cellAt(static_cast<int>(r), static_cast<int>(c));
            QTextCharFormat cellFormat = cell.format();
            if (c >= rows[r]->Cells.size()) {
                cellFormat.setProperty(FillerCellProperty, true);
                cell.setFormat(cellFormat);
                continue;
            }
            cellFormat.setProperty(CellWidthProperty, rows[r]->Cells[c].Width);
            cell.setFormat(cellFormat);
            QTextCursor inCell = cell.firstCursorPosition();
            InsertRuns(inCell, rows[r]->Cells[c].Runs);
        }
    }
    // Qt keeps a paragraph after every table; the next paragraph of the note is that one.
    cursor_ = table->lastCursorPosition();
    cursor_.movePosition(QTextCursor::NextBlock);
}

void Filler::MarkFiller() {
    QTextBlockFormat format = cursor_.blockFormat();
    format.setProperty(FillerBlockProperty, true);
    cursor_.setBlockFormat(format);
}

RtfParagraph ParagraphOf(const QTextBlock& block, const QFont& defaultFont) {
    RtfParagraph paragraph;
    paragraph.Align = FromQt(block.blockFormat().alignment());
    paragraph.RightToLeft = block.blockFormat().layoutDirection() == Qt::RightToLeft;
    if (QTextList* list = block.textList()) {
        paragraph.List =
            IsBulletStyle(list->format().style()) ? RtfListKind::Bullet : RtfListKind::Numbered;
        paragraph.ListLevel = std::clamp(list->format().indent() - 1, 0, 8);
    }
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        QTextFragment fragment = it.fragment();
        if (!fragment.isValid()) continue;
        paragraph.Append(FromQtText(fragment.text()),
                         FromCharFormat(fragment.charFormat(), defaultFont));
    }
    return paragraph;
}

// A cell's paragraphs (the user may press Enter in a cell) become lines of the one cell.
RtfCell CellOf(const QTextTable& table, const QTextTableCell& cell, const QFont& defaultFont) {
    RtfCell out;
    for (auto it = cell.begin(); !it.atEnd(); ++it) {
        QTextBlock block = it.currentBlock();
        if (!block.isValid()) continue;
        if (it != cell.begin())
            AppendRun(out.Runs, "\n", out.Runs.empty() ? RtfFormat{} : out.Runs.back().Format);
        for (const RtfRun& run : ParagraphOf(block, defaultFont).Runs)
            AppendRun(out.Runs, run.Text, run.Format);
    }
    QVariant width = cell.format().property(CellWidthProperty);
    if (width.isValid()) {
        out.Width = width.toInt();
    } else {
        QTextLength column = table.format().columnWidthConstraints().value(cell.column());
        if (column.type() == QTextLength::FixedLength)
            out.Width = static_cast<int>(column.rawValue() * TwipsPerPixel + 0.5);
    }
    return out;
}

void AppendRows(RtfDocument& note, const QTextTable& table, const QFont& defaultFont) {
    for (int r = 0; r < table.rows(); ++r) {
        RtfParagraph row;
        for (int c = 0; c < table.columns(); ++c) {
            QTextTableCell cell = table.cellAt(r, c);
            if (cell.row() != r || cell.column() != c) continue;  // merged into another
            RtfCell content = CellOf(table, cell, defaultFont);
            if (cell.format().boolProperty(FillerCellProperty) && content.Runs.empty()) continue;
            row.Cells.push_back(std::move(content));
        }
        if (!row.Cells.empty()) note.Paragraphs.push_back(std::move(row));
    }
}

}  // namespace

void FillTextDocument(QTextDocument& doc, const RtfDocument& note) {
    doc.clear();
    Filler filler(doc);
    const std::vector<RtfParagraph>& paragraphs = note.Paragraphs;
    bool first = true;
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        if (!paragraphs[i].IsRow()) {
            filler.Paragraph(paragraphs[i], first);
            first = false;
            continue;
        }
        std::vector<const RtfParagraph*> rows;
        while (i < paragraphs.size() && paragraphs[i].IsRow()) rows.push_back(&paragraphs[i++]);
        filler.Table(rows, first);
        first = false;
        // The paragraph Qt keeps after the table is the next one of the note, or an empty one
        // that the note does not hold.
        if (i < paragraphs.size()) {
            filler.Paragraph(paragraphs[i], true);
        } else {
            filler.MarkFiller();
        }
    }
}

RtfDocument NoteFromTextDocument(const QTextDocument& doc) {
    RtfDocument note;
    const QFont defaultFont = doc.defaultFont();
    for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (auto* table = qobject_cast<QTextTable*>(it.currentFrame())) {
            AppendRows(note, *table, defaultFont);
            continue;
        }
        QTextBlock block = it.currentBlock();
        if (!block.isValid()) continue;
        RtfParagraph paragraph = ParagraphOf(block, defaultFont);
        if (block.blockFormat().boolProperty(FillerBlockProperty) && paragraph == RtfParagraph{})
            continue;
        note.Paragraphs.push_back(std::move(paragraph));
    }
    if (note.Paragraphs.size() == 1 && note.Paragraphs[0] == RtfParagraph{})
        note.Paragraphs.clear();
    return note;
}

}  // namespace tolvane::ui
