/*
 * Checks the conversions between plain text and RTF: PlainTextToRtf writes text in one font, and
 * RtfToPlainText reads only the text back, with CR LF between lines.
 */
#include <gtest/gtest.h>

#include "files/RtfPlainText.h"
#include "files/RtfReader.h"

namespace tolvane {
namespace {

struct PlainCase {
    const char* name;
    std::string text;
    std::string back;  // the text read back from the RTF
};

class RtfPlainTextCases : public ::testing::TestWithParam<PlainCase> {};

TEST_P(RtfPlainTextCases, TextSurvivesTheRoundTrip) {
    EXPECT_EQ(RtfToPlainText(PlainTextToRtf(GetParam().text, "Terminal")), GetParam().back);
}

// Lone LF and lone CR come back as CR LF, while a trailing line end and runs of blank lines
// survive as they are, so "a\r\n" stays two lines.
const PlainCase PlainCases[] = {
    {"Empty", "", ""},
    {"OneLine", "R1 = 1000", "R1 = 1000"},
    {"CrLfLines", "a\r\nb\r\nc", "a\r\nb\r\nc"},
    {"LfAlone", "a\nb", "a\r\nb"},
    {"CrAlone", "a\rb", "a\r\nb"},
    {"TrailingLineEnd", "a\r\n", "a\r\n"},
    {"BlankLines", "a\r\n\r\n\r\nb", "a\r\n\r\n\r\nb"},
    {"OnlyLineEnd", "\r\n", "\r\n"},
    {"Specials", "{x} \\y", "{x} \\y"},
    {"Tabs", "a\tb", "a\tb"},
    {"NonAscii",
     "\xc2\xb1"
     "5 % \xce\xa9",
     "\xc2\xb1"
     "5 % \xce\xa9"},
    {"MinMaxNote", "APPLICATION VALUES for Gain MINIMUM\r\nT = 85.00\r\nV = 4.75",
     "APPLICATION VALUES for Gain MINIMUM\r\nT = 85.00\r\nV = 4.75"},
};

INSTANTIATE_TEST_SUITE_P(Cases, RtfPlainTextCases, ::testing::ValuesIn(PlainCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(RtfPlainText, EveryCharacterTakesTheGivenFont) {
    // The size argument is optional; here it is 9, and each line becomes its own paragraph of one
    // run.
    RtfDocument doc = ReadRtf(PlainTextToRtf("one\r\ntwo", "Terminal", 9));
    ASSERT_EQ(doc.Paragraphs.size(), 2u);
    for (const RtfParagraph& p : doc.Paragraphs) {
        ASSERT_EQ(p.Runs.size(), 1u);
        EXPECT_EQ(p.Runs[0].Format.Font, "Terminal");
        EXPECT_EQ(p.Runs[0].Format.Size, 9);
        EXPECT_FALSE(p.Runs[0].Format.Bold);
        EXPECT_EQ(p.Align, RtfAlign::Left);
    }
}

TEST(RtfPlainText, FormattingIsDropped) {
    // Alignment and character formats vanish; \par and \line both give CR LF.
    EXPECT_EQ(RtfToPlainText("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\qc{\\b bold} and {\\i italic}\\par "
                             "next\\line line}"),
              "bold and italic\r\nnext\r\nline");
}

}  // namespace
}  // namespace tolvane
