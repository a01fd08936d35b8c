#include <gtest/gtest.h>

#include <string>

#include "RtfTestPrint.h"
#include "files/RtfReader.h"
#include "files/RtfWriter.h"

namespace tolvane {
namespace {

RtfParagraph Paragraph(std::string text, RtfFormat format = {}, RtfAlign align = RtfAlign::Left) {
    RtfParagraph p;
    p.Align = align;
    p.Append(text, format);
    return p;
}

RtfFormat Format(std::string font, double size) {
    RtfFormat f;
    f.Font = std::move(font);
    f.Size = size;
    return f;
}

struct RoundTripCase {
    const char* name;
    RtfDocument doc;
};

RtfFormat Flagged(bool RtfFormat::*flag) {
    RtfFormat f = Format("Arial", 10);
    f.*flag = true;
    return f;
}

RtfDocument TwoRuns() {
    RtfParagraph p = Paragraph("plain ", Format("Arial", 10));
    RtfFormat red = Format("Times New Roman", 14);
    red.Color = RtfColor{255, 0, 0};
    p.Append("red", red);
    RtfFormat blue = red;
    blue.Color = RtfColor{0, 0, 255};
    p.Append(" blue", blue);
    return RtfDocument{{p}};
}

class RtfWriterRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RtfWriterRoundTrip, ReadsBackTheSameNote) {
    std::string rtf = WriteRtf(GetParam().doc);
    EXPECT_EQ(ReadRtf(rtf), GetParam().doc) << rtf;
}

const RoundTripCase RoundTripCases[] = {
    {"Empty", RtfDocument{}},
    {"OneEmptyParagraph", RtfDocument{{RtfParagraph{}}}},
    {"TrailingEmptyParagraph", RtfDocument{{Paragraph("a"), RtfParagraph{}}}},
    {"Specials", RtfDocument{{Paragraph("{braces} \\back\\slash \\par")}}},
    {"TabAndLineBreak", RtfDocument{{Paragraph("a\tb\nc")}}},
    {"Cp1252Letters",
     RtfDocument{{Paragraph("caf\xc3\xa9 \xe2\x82\xac \xe2\x80\x9cq\xe2\x80\x9d")}}},
    {"OutsideCp1252", RtfDocument{{Paragraph("\xce\xb1\xce\xb2 \xe4\xb8\xad \xf0\x9f\x98\x80")}}},
    {"Bold", RtfDocument{{Paragraph("x", Flagged(&RtfFormat::Bold))}}},
    {"Italic", RtfDocument{{Paragraph("x", Flagged(&RtfFormat::Italic))}}},
    {"Underline", RtfDocument{{Paragraph("x", Flagged(&RtfFormat::Underline))}}},
    {"Strike", RtfDocument{{Paragraph("x", Flagged(&RtfFormat::Strike))}}},
    {"HalfPointSize", RtfDocument{{Paragraph("x", Format("Arial", 10.5))}}},
    {"FontWithBlanks", RtfDocument{{Paragraph("x", Format("Courier New", 9))}}},
    {"Terminal", RtfDocument{{Paragraph("x", Format("Terminal", 9))}}},
    {"ColoursAndFonts", TwoRuns()},
    {"Alignments",
     RtfDocument{{Paragraph("l"), Paragraph("c", {}, RtfAlign::Center),
                  Paragraph("r", {}, RtfAlign::Right), Paragraph("j", {}, RtfAlign::Justify),
                  Paragraph("", {}, RtfAlign::Center)}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, RtfWriterRoundTrip, ::testing::ValuesIn(RoundTripCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(RtfWriter, HeaderNamesCodePageFontsAndColours) {
    std::string rtf = WriteRtf(TwoRuns());
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1252\\deff0", 0), 0u) << rtf;
    EXPECT_NE(rtf.find("{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil\\fcharset0 Times New "
                       "Roman;}}"),
              std::string::npos)
        << rtf;
    EXPECT_NE(rtf.find("{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"),
              std::string::npos)
        << rtf;
}

TEST(RtfWriter, EmptyNoteStillHasTheTables) {
    std::string rtf = WriteRtf(RtfDocument{});
    EXPECT_NE(rtf.find("{\\fonttbl{\\f0"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("{\\colortbl ;}"), std::string::npos) << rtf;
    EXPECT_EQ(ReadRtf(rtf).PlainText(), "");
}

TEST(RtfWriter, OutputIsSevenBitWithBalancedGroups) {
    std::string rtf = WriteRtf(RtfDocument{
        {Paragraph("\xc3\xa9\xce\xb1{}\\ \xf0\x9f\x98\x80", Format("Caf\xc3\xa9", 8))}});
    int depth = 0;
    for (size_t i = 0; i < rtf.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(rtf[i]);
        ASSERT_LT(c, 0x80) << rtf;
        if (c == '\\') {
            ++i;
            continue;
        }
        if (c == '{') ++depth;
        if (c == '}') --depth;
        ASSERT_GE(depth, 0) << rtf;
    }
    EXPECT_EQ(depth, 0) << rtf;
}

struct EscapeCase {
    const char* text;
    const char* written;
};

TEST(RtfWriter, CharactersAreEscapedAsWordProcessorsExpect) {
    const EscapeCase cases[] = {
        {"\xc3\xa9", "\\'e9"},                        // in Windows-1252
        {"\xe2\x82\xac", "\\'80"},                    // the euro sign's Windows-1252 byte
        {"\xce\xb1", "\\u945?"},                      // outside it, with a fallback
        {"\xef\xbf\xbd", "\\u-3?"},                   // above 32767 as a negative number
        {"\xf0\x9f\x98\x80", "\\u-10179?\\u-8704?"},  // a surrogate pair
        {"a\tb", "a\\tab b"},
        {"a\nb", "a\\line b"},
        {"{\\}", "\\{\\\\\\}"},
    };
    for (const EscapeCase& c : cases) {
        std::string rtf = WriteRtf(RtfDocument{{Paragraph(c.text)}});
        EXPECT_NE(rtf.find(c.written), std::string::npos) << c.text << "\n" << rtf;
    }
}

TEST(RtfWriter, UnusableValuesAreMadeSafe) {
    RtfFormat odd = Format("Bad;Name{}", 1e9);
    odd.Color = RtfColor{-5, 300, 128};
    RtfDocument doc = ReadRtf(WriteRtf(RtfDocument{{Paragraph("x", odd)}}));
    ASSERT_EQ(doc.Paragraphs.size(), 1u);
    const RtfFormat& read = doc.Paragraphs[0].Runs.at(0).Format;
    EXPECT_EQ(read.Font, "BadName");
    EXPECT_EQ(read.Size, 1638);
    EXPECT_EQ(read.Color, (RtfColor{0, 255, 128}));
    RtfDocument blank = ReadRtf(WriteRtf(RtfDocument{{Paragraph("x", Format("  ", 10))}}));
    EXPECT_EQ(blank.Paragraphs.at(0).Runs.at(0).Format.Font, "Arial");
}

}  // namespace
}  // namespace tolvane
