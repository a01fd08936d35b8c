/*
 * Tests the RTF writer in two ways. A table of notes must each read back equal after WriteRtf and
 * then ReadRtf. Other tests look at the RTF text itself: the header, the font and colour tables,
 * seven-bit escapes, list labels, values forced into range, and cell widths. Small helpers build
 * paragraphs, formats, list items and table rows, so each case fits on a line or two.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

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

// Sets only the font and the size; every other attribute keeps its default.
RtfFormat Format(std::string font, double size) {
    RtfFormat f;
    f.Font = std::move(font);
    f.Size = size;
    return f;
}

// The name becomes the suffix of the test name through the generator passed to
// INSTANTIATE_TEST_SUITE_P, so each name must be unique and a valid identifier.
struct RoundTripCase {
    const char* name;
    RtfDocument doc;
};

// Takes a pointer to a bool member, so one helper covers Bold, Italic, Underline and Strike, each
// set on an Arial 10 format.
RtfFormat Flagged(bool RtfFormat::*flag) {
    RtfFormat f = Format("Arial", 10);
    f.*flag = true;
    return f;
}

// The header test relies on this order of first use: Arial before Times New Roman, and red before
// blue.
RtfDocument TwoRuns() {
    RtfParagraph p = Paragraph("plain ", Format("Arial", 10));
    RtfFormat red = Format("Times New Roman", 14);
    red.Color = RtfColor{255, 0, 0};
    p.Append("red", red);
    // Blue starts as a copy of red, so the last two runs differ only in colour.
    RtfFormat blue = red;
    blue.Color = RtfColor{0, 0, 255};
    p.Append(" blue", blue);
    return RtfDocument{{p}};
}

RtfParagraph Item(std::string text, RtfListKind kind, int level = 0) {
    RtfParagraph p = Paragraph(std::move(text));
    p.List = kind;
    p.ListLevel = level;
    return p;
}

// Each pair is a cell's text and its width; the row paragraph gets cells and no runs of its own.
RtfParagraph Row(std::vector<std::pair<std::string, int>> cells) {
    RtfParagraph row;
    for (auto& [text, width] : cells) {
        RtfCell cell{{}, width};
        AppendRun(cell.Runs, text, RtfFormat{});
        row.Cells.push_back(cell);
    }
    return row;
}

// "10³, V_out and R₁", an Arabic and a Chinese phrase in fonts of their own, and a plain one.
RtfDocument Scripts() {
    // Covers raised and lowered runs, a right-to-left paragraph aligned right, an Asian run whose
    // script font has size 0, and an Asian run with no script font, which is followed by a Western
    // run.
    RtfParagraph p = Paragraph("10");
    RtfFormat raised, lowered;
    raised.Baseline = RtfBaseline::Super;
    lowered.Baseline = RtfBaseline::Sub;
    p.Append("3", raised);
    p.Append(", V", RtfFormat{});
    p.Append("out", lowered);
    RtfFormat arabic;
    arabic.Script = RtfScript::RightToLeft;
    arabic.ScriptFont = RtfScriptFont{"DejaVu Sans", 14, true, false};
    RtfParagraph rtl = Paragraph("\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7", arabic);
    rtl.RightToLeft = true;
    rtl.Align = RtfAlign::Right;
    RtfFormat chinese;
    chinese.Script = RtfScript::Asian;
    chinese.ScriptFont = RtfScriptFont{"Noto Sans CJK SC", 0, false, true};
    RtfParagraph cjk = Paragraph("\xe4\xbd\xa0\xe5\xa5\xbd", chinese);
    RtfFormat bare;
    bare.Script = RtfScript::Asian;
    cjk.Append("\xe4\xb8\x96", bare);
    cjk.Append(" Latin", RtfFormat{});
    return RtfDocument{{p, rtl, cjk}};
}

class RtfWriterRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RtfWriterRoundTrip, ReadsBackTheSameNote) {
    std::string rtf = WriteRtf(GetParam().doc);
    // The RTF is attached so that a failure shows what the reader was given.
    EXPECT_EQ(ReadRtf(rtf), GetParam().doc) << rtf;
}

// Among the cases, an empty note, one empty paragraph and a trailing empty paragraph must all stay
// distinct after reading back.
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
    {"RaisedLoweredAndScripts", Scripts()},
    {"Lists", RtfDocument{{Item("dot", RtfListKind::Bullet), Item("one", RtfListKind::Numbered, 1),
                           Item("two", RtfListKind::Numbered, 1), Item("dot", RtfListKind::Bullet),
                           Paragraph("between"), Item("again", RtfListKind::Numbered),
                           Item("deep", RtfListKind::Bullet, 8), Item("", RtfListKind::Bullet)}}},
    {"Table",
     RtfDocument{{Paragraph("above"), Row({{"Part", 1200}, {"Min", 900}, {"Max", 900}}),
                  Row({{"R1", 1200}, {"9.9k\nor less", 900}, {"", 900}}), Paragraph("below")}}},
    {"TablesOneAfterAnother",
     RtfDocument{{Row({{"a", 500}}), Paragraph(""), Row({{"b", 700}, {"c", 700}})}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, RtfWriterRoundTrip, ::testing::ValuesIn(RoundTripCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(RtfWriter, HeaderNamesCodePageFontsAndColours) {
    std::string rtf = WriteRtf(TwoRuns());
    // rfind(…, 0) can only match at position 0, so this checks that the output starts with the
    // header.
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1252\\deff0", 0), 0u) << rtf;
    EXPECT_NE(rtf.find("{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil\\fcharset0 Times New "
                       "Roman;}}"),
              std::string::npos)
        << rtf;
    // The empty first entry of the colour table is colour 0, the default, so red is colour 1 and
    // blue is colour 2.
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

// The font name and the text hold non-ASCII characters, braces and a backslash. The scan requires
// every byte to be below 0x80 and the braces to balance.
TEST(RtfWriter, OutputIsSevenBitWithBalancedGroups) {
    std::string rtf = WriteRtf(RtfDocument{
        {Paragraph("\xc3\xa9\xce\xb1{}\\ \xf0\x9f\x98\x80", Format("Caf\xc3\xa9", 8))}});
    int depth = 0;
    for (size_t i = 0; i < rtf.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(rtf[i]);
        ASSERT_LT(c, 0x80) << rtf;
        // The character after a backslash is skipped, so escaped braces and backslashes do not
        // change the depth.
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
    // The font name loses its ';', '{' and '}', any of which would end a font-table entry or a
    // group. A size of 1e9 reads back as 1638. Colour parts are clamped into 0..255, so -5 becomes
    // 0 and 300 becomes 255.
    RtfFormat odd = Format("Bad;Name{}", 1e9);
    odd.Color = RtfColor{-5, 300, 128};
    RtfDocument doc = ReadRtf(WriteRtf(RtfDocument{{Paragraph("x", odd)}}));
    ASSERT_EQ(doc.Paragraphs.size(), 1u);
    const RtfFormat& read = doc.Paragraphs[0].Runs.at(0).Format;
    EXPECT_EQ(read.Font, "BadName");
    EXPECT_EQ(read.Size, 1638);
    EXPECT_EQ(read.Color, (RtfColor{0, 255, 128}));
    // A name made only of blanks is replaced by Arial.
    RtfDocument blank = ReadRtf(WriteRtf(RtfDocument{{Paragraph("x", Format("  ", 10))}}));
    EXPECT_EQ(blank.Paragraphs.at(0).Runs.at(0).Format.Font, "Arial");
}

// What a reader without lists shows of each item: its label.
TEST(RtfWriter, ListItemsCarryTheLabelsTheyShow) {
    // The expected labels follow this order: 1. and 2.; the nested item restarts at 1.; the top
    // level goes on with 3.; the bullet item's label is the escaped byte \'95; and after the plain
    // paragraph the numbering restarts at 1.
    RtfDocument doc{{Item("a", RtfListKind::Numbered), Item("b", RtfListKind::Numbered),
                     Item("b1", RtfListKind::Numbered, 1), Item("c", RtfListKind::Numbered),
                     Item("dot", RtfListKind::Bullet), Paragraph("plain"),
                     Item("again", RtfListKind::Numbered)}};
    std::string rtf = WriteRtf(doc);
    std::vector<std::string> labels;
    for (size_t at = rtf.find("{\\listtext "); at != std::string::npos;
         at = rtf.find("{\\listtext ", at + 1)) {
        // 11 is the length of "{\listtext ", so start is the first character of the label, which
        // runs up to the "\tab}".
        size_t start = at + 11;
        labels.push_back(rtf.substr(start, rtf.find("\\tab}", start) - start));
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"1.", "2.", "1.", "3.", "\\'95", "1."})) << rtf;
    // A list after a plain paragraph is a list of its own, so word processors number it from 1;
    // so is a level that turns from numbers to bullets.
    EXPECT_NE(rtf.find("\\ls3\\ilvl0"), std::string::npos) << rtf;
    // The items form three lists, so no fourth list number is written.
    EXPECT_EQ(rtf.find("\\ls4"), std::string::npos) << rtf;
}

TEST(RtfWriter, CellsGetAWidthThatWordProcessorsTake) {
    // Widths 0 and -5 read back as DefaultWidth, and 99999 is capped at MaxWidth.
    RtfDocument doc = ReadRtf(WriteRtf(RtfDocument{{Row({{"a", 0}, {"b", -5}, {"c", 99999}})}}));
    ASSERT_EQ(doc.Paragraphs.size(), 1u);
    std::vector<int> widths;
    for (const RtfCell& cell : doc.Paragraphs[0].Cells) widths.push_back(cell.Width);
    EXPECT_EQ(widths,
              (std::vector<int>{RtfCell::DefaultWidth, RtfCell::DefaultWidth, RtfCell::MaxWidth}));
}

}  // namespace
}  // namespace tolvane
