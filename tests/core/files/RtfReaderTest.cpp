#include <gtest/gtest.h>

#include <string>

#include "RtfTestPrint.h"
#include "files/RtfReader.h"

namespace tolvane {
namespace {

struct TextCase {
    const char* name;
    std::string rtf;
    std::string text;
};

std::string Rtf(std::string_view body) {
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1 Courier New;}}"
           "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green128\\blue0;}" +
           std::string(body) + "}";
}

class RtfReaderText : public ::testing::TestWithParam<TextCase> {};

TEST_P(RtfReaderText, GivesTheTextOfTheNote) {
    EXPECT_EQ(ReadRtf(GetParam().rtf).PlainText(), GetParam().text);
}

const TextCase TextCases[] = {
    {"PlainWords", Rtf("Hello world"), "Hello world"},
    {"HeaderTablesGiveNoText", Rtf(""), ""},
    {"ParagraphsJoinedByCrLf", Rtf("one\\par two\\par three"), "one\r\ntwo\r\nthree"},
    {"LastParMarkEndsLastParagraph", Rtf("one\\par"), "one"},
    {"EmptyParagraphKept", Rtf("one\\par\\par two"), "one\r\n\r\ntwo"},
    {"LineBreakInsideParagraph", Rtf("one\\line two"), "one\r\ntwo"},
    {"BackslashNewlineIsParagraph", Rtf("one\\\r\ntwo"), "one\r\ntwo"},
    {"RawLineEndsIgnored", Rtf("one\r\ntwo"), "onetwo"},
    {"EscapedSpecials", Rtf("\\{a\\} \\\\b"), "{a} \\b"},
    {"Tab", Rtf("a\\tab b"), "a\tb"},
    {"NonBreakingSpace", Rtf("a\\~b"),
     "a\xc2\xa0"
     "b"},
    {"OptionalHyphenDropped", Rtf("co\\-operate"), "cooperate"},
    {"Cp1252HexEscape", Rtf("caf\\'e9 \\'80 \\'96"), "caf\xc3\xa9 \xe2\x82\xac \xe2\x80\x93"},
    {"UpperCaseHex", Rtf("\\'C4"), "\xc3\x84"},
    {"BadHexDropped", Rtf("a\\'zzb"), "ab"},
    {"UnicodeSkipsOneFallback", Rtf("\\u8364?5"),
     "\xe2\x82\xac"
     "5"},
    {"UnicodeHexFallbackSkipped", Rtf("\\u233\\'e9!"), "\xc3\xa9!"},
    {"UcTwoSkipsTwo", Rtf("\\uc2\\u945 ab c"), "\xce\xb1 c"},
    {"UcZeroSkipsNone", Rtf("\\uc0\\u945 a"),
     "\xce\xb1"
     "a"},
    {"NegativeUnicode", Rtf("\\u-3?"), "\xef\xbf\xbd"},
    {"SurrogatePair", Rtf("\\u-10179?\\u-8704?"), "\xf0\x9f\x98\x80"},
    {"LoneLowSurrogateDropped", Rtf("a\\u-8704?b"), "ab"},
    {"UcScopedToGroup", Rtf("{\\uc2 x}\\u945 ab"),
     "x\xce\xb1"
     "b"},
    {"FallbackEndsAtGroup", Rtf("\\uc3\\u945 a{b}c"),
     "\xce\xb1"
     "bc"},
    {"UnknownWordSkipped", Rtf("\\foo123 text\\bar-4 more"), "textmore"},
    {"LongUnknownWord", Rtf("\\" + std::string(200, 'x') + "99999999999999999999 ok"), "ok"},
    {"StarredGroupSkipped", Rtf("{\\*\\unknowndest secret {nested}}shown"), "shown"},
    {"InfoSkipped", Rtf("{\\info{\\title Title}{\\author Me}}body"), "body"},
    {"StylesheetSkipped", Rtf("{\\stylesheet{\\s0 Normal;}}body"), "body"},
    {"PictureSkipped", Rtf("{\\pict\\pngblip 89504e47}after"), "after"},
    {"FieldResultKept", Rtf("{\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt link}}"),
     "link"},
    {"BinaryDataSkipped", Rtf("a{\\bin4 }}{{}b"), "ab"},
    {"BinaryCountBeyondEnd", Rtf("a\\bin999999 b"), "a"},
    {"SpecialCharacterWords", Rtf("\\lquote x\\rquote  \\emdash"),
     "\xe2\x80\x98x\xe2\x80\x99 \xe2\x80\x94"},
    {"HighByteReadAsCp1252", Rtf("caf\xe9"), "caf\xc3\xa9"},
    {"ControlBytesDropped",
     Rtf(std::string("a\x01\x1f"
                     "b",
                     4)),
     "ab"},
    {"TextAfterDocumentIgnored", "{\\rtf1 inside}outside", "inside"},
    {"UnclosedDocument", "{\\rtf1 open", "open"},
    {"StrayClosersAtEnd", "{\\rtf1 a}}}}", "a"},
    {"LeadingBlanksBeforeRtf", "\r\n {\\rtf1 x}", "x"},
    {"PlainTextFile", "first\r\nsecond", "first\r\nsecond"},
    {"PlainTextLfAndCr", "a\nb\rc", "a\r\nb\r\nc"},
    {"PlainTextCp1252", "Gr\xfc\xdf", "Gr\xc3\xbc\xc3\x9f"},
    {"PlainTextUtf8", "Gr\xc3\xbc\xc3\x9f", "Gr\xc3\xbc\xc3\x9f"},
    {"EmptyInput", "", ""},
    {"ByteOrderMarkBeforeText", "\xEF\xBB\xBFplain", "plain"},
    {"ByteOrderMarkBeforeRtf", "\xEF\xBB\xBF{\\rtf1 x\\par y}", "x\r\ny"},
    {"BackslashAtEnd", "{\\rtf1 a\\", "a"},
    {"HexAtEnd", "{\\rtf1 a\\'4", "a"},
};

