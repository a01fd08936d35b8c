/*
 * Round-trips notes between the RtfDocument model and a QTextDocument, which is what the notes box
 * edits. FillTextDocument writes a model into a document and NoteFromTextDocument reads one back.
 * Each case must come back equal, both directly and after passing through WriteRtf and ReadRtf as
 * a saved notes file would. Further tests read the filled document through Qt's own API to check
 * what the box actually shows, and check that filling replaces earlier contents.
 */
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTextList>
#include <QTextTable>
#include <sstream>

#include "core/files/RtfTestPrint.h"
#include "files/RtfReader.h"
#include "files/RtfWriter.h"
#include "ui/NoteTextDocument.h"

namespace tolvane::ui {
namespace {

// The four flags are positional in the order bold, italic, underline, strike; the colour defaults
// to none, so a run without one is expected to come back with no colour.
RtfFormat Format(const char* font, double size, bool bold, bool italic, bool underline, bool strike,
                 std::optional<RtfColor> color = std::nullopt) {
    RtfFormat f;
    f.Font = font;
    f.Size = size;
    f.Bold = bold;
    f.Italic = italic;
    f.Underline = underline;
    f.Strike = strike;
    f.Color = color;
    return f;
}

// An empty run list gives an empty paragraph, which the alignment case uses as its last paragraph.
RtfParagraph Para(RtfAlign align, std::vector<RtfRun> runs) {
    RtfParagraph p;
    p.Align = align;
    p.Runs = std::move(runs);
    return p;
}

// The empty note is a case too, so reading an empty document must give no paragraphs rather than
// one empty one.
TEST(NoteTextDocument, EveryFormatTheModelHoldsComesBack) {
    const RtfFormat plain = Format("Arial", 12, false, false, false, false);
    struct Case {
        const char* what;
        RtfDocument note;
    } cases[] = {
        {"an empty note", {}},
        {"plain text", {{Para(RtfAlign::Left, {{"Gain of the first stage", plain}})}}},
        {"each attribute alone",
         {{Para(RtfAlign::Left,
                {{"bold ", Format("Arial", 12, true, false, false, false)},
                 {"italic ", Format("Arial", 12, false, true, false, false)},
                 {"underlined ", Format("Arial", 12, false, false, true, false)},
                 {"struck ", Format("Arial", 12, false, false, false, true)},
                 {"red ", Format("Arial", 12, false, false, false, false, RtfColor{255, 0, 0})},
                 {"courier 9", Format("Courier New", 9, false, false, false, false)}})}}},
        {"all together",
         {{Para(RtfAlign::Left, {{"x", Format("Times New Roman", 14.5, true, true, true, true,
                                              RtfColor{0, 128, 64})}})}}},
        {"alignments and paragraphs",
         {{Para(RtfAlign::Center, {{"centred", plain}}), Para(RtfAlign::Right, {{"right", plain}}),
           Para(RtfAlign::Justify, {{"justified", plain}}), Para(RtfAlign::Left, {})}}},
        {"line breaks and tabs inside a paragraph", {{Para(RtfAlign::Left, {{"a\tb\nc", plain}})}}},
        {"characters beyond Windows-1252", {{Para(RtfAlign::Left, {{"Ω ≤ 5 µA – “ok”", plain}})}}},
    };
    // Each case gets a fresh QTextDocument, so nothing left by one case can make another pass.
    for (const auto& c : cases) {
        QTextDocument doc;
        FillTextDocument(doc, c.note);
        EXPECT_EQ(NoteFromTextDocument(doc), c.note) << c.what;
        // And through a notes file: what the box gives is written, read back and shown again.
        QTextDocument again;
        // The model read from the box is written as RTF, parsed again and filled into a second
        // document, so a format lost by the writer or the reader fails here even when the direct
        // round trip passes.
        FillTextDocument(again, ReadRtf(WriteRtf(NoteFromTextDocument(doc))));
        EXPECT_EQ(NoteFromTextDocument(again), c.note) << c.what;
    }
}

// The level defaults to 0; the list case uses 1 for the numbered items nested under a bullet.
RtfParagraph Item(std::string text, RtfListKind kind, int level = 0) {
    RtfParagraph p;
    p.List = kind;
    p.ListLevel = level;
    p.Append(text, Format("Arial", 12, false, false, false, false));
    return p;
}

// A table row is a paragraph whose Cells are filled; each pair gives a cell's text and its width,
// and each cell starts with no runs before the text is appended in plain Arial 12.
RtfParagraph Row(std::vector<std::pair<std::string, int>> cells) {
    RtfParagraph row;
    for (auto& [text, width] : cells) {
        RtfCell cell{{}, width};
        AppendRun(cell.Runs, text, Format("Arial", 12, false, false, false, false));
        row.Cells.push_back(cell);
    }
    return row;
}

// Starts from plain Arial 12, so only the script and its own font differ from the plain runs
// beside them.
RtfFormat Script(RtfScript script, std::optional<RtfScriptFont> font) {
    RtfFormat f = Format("Arial", 12, false, false, false, false);
    f.Script = script;
    f.ScriptFont = font;
    return f;
}

// Renders a note with its test printer, so two notes can be compared as text.
std::string Shown(const RtfDocument& note) {
    std::ostringstream out;
    PrintTo(note, &out);
    return out.str();
}

// The cases cover a script font with a family and size, one with an empty family, one with size 0,
// and none at all.
TEST(NoteTextDocument, ListsTablesScriptsAndRaisedTextComeBack) {
    const RtfFormat plain = Format("Arial", 12, false, false, false, false);
    RtfFormat raised = plain, lowered = plain;
    raised.Baseline = RtfBaseline::Super;
    lowered.Baseline = RtfBaseline::Sub;
    RtfParagraph arabic =
        Para(RtfAlign::Left,
             {{"\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7",
               Script(RtfScript::RightToLeft, RtfScriptFont{"DejaVu Sans", 14, true, false})}});
    arabic.RightToLeft = true;
    struct Case {
        const char* what;
        RtfDocument note;
    } cases[] = {
        {"raised and lowered",
         {{Para(RtfAlign::Left, {{"10", plain}, {"3", raised}, {" V", plain}, {"out", lowered}})}}},
        {"scripts with and without fonts of their own",
         {{arabic,
           Para(RtfAlign::Left,
                {{"\xe4\xbd\xa0\xe5\xa5\xbd",
                  Script(RtfScript::Asian, RtfScriptFont{"DejaVu Serif", 0, false, true})},
                 {"\xe4\xb8\x96", Script(RtfScript::Asian, RtfScriptFont{"", 16, false, false})},
                 {"\xe7\x95\x8c", Script(RtfScript::Asian, std::nullopt)},
                 {" Latin", plain}})}}},
        {"lists at two levels, a plain paragraph, and a list again",
         {{Item("dot", RtfListKind::Bullet), Item("one", RtfListKind::Numbered, 1),
           Item("two", RtfListKind::Numbered, 1), Item("dot", RtfListKind::Bullet),
           Para(RtfAlign::Left, {{"between", plain}}), Item("again", RtfListKind::Numbered),
           Item("bullet after numbers", RtfListKind::Bullet)}}},
        {"a table between paragraphs",
         {{Para(RtfAlign::Left, {{"above", plain}}),
           Row({{"Part", 1200}, {"Min", 900}, {"Max", 900}}),
           Row({{"R1", 1200}, {"9.9k\nor less", 900}, {"", 900}}),
           Para(RtfAlign::Left, {{"below", plain}})}}},
        {"a table that starts the note",
         {{Row({{"a", 600}}), Para(RtfAlign::Left, {{"after", plain}})}}},
        {"a table that ends the note",
         {{Para(RtfAlign::Left, {{"before", plain}}), Row({{"a", 600}})}}},
        {"rows of different lengths", {{Row({{"a", 600}, {"b", 700}}), Row({{"c", 800}})}}},
    };
    for (const auto& c : cases) {
        QTextDocument doc;
        FillTextDocument(doc, c.note);
        // The first comparison is made on the printed forms, so a mismatch shows both notes in
        // full; the second, after the file round trip, compares the models with ==.
        EXPECT_EQ(Shown(NoteFromTextDocument(doc)), Shown(c.note)) << c.what;
        QTextDocument again;
        FillTextDocument(again, ReadRtf(WriteRtf(NoteFromTextDocument(doc))));
        EXPECT_EQ(NoteFromTextDocument(again), c.note) << c.what;
    }
}

// Reads the filled document through Qt's own API rather than NoteFromTextDocument, so it checks
// what the box shows, not only that the model survives.
TEST(NoteTextDocument, TheBoxShowsWhatTheModelHolds) {
    const RtfFormat plain = Format("Arial", 12, false, false, false, false);
    RtfFormat raised = plain;
    raised.Baseline = RtfBaseline::Super;
    RtfDocument note{
        {Para(RtfAlign::Left, {{"10", plain}, {"3", raised}}), Item("dot", RtfListKind::Bullet),
         Item("first", RtfListKind::Numbered), Row({{"a", 1500}, {"b", 3000}}),
         Para(RtfAlign::Left,
              {{"\xd9\x85",
                Script(RtfScript::RightToLeft, RtfScriptFont{"DejaVu Sans", 14, true, false})}})}};
    note.Paragraphs.back().RightToLeft = true;
    QTextDocument doc;
    FillTextDocument(doc, note);
    QTextCursor cursor(&doc);
    // QTextCursor::charFormat gives the format of the character before the cursor: "1" sits at 0,
    // "0" at 1 and the raised "3" at 2, so position 3 reads the "3".
    cursor.setPosition(3);  // after "10" and its raised "3"
    EXPECT_EQ(cursor.charFormat().verticalAlignment(), QTextCharFormat::AlignSuperScript);
    QTextBlock dot = doc.findBlockByNumber(1);
    ASSERT_NE(dot.textList(), nullptr);
    EXPECT_EQ(dot.textList()->format().style(), QTextListFormat::ListDisc);
    QTextBlock first = dot.next();
    ASSERT_NE(first.textList(), nullptr);
    EXPECT_EQ(first.textList()->format().style(), QTextListFormat::ListDecimal);
    // The numbered item follows a bullet item but must start its own list, so its first marker is
    // "1.".
    EXPECT_EQ(first.textList()->itemText(first), "1.");
    // The block after the numbered item is the first cell of the table, so a cursor there finds
    // it.
    QTextTable* table = QTextCursor(first.next()).currentTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->columns(), 2);
    QList<QTextLength> widths = table->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 2);
    // The width constraint is the cell width divided by 15: 3000 / 15 gives 200.
    EXPECT_EQ(widths[1].rawValue(), 200) << "3000 twips are 200 pixels";
    // The paragraph after the table is the last block, so a table in the middle does not swallow
    // the text that follows it.
    QTextBlock arabicBlock = doc.lastBlock();

    EXPECT_EQ(arabicBlock.blockFormat().layoutDirection(), Qt::RightToLeft);
    QTextCharFormat arabic = arabicBlock.begin().fragment().charFormat();
    // value(0) gives an empty string when no family is set, so a missing family fails the
    // comparison instead of crashing.
    EXPECT_EQ(arabic.fontFamilies().toStringList().value(0), "DejaVu Sans");
    EXPECT_EQ(arabic.fontPointSize(), 14);
    EXPECT_EQ(arabic.fontWeight(), QFont::Bold);
}

// The document starts with two blocks of other text; after filling, only the one new paragraph may
// remain.
TEST(NoteTextDocument, FillingReplacesWhatWasThere) {
    QTextDocument doc;
    doc.setPlainText("old text\nin two lines");
    // A default RtfFormat is enough here, since only the text and the block count are checked.
    RtfDocument note{{Para(RtfAlign::Left, {{"new", RtfFormat{}}})}};
    FillTextDocument(doc, note);
    EXPECT_EQ(doc.toPlainText(), "new");
    EXPECT_EQ(doc.blockCount(), 1);
}

}  // namespace
}  // namespace tolvane::ui
