/*
 * Checks ReadRtf, which turns RTF or plain text into an RtfDocument of paragraphs, runs, list
 * items and table rows. Most tests wrap a body in a fixed header with a font and a colour table
 * and compare one aspect of the result: the plain text, the format of the run holding "X", the
 * list kind and level of each paragraph, or the cell texts and widths of table rows. Other cases
 * feed damaged or very deep input and expect the text that can still be read.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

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
    // Font 0 is the default through \deff0 and font 1 is Courier New; colour 0 is empty, so \cf1
    // is red and \cf2 green.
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

// Builds the expected format from a default one changed by a single function, so each row states
// only what differs from the default.
RtfFormat With(void (*change)(RtfFormat&)) {
    RtfFormat f;
    change(f);
    return f;
}

class RtfReaderFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(RtfReaderFormat, GivesTheFormatOfTheRun) {
    RtfDocument doc = ReadRtf(Rtf(GetParam().body));
    // If several runs hold an X, the last one is checked.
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
    {"Superscript", "10{\\super X}", With([](RtfFormat& f) { f.Baseline = RtfBaseline::Super; })},
    {"Subscript", "V{\\sub X}", With([](RtfFormat& f) { f.Baseline = RtfBaseline::Sub; })},
    {"NoSuperSubEnds", "\\super a{\\nosupersub X}", RtfFormat{}},
    {"RaisedByHalfPoints", "10{\\up8 X}",
     With([](RtfFormat& f) { f.Baseline = RtfBaseline::Super; })},
    {"LoweredByHalfPoints", "R{\\dn2 X}",
     With([](RtfFormat& f) { f.Baseline = RtfBaseline::Sub; })},
    {"RaisedByNothing", "\\super a{\\up0 X}", RtfFormat{}},
    {"PlainEndsRaise", "\\up6 a\\plain X", RtfFormat{}},
    {"AsianRunKeepsItsFont", "a{\\dbch\\af1\\afs28\\ab X}", With([](RtfFormat& f) {
         f.Script = RtfScript::Asian;
         // The fields are font, size, bold and italic: \ab sets the third, as \ai sets the fourth
         // in the next case.
         f.ScriptFont = RtfScriptFont{"Courier New", 14, true, false};
     })},
    {"RightToLeftRunKeepsItsFont", "a{\\ltrch \\rtlch\\afs28\\ai\\af1 X}", With([](RtfFormat& f) {
         f.Script = RtfScript::RightToLeft;
         f.ScriptFont = RtfScriptFont{"Courier New", 14, false, true};
     })},
    {"AsianRunWithoutFont", "a{\\dbch X}", With([](RtfFormat& f) { f.Script = RtfScript::Asian; })},
    // A paragraph's style repeats its Asian and right-to-left fonts; a Western run ignores them.
    {"WesternRunAfterScriptFonts",
     "\\rtlch\\af1\\afs30 \\ltrch\\hich\\af1\\loch\\dbch\\af1 a{\\hich\\af0\\loch X}", RtfFormat{}},
    {"AssociatedFontWithoutScriptIgnored", "a{\\af1\\ab X}", RtfFormat{}},
    {"PlainEndsScript", "\\rtlch\\af1 a\\plain X", RtfFormat{}},
};

INSTANTIATE_TEST_SUITE_P(Cases, RtfReaderFormat, ::testing::ValuesIn(FormatCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(RtfReader, AlignmentBelongsToTheParagraphMark) {
    // Alignment is taken when the paragraph mark comes, so the \qr written after "right" still
    // applies to it; \pard returns to left, and the last paragraph needs no \par.
    RtfDocument doc = ReadRtf(Rtf("\\qc centred\\par right\\qr\\par\\pard left\\par\\qj just"));
    ASSERT_EQ(doc.Paragraphs.size(), 4u);
    EXPECT_EQ(doc.Paragraphs[0].Align, RtfAlign::Center);
    EXPECT_EQ(doc.Paragraphs[1].Align, RtfAlign::Right);
    EXPECT_EQ(doc.Paragraphs[2].Align, RtfAlign::Left);
    EXPECT_EQ(doc.Paragraphs[3].Align, RtfAlign::Justify);
}

TEST(RtfReader, FontTableWithoutInnerGroupsAndWithAlternates) {
    // Here fonts are listed without braces, separated by semicolons, and the {\*\panose} and
    // {\*\falt} groups inside an entry are left out of its name.
    RtfDocument doc = ReadRtf(
        "{\\rtf1{\\fonttbl\\f0\\fnil Tahoma;\\f1\\fnil{\\*\\panose 0203}Verdana{\\*\\falt V};}"
        "\\f1 X}");
    ASSERT_EQ(doc.Paragraphs.size(), 1u);
    ASSERT_EQ(doc.Paragraphs[0].Runs.size(), 1u);
    EXPECT_EQ(doc.Paragraphs[0].Runs[0].Format.Font, "Verdana");
}

TEST(RtfReader, RunsOfEqualFormatAreJoined) {
    // {a} and {b} share the default format and merge; so do the two bold groups.
    RtfDocument doc = ReadRtf(Rtf("{a}{b}{\\b c}{\\b d}"));
    ASSERT_EQ(doc.Paragraphs.size(), 1u);
    ASSERT_EQ(doc.Paragraphs[0].Runs.size(), 2u);
    EXPECT_EQ(doc.Paragraphs[0].Runs[0].Text, "ab");
    EXPECT_EQ(doc.Paragraphs[0].Runs[1].Text, "cd");
}

TEST(RtfReader, DeepNestingIsReadWithoutGrowing) {
    // The text inside the deep groups is dropped while "after", past all 200000 closers, is read,
    // so the depth is still counted through the skipped groups.
    const size_t depth = 200000;
    std::string rtf =
        "{\\rtf1 before" + std::string(depth, '{') + "deep" + std::string(depth, '}') + "after}";
    // Groups nested far beyond any real note are passed over as a whole.
    EXPECT_EQ(ReadRtf(rtf).PlainText(), "beforeafter");
}

TEST(RtfReader, ModerateNestingKeepsText) {
    // At 100 levels the text is kept, and the \b inside ends with its group, so " after" is not
    // bold.
    std::string rtf =
        "{\\rtf1 " + std::string(100, '{') + "\\b deep" + std::string(100, '}') + " after}";
    RtfDocument doc = ReadRtf(rtf);
    EXPECT_EQ(doc.PlainText(), "deep after");
    EXPECT_TRUE(doc.Paragraphs[0].Runs[0].Format.Bold);
    EXPECT_FALSE(doc.Paragraphs[0].Runs[1].Format.Bold);
}

struct ListCase {
    const char* name;
    std::string body;
    std::string text;                                // the labels are not part of it
    std::vector<std::pair<RtfListKind, int>> items;  // kind and level of each paragraph
};

// Two lists as LibreOffice and Word define them: \\ls1 bullets at every level, \\ls2 numbers at
// level 0 and bullets at level 1, \\ls3 no label at all.
const std::string ListTables =
    "{\\*\\listtable{\\list\\listtemplateid7{\\listlevel\\levelnfc23{\\leveltext \\'01\\u8226 ?;}"
    "{\\levelnumbers;}}{\\listlevel\\levelnfc23{\\leveltext \\'01o;}}\\listid100}"
    "{\\list{\\listlevel\\levelnfc0{\\leveltext "
    "\\'02\\'00.;}}{\\listlevel\\levelnfcn23}\\listid200}"
    "{\\list{\\listlevel\\levelnfc255}\\listid300}}"
    "{\\*\\listoverridetable{\\listoverride\\listid100\\listoverridecount0\\ls1}"
    "{\\listoverride\\listid200\\ls2}{\\listoverride\\listid300\\ls3}}";

using K = RtfListKind;

// Label groups such as \listtext and \pntext never reach the text. With a list table, \levelnfc23
// marks bullets and 255 no label, so \ls3 is no list; without a table the label decides: "3)"
// numbered, a bullet sign bullet, and no label at all bullet. \ilvl above 8 becomes 8, \pnlvl3
// gives level 2, and level 1 of \ls2 is a bullet though its level 0 is numbered.
const ListCase ListCases[] = {
    {"ListTableItems",
     ListTables +
         "{\\listtext \\'95\\tab}\\ls1 one\\par{\\listtext o\\tab}\\ilvl1 deeper\\par"
         "\\pard{\\listtext 1.\\tab}\\ls2 first\\par\\pard{\\listtext 2.\\tab}\\ls2 second\\par"
         "\\pard{\\listtext a.\\tab}\\ls2\\ilvl1 sub\\par\\pard plain",
     "one\r\ndeeper\r\nfirst\r\nsecond\r\nsub\r\nplain",
     {{K::Bullet, 0},
      {K::Bullet, 1},
      {K::Numbered, 0},
      {K::Numbered, 0},
      {K::Bullet, 1},
      {K::None, 0}}},
    {"LevelWithoutLabel", ListTables + "\\ls3 heading\\par", "heading", {{K::None, 0}}},
    {"LabelTellsWithoutTable",
     "{\\listtext 3)\\tab}\\ls9 third\\par\\pard{\\listtext \\u8226?\\tab}\\ls8 dot",
     "third\r\ndot",
     {{K::Numbered, 0}, {K::Bullet, 0}}},
    {"LevelBeyondNineIsTheLast", "\\ls4\\ilvl40 deep", "deep", {{K::Bullet, 8}}},
    // As WordPad and Word 95 write lists; the \\pn properties last until \\pard.
    {"OldStyleBullets",
     "{\\pntext\\f0\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-720\\li720 "
     "one\\par{\\pntext\\f0\\'B7\\tab}two\\par\\pard after",
     "one\r\ntwo\r\nafter",
     {{K::Bullet, 0}, {K::Bullet, 0}, {K::None, 0}}},
    {"OldStyleNumbers",
     "{\\pntext 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec{\\pntxta .}}one\\par"
     "\\pard{\\*\\pn\\pnlvl3\\pndec}outline",
     "one\r\noutline",
     {{K::Numbered, 0}, {K::Numbered, 2}}},
    // A label without any list is what a reader without lists shows: it stays text.
    {"LabelWithoutList", "{\\listtext 1.\\tab}alone", "1.\talone", {{K::None, 0}}},
};

class RtfReaderList : public ::testing::TestWithParam<ListCase> {};

TEST_P(RtfReaderList, ItemsKeepTheirListAndLevelWithoutLabels) {
    RtfDocument doc = ReadRtf(Rtf(GetParam().body));
    EXPECT_EQ(doc.PlainText(), GetParam().text);
    // Sizes must match before the loop indexes both vectors.
    ASSERT_EQ(doc.Paragraphs.size(), GetParam().items.size());
    for (size_t i = 0; i < doc.Paragraphs.size(); ++i) {
        EXPECT_EQ(doc.Paragraphs[i].List, GetParam().items[i].first) << i;
        EXPECT_EQ(doc.Paragraphs[i].ListLevel, GetParam().items[i].second) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RtfReaderList, ::testing::ValuesIn(ListCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Gives one entry list per paragraph: a plain paragraph becomes one "(paragraph) " entry, a table
// row one entry per cell; a cell's lines are joined by "\n", unlike PlainText's CR LF.
std::vector<std::vector<std::string>> CellTexts(const RtfDocument& doc) {
    std::vector<std::vector<std::string>> rows;
    for (const RtfParagraph& p : doc.Paragraphs) {
        rows.emplace_back();
        if (!p.IsRow()) rows.back().push_back("(paragraph) " + p.Text());
        for (const RtfCell& c : p.Cells) rows.back().push_back(c.Text());
    }
    return rows;
}

TEST(RtfReader, TableRowsKeepTheirCellsAndWidths) {
    // Each width is its edge minus the one before, the first measured from \trleft: 1000 - (-108)
    // = 1108, then 1500 and 1500; the second row has no \trleft, so its first cell is 1200 wide.
    RtfDocument doc = ReadRtf(
        Rtf("before\\par\\trowd\\trleft-108\\cellx1000\\cellx2500\\cellx4000"
            "\\pard\\intbl Part\\cell\\pard\\intbl {\\b Min}\\cell\\pard\\intbl Max\\cell\\row"
            "\\trowd\\cellx1200\\cellx2500\\cellx4000"
            "\\pard\\intbl R1\\cell\\pard\\intbl 9.9k\\par 10k\\cell\\pard\\intbl\\cell\\row"
            "\\pard after"));
    using Rows = std::vector<std::vector<std::string>>;
    EXPECT_EQ(CellTexts(doc), (Rows{{"(paragraph) before"},
                                    {"Part", "Min", "Max"},
                                    {"R1", "9.9k\n10k", ""},
                                    {"(paragraph) after"}}));
    ASSERT_EQ(doc.Paragraphs.size(), 4u);
    const std::vector<RtfCell>& head = doc.Paragraphs[1].Cells;
    EXPECT_EQ(head[0].Width, 1108);  // from the row's left edge, which lies left of the margin
    EXPECT_EQ(head[1].Width, 1500);
    EXPECT_EQ(head[2].Width, 1500);
    EXPECT_TRUE(head[1].Runs[0].Format.Bold);
    EXPECT_EQ(doc.Paragraphs[2].Cells[0].Width, 1200);
    // Cells are joined by tabs and rows end with CR LF; the \par inside the cell is a line break
    // in it, and the empty last cell leaves a tab before the row's end.
    EXPECT_EQ(doc.PlainText(), "before\r\nPart\tMin\tMax\r\nR1\t9.9k\r\n10k\t\r\nafter");
}

TEST(RtfReader, UnfinishedRowsStillGiveTheirCells) {
    using Rows = std::vector<std::vector<std::string>>;
    struct Case {
        const char* name;
        std::string body;
        Rows rows;
    } cases[] = {
        {"row never ended, then a paragraph",
         "\\trowd\\cellx500\\intbl a\\cell b\\cell\\pard next\\par",
         {{"a", "b"}, {"(paragraph) next"}}},
        {"row never ended at the end of the note", "\\intbl a\\cell b", {{"a", "b"}}},
        {"no cell widths", "\\intbl a\\cell\\row", {{"a"}}},
        {"edges going left and far right",
         "\\trowd\\cellx900\\cellx100\\cellx2147483647\\intbl a\\cell b\\cell c\\cell\\row",
         {{"a", "b", "c"}}},
        {"row mark without cells", "\\row text", {{"(paragraph) text"}}},
    };
    // A \pard after cells or the end of the note closes an unfinished row, and a \row with no
    // cells is ignored, leaving its text as a paragraph.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RtfDocument doc = ReadRtf(Rtf(c.body));
        EXPECT_EQ(CellTexts(doc), c.rows);
        for (const RtfParagraph& p : doc.Paragraphs)
            for (const RtfCell& cell : p.Cells) {
                // Whatever the edges, even one left of the previous or at the int maximum, each
                // width is above 0 and at most MaxWidth.
                EXPECT_GT(cell.Width, 0);
                EXPECT_LE(cell.Width, RtfCell::MaxWidth);
            }
    }
}

TEST(RtfReader, ManyCellsInOneRowStayInTheLast) {
    std::string body = "\\intbl ";
    for (int i = 0; i < 1000; ++i) body += "x\\cell ";
    RtfDocument doc = ReadRtf(Rtf(body + "\\row"));
    ASSERT_EQ(doc.Paragraphs.size(), 1u);
    EXPECT_LE(doc.Paragraphs[0].Cells.size(), 256u);
    // 1000 x's and the 999 tabs between them give 1999 characters, so cells past the cap keep
    // their text and separators in the last one.
    EXPECT_EQ(doc.PlainText().size(), 1999u) << "every x and the tabs between them are kept";
}

TEST(RtfReader, RightToLeftParagraphs) {
    // \rtlpar lasts across \par until \pard, and a later \ltrpar in the same paragraph wins, so d
    // is left to right.
    RtfDocument doc = ReadRtf(Rtf("\\rtlpar a\\par b\\par\\pard c\\par\\rtlpar\\ltrpar d"));
    std::vector<bool> rtl;
    for (const RtfParagraph& p : doc.Paragraphs) rtl.push_back(p.RightToLeft);
    EXPECT_EQ(rtl, (std::vector<bool>{true, true, false, false}));
}

}  // namespace
}  // namespace tolvane
