/*
 * Checks MarkdownToRtf by round trip: each case's Markdown is converted, the RTF is parsed back
 * with ReadRtf, and the non-empty paragraphs are flattened into runs of text, font, size, bold and
 * italic. Both sides are turned into one string by Show, so a failure prints the whole layout side
 * by side, with the RTF attached. The parameterized cases cover headings, inline marks, escapes,
 * lists, tables, fenced blocks and non-ASCII text. A separate test reads the `\cellx` edges
 * straight out of the RTF to check how table columns share the page width.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/RtfReader.h"
#include "report/MarkdownRtf.h"

namespace tolvane {
namespace {

// A run the reader gives back, as the test expects it: its text and the formatting that shows.
struct Run {
    std::string text;
    std::string font;
    double size;
    // Defaulted so a case can list only the marks that show, as in {"one two", Body, 11}.
    bool bold = false;
    bool italic = false;
};

struct MarkdownCase {
    const char* name;
    const char* markdown;
    std::vector<std::vector<Run>> paragraphs;  // the non-empty paragraphs read back, in order
};

// Plain text is expected in Body and code in Mono; headings are expected in "Arial", written out
// in each case.
constexpr const char* Body = "Times New Roman";
constexpr const char* Mono = "Courier New";

// Blank paragraphs are dropped, so the blank lines between blocks never reach the comparison.
std::vector<std::vector<Run>> ReadBack(const std::string& rtf) {
    std::vector<std::vector<Run>> paragraphs;
    for (const RtfParagraph& p : ReadRtf(rtf).Paragraphs) {
        if (p.Text().empty()) continue;
        std::vector<Run> runs;
        auto add = [&runs](const std::vector<RtfRun>& list) {
            for (const RtfRun& r : list)
                runs.push_back(
                    {r.Text, r.Format.Font, r.Format.Size, r.Format.Bold, r.Format.Italic});
        };
        // Paragraph runs come before cell runs, so a table row reads back as one paragraph of its
        // cells' runs in column order.
        add(p.Runs);
        // A table row reads as its cells; their texts are what count.
        for (const RtfCell& cell : p.Cells) add(cell.Runs);
        paragraphs.push_back(runs);
    }
    return paragraphs;
}

// Sizes go through std::to_string, so 11 prints as "11.000000". Comparing whole strings shows any
// difference in run order or count in one message.
std::string Show(const std::vector<std::vector<Run>>& paragraphs) {
    std::string out;
    for (const auto& p : paragraphs) {
        for (const Run& r : p)
            out += "[" + r.text + "|" + r.font + "|" + std::to_string(r.size) +
                   (r.bold ? "|b" : "") + (r.italic ? "|i" : "") + "]";
        out += "\n";
    }
    return out;
}

class MarkdownToRtfTest : public ::testing::TestWithParam<MarkdownCase> {};

TEST_P(MarkdownToRtfTest, ReadsBackAsWritten) {
    const MarkdownCase& c = GetParam();
    std::string rtf = MarkdownToRtf(c.markdown);
    // The generated RTF is streamed after a mismatch, to show what the reader was given.
    EXPECT_EQ(Show(ReadBack(rtf)), Show(c.paragraphs)) << rtf;
}

// Code is expected one point below the text around it: 10 in 11-point body text, 13 in a 14-point
// heading, and 9 in a 10-point table cell.
const MarkdownCase Cases[] = {
    {"Headings",
     "# Manual\n## Formulas\n### Numbers",
     {{{"Manual", "Arial", 18, true}},
      {{"Formulas", "Arial", 14, true}},
      {{"Numbers", "Arial", 12, true}}}},
    {"HashWithoutBlankIsText", "#define\n", {{{"#define", Body, 11}}}},
    {"LinesJoinUntilBlankLine",
     "one\ntwo\n\nthree",
     {{{"one two", Body, 11}}, {{"three", Body, 11}}}},
    {"BoldItalicCode",
     "a **bold** and *italic* `Vout*2`",
     {{{"a ", Body, 11},
       {"bold", Body, 11, true},
       {" and ", Body, 11},
       {"italic", Body, 11, false, true},
       {" ", Body, 11},
       {"Vout*2", Mono, 10}}}},
    {"BoldInsideHeading",
     "## The `IF` form",
     {{{"The ", "Arial", 14, true}, {"IF", Mono, 13, true}, {" form", "Arial", 14, true}}}},
    {"LoneStarsAndCaretsStay", "2 * 3 * 4 and 2^3^2", {{{"2 * 3 * 4 and 2^3^2", Body, 11}}}},
    {"UnderscoresStay", "Vout_MIN and Vout_MAX", {{{"Vout_MIN and Vout_MAX", Body, 11}}}},
    {"Escapes", "\\*not italic\\* \\`x\\`", {{{"*not italic* `x`", Body, 11}}}},
    {"UnclosedMarksStay", "a **b and `c", {{{"a **b and `c", Body, 11}}}},
    {"Bullets",
     "- first\n  continued\n* second",
     {{{"\xE2\x80\xA2\tfirst continued", Body, 11}}, {{"\xE2\x80\xA2\tsecond", Body, 11}}}},
    {"Numbered",
     "1. open\n2. **save**",
     {{{"1.\topen", Body, 11}}, {{"2.\t", Body, 11}, {"save", Body, 11, true}}}},
    {"Table",
     "| Name | Meaning |\n|---|---|\n| `Pi` | 3.14159 \\| more |",
     {{{"Name", Body, 10, true}, {"Meaning", Body, 10, true}},
      {{"Pi", Mono, 9}, {"3.14159 | more", Body, 10}}}},
    {"ItemsHoldTablesAndItems",
     "1. step\n   - sub\n\n   | A |\n   |---|\n   | b |\n\n   more",
     {{{"1.\tstep", Body, 11}},
      {{"\xE2\x80\xA2\tsub", Body, 11}},
      {{"A", Body, 10, true}},
      {{"b", Body, 10}},
      {{"more", Body, 11}}}},
    {"Fenced",
     "```\n**x** = 1\n  y\n```\nafter",
     {{{"**x** = 1", Mono, 10}}, {{"  y", Mono, 10}}, {{"after", Body, 11}}}},
    {"NonAsciiText",
     "\xC2\xB1 5 % \xE2\x86\x92 \xCE\xA9",
     {{{"\xC2\xB1 5 % \xE2\x86\x92 \xCE\xA9", Body, 11}}}},
};

// Each case's name becomes its test name, so the names must be unique and usable as identifiers.
INSTANTIATE_TEST_SUITE_P(Cases, MarkdownToRtfTest, ::testing::ValuesIn(Cases),
                         [](const auto& row) { return std::string(row.param.name); });

// Word processors lay a table out from its cell boundaries: every row gives each column the
// same right edge, the columns fill the text width, and a column of sentences is wider than a
// column of single words.
TEST(MarkdownToRtfTable, ColumnsShareTheTextWidth) {
    // A heading row and two body rows of two columns should give six `\cellx` edges, two per row.
    std::string rtf = MarkdownToRtf(
        "| A | Description |\n|---|---|\n| x | a long sentence that needs the room |\n| y | "
        "z |\n");
    std::vector<std::string> edges;
    for (size_t at = rtf.find("\\cellx"); at != std::string::npos;
         at = rtf.find("\\cellx", at + 1)) {
        // The offset 6 skips the characters of "\cellx" itself, so what is kept is only the digits
        // of the edge.
        size_t end = rtf.find_first_not_of("0123456789", at + 6);
        edges.push_back(rtf.substr(at + 6, end - at - 6));
    }
    ASSERT_EQ(edges.size(), 6u) << rtf;
    for (size_t row = 1; row < 3; ++row) {
        // Every row repeats the first row's two edges.
        EXPECT_EQ(edges[2 * row], edges[0]);
        EXPECT_EQ(edges[2 * row + 1], edges[1]);
    }
    // The second edge is the right edge of the whole table.
    int first = std::stoi(edges[0]), whole = std::stoi(edges[1]);
    // 468 points at 20 twips a point is 9360 twips; the tolerance of 2 allows for rounding when
    // the columns are split.
    EXPECT_NEAR(whole, 468 * 20, 2);
    // The word column must be narrower than the sentence column, which spans whole minus first.
    EXPECT_LT(first, whole - first);
    EXPECT_NE(rtf.find("\\trhdr"), std::string::npos) << "the heading row repeats on each page";
}

}  // namespace
}  // namespace tolvane