INSTANTIATE_TEST_SUITE_P(Cases, RtfReaderText, ::testing::ValuesIn(TextCases),
                         [](const auto& row) { return std::string(row.param.name); });

struct FormatCase {
    const char* name;
    std::string body;
    RtfFormat format;  // of the run holding "X"
};

RtfFormat With(void (*change)(RtfFormat&)) {
    RtfFormat f;
    change(f);
    return f;
}

class RtfReaderFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(RtfReaderFormat, GivesTheFormatOfTheRun) {
    RtfDocument doc = ReadRtf(Rtf(GetParam().body));
    const RtfRun* found = nullptr;
    for (const RtfParagraph& p : doc.Paragraphs)
        for (const RtfRun& r : p.Runs)
            if (r.Text.find('X') != std::string::npos) found = &r;
    ASSERT_NE(found, nullptr) << doc.PlainText();
    EXPECT_EQ(found->Format, GetParam().format);
}

const FormatCase FormatCases[] = {
    {"DefaultFontFromDeff", "a{X}", RtfFormat{}},
    {"Bold", "a{\\b X}", With([](RtfFormat& f) { f.Bold = true; })},
    {"BoldOffWithZero", "\\b a{\\b0 X}", RtfFormat{}},
    {"Italic", "a{\\i X}", With([](RtfFormat& f) { f.Italic = true; })},
    {"Underline", "a{\\ul X}", With([](RtfFormat& f) { f.Underline = true; })},
    {"DoubleUnderline", "a{\\uldb X}", With([](RtfFormat& f) { f.Underline = true; })},
    {"UnderlineNone", "\\ul a{\\ulnone X}", RtfFormat{}},
    {"Strike", "a{\\strike X}", With([](RtfFormat& f) { f.Strike = true; })},
    {"SizeInHalfPoints", "a{\\fs30 X}", With([](RtfFormat& f) { f.Size = 15; })},
    {"SizeZeroIsDefault", "a{\\fs0 X}", RtfFormat{}},
    {"FontFromTable", "a{\\f1 X}", With([](RtfFormat& f) { f.Font = "Courier New"; })},
    {"UnknownFontIsDefault", "a{\\f9 X}", RtfFormat{}},
    {"ColourFromTable", "a{\\cf2 X}", With([](RtfFormat& f) {
         f.Color = RtfColor{0, 128, 0};
     })},
    {"ColourZeroIsAutomatic", "\\cf1 a{\\cf0 X}", RtfFormat{}},
    {"ColourBeyondTable", "a{\\cf77 X}", RtfFormat{}},
    {"GroupEndRestores", "{\\b\\i a}X", RtfFormat{}},
    {"PlainResets", "\\b\\i\\ul\\fs40\\f1\\cf1 a\\plain X", RtfFormat{}},
    {"Combined", "a{\\b\\i\\ul\\strike\\fs18\\f1\\cf1 X}", With([](RtfFormat& f) {
         f.Bold = f.Italic = f.Underline = f.Strike = true;
         f.Size = 9;
         f.Font = "Courier New";
         f.Color = RtfColor{255, 0, 0};
     })},
};

