/*
 * Checks ReplaceInNote, which replaces a stretch of a note given as a start and a length in the CR
 * LF text that PlainText returns, and reports whether it did. Each case builds a fresh note,
 * replaces, then compares PlainText and the runs' formats, so the runs around the stretch must
 * keep their format. A stretch that crosses a paragraph end, lies inside a line break's CR LF,
 * takes in a tab between cells or leaves a cell is refused, and the note is left as it was.
 */
#include <gtest/gtest.h>

#include "files/NoteReplace.h"

namespace tolvane {
namespace {

// "Gain " plain, "R1" bold, " and R2" italic; then a second paragraph "R1 again".
RtfDocument Note() {
    RtfFormat plain, bold, italic;
    bold.Bold = true;
    italic.Italic = true;
    RtfDocument d;
    d.Paragraphs.resize(2);
    d.Paragraphs[0].Append("Gain ", plain);
    d.Paragraphs[0].Append("R1", bold);
    d.Paragraphs[0].Append(" and R2", italic);
    // The "\n" reads back as a CR LF line break, so positions 18 and 19 are its two characters and
    // "again" starts at 20.
    d.Paragraphs[1].Append("R1\nagain", plain);
    return d;
}

TEST(NoteReplace, TheRunsAroundTheReplacementKeepTheirFormat) {
    struct Row {
        const char* what;
        size_t pos, length;
        const char* with;
        const char* plain;
        size_t runs0;     // runs of the first paragraph afterwards
        bool middleBold;  // run 1, when there are three
    } rows[] = {
        {"inside a bold run", 5, 2, "Rload", "Gain Rload and R2\r\nR1\r\nagain", 3, true},
        {"across plain and bold", 3, 3, "X", "GaiX1 and R2\r\nR1\r\nagain", 3, true},
        {"a whole run deleted", 5, 2, "", "Gain  and R2\r\nR1\r\nagain", 2, false},
        {"the second paragraph", 16, 2, "Rs", "Gain R1 and R2\r\nRs\r\nagain", 3, true},
        {"after the line break", 20, 5, "once", "Gain R1 and R2\r\nR1\r\nonce", 3, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        RtfDocument d = Note();
        // Positions count the CR LF between paragraphs: "Gain " is 0 to 4, bold "R1" 5 to 6 and
        // the italic run 7 to 13, so row two's stretch 3 to 5 takes "n R".
        ASSERT_TRUE(ReplaceInNote(d, r.pos, r.length, r.with));
        EXPECT_EQ(d.PlainText(), r.plain);
        EXPECT_EQ(d.Paragraphs[0].Runs.size(), r.runs0);
        EXPECT_TRUE(d.Paragraphs[0].Runs.back().Format.Italic) << "the italic tail is untouched";
        EXPECT_FALSE(d.Paragraphs[0].Runs.front().Format.Bold);
        if (r.runs0 == 3) {
            EXPECT_EQ(d.Paragraphs[0].Runs[1].Format.Bold, r.middleBold);
        }
    }
}

TEST(NoteReplace, AStretchOverAParagraphEndIsRefused) {
    RtfDocument d = Note();
    EXPECT_FALSE(ReplaceInNote(d, 12, 6, "x"));  // "R2", CR LF, "R1"
    EXPECT_FALSE(ReplaceInNote(d, 19, 1, "x"));  // inside the line break's CR LF
    // A refused call must leave the document equal to a fresh one, not partly edited.
    EXPECT_EQ(d, Note());
}

// "Part" above a row of the cells "R1" (bold) and "9.9k", and "end" below: the plain text is
// "Part\r\nR1\t9.9k\r\nend".
RtfDocument NoteWithTable() {
    RtfFormat plain, bold;
    bold.Bold = true;
    RtfDocument d;
    d.Paragraphs.resize(3);
    d.Paragraphs[0].Append("Part", plain);
    d.Paragraphs[1].Cells.resize(2);
    AppendRun(d.Paragraphs[1].Cells[0].Runs, "R1", bold);
    AppendRun(d.Paragraphs[1].Cells[1].Runs, "9.9k", plain);
    d.Paragraphs[2].Append("end", plain);
    return d;
}

TEST(NoteReplace, ACellIsReplacedInsideItself) {
    struct Row {
        const char* what;
        size_t pos, length;
        const char* with;
        const char* plain;  // empty when refused
    } rows[] = {
        {"the first cell", 6, 2, "R9", "Part\r\nR9\t9.9k\r\nend"},
        {"the second cell", 9, 4, "10k", "Part\r\nR1\t10k\r\nend"},
        {"inserted at a cell's end", 8, 0, "x", "Part\r\nR1x\t9.9k\r\nend"},
        {"the paragraph after the row", 15, 3, "END", "Part\r\nR1\t9.9k\r\nEND"},
        {"over the tab between cells", 7, 3, "x", ""},
        {"the tab itself", 8, 1, "x", ""},
        {"from a cell into the next paragraph", 11, 5, "x", ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        RtfDocument d = NoteWithTable();
        const bool replaced = ReplaceInNote(d, r.pos, r.length, r.with);
        // A non-empty expected text marks a row that must be replaced; in
        // "Part\r\nR1\t9.9k\r\nend" the tab is position 8, and a zero-length insert there goes to
        // the end of the first cell.
        EXPECT_EQ(replaced, *r.plain != 0);
        EXPECT_EQ(d.PlainText(), replaced ? r.plain : NoteWithTable().PlainText());
        EXPECT_TRUE(d.Paragraphs[1].Cells[0].Runs[0].Format.Bold) << "the cell keeps its format";
        // The row's text stays in its cells: the row paragraph never gains runs of its own.
        EXPECT_TRUE(d.Paragraphs[1].Runs.empty());
    }
}

}  // namespace
}  // namespace tolvane
