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
    EXPECT_EQ(d, Note());
}

}  // namespace
}  // namespace tolvane