INSTANTIATE_TEST_SUITE_P(Cases, RtfReaderFormat, ::testing::ValuesIn(FormatCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(RtfReader, AlignmentBelongsToTheParagraphMark) {
    RtfDocument doc = ReadRtf(Rtf("\\qc centred\\par right\\qr\\par\\pard left\\par\\qj just"));
    ASSERT_EQ(doc.Paragraphs.size(), 4u);
    EXPECT_EQ(doc.Paragraphs[0].Align, RtfAlign::Center);
    EXPECT_EQ(doc.Paragraphs[1].Align, RtfAlign::Right);
    EXPECT_EQ(doc.Paragraphs[2].Align, RtfAlign::Left);
    EXPECT_EQ(doc.Paragraphs[3].Align, RtfAlign::Justify);
}

TEST(RtfReader, FontTableWithoutInnerGroupsAndWithAlternates) {
    RtfDocument doc = ReadRtf(
        "{\\rtf1{\\fonttbl\\f0\\fnil Tahoma;\\f1\\fnil{\\*\\panose 0203}Verdana{\\*\\falt V};}"
        "\\f1 X}");
    ASSERT_EQ(doc.Paragraphs.size(), 1u);
    ASSERT_EQ(doc.Paragraphs[0].Runs.size(), 1u);
    EXPECT_EQ(doc.Paragraphs[0].Runs[0].Format.Font, "Verdana");
}

TEST(RtfReader, RunsOfEqualFormatAreJoined) {
    RtfDocument doc = ReadRtf(Rtf("{a}{b}{\\b c}{\\b d}"));
    ASSERT_EQ(doc.Paragraphs.size(), 1u);
    ASSERT_EQ(doc.Paragraphs[0].Runs.size(), 2u);
    EXPECT_EQ(doc.Paragraphs[0].Runs[0].Text, "ab");
    EXPECT_EQ(doc.Paragraphs[0].Runs[1].Text, "cd");
}

TEST(RtfReader, DeepNestingIsReadWithoutGrowing) {
    const size_t depth = 200000;
    std::string rtf =
        "{\\rtf1 before" + std::string(depth, '{') + "deep" + std::string(depth, '}') + "after}";
    // Groups nested far beyond any real note are passed over as a whole.
    EXPECT_EQ(ReadRtf(rtf).PlainText(), "beforeafter");
}

TEST(RtfReader, ModerateNestingKeepsText) {
    std::string rtf =
        "{\\rtf1 " + std::string(100, '{') + "\\b deep" + std::string(100, '}') + " after}";
    RtfDocument doc = ReadRtf(rtf);
    EXPECT_EQ(doc.PlainText(), "deep after");
    EXPECT_TRUE(doc.Paragraphs[0].Runs[0].Format.Bold);
    EXPECT_FALSE(doc.Paragraphs[0].Runs[1].Format.Bold);
}

}  // namespace
}  // namespace tolvane
