/*
 * Checks the fixed help texts: ColumnHelp for each column of the Worksheet, Variables and
 * Equations grids, looked up by the grid's code, and the two pages TermsHelp gives by name. Every
 * text must break lines with CR LF only. Beyond that, the tests pin exact wording and indents, the
 * math summary's 70-column table and the functions it names against the formula keywords, and the
 * status words in their order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <vector>

#include "formula/Keywords.h"
#include "windows/GridKind.h"
#include "windows/HelpTexts.h"

namespace tolvane {
namespace {

// The text's lines, split at CR LF (a trailing CR LF ends the last line).
std::vector<std::string> Lines(std::string_view text) {
    // Text without a CR LF is a single line, and empty text gives no lines at all.
    std::vector<std::string> lines;
    size_t from = 0;
    while (from < text.size()) {
        size_t end = text.find("\r\n", from);
        if (end == std::string_view::npos) end = text.size();
        lines.emplace_back(text.substr(from, end - from));
        // This skips both break characters. After a final CR LF, from equals the size, so no empty
        // last line is added. A lone LF stays inside its line.
        from = end + 2;
    }
    return lines;
}

// The first line after the leading line break names the column the help is about.
struct KindHelp {
    // Refers to the object that Worksheet(), Variables() or Equations() returns, so Code and
    // Columns come from there.
    const GridKind& Kind;
    // Maps a column to its expected first line; any column absent from the map must have no help.
    std::map<int, std::string_view> FirstLines;
};

TEST(HelpTextsTest, EveryColumnOfTheThreeGridsHasItsHelpOrNone) {
    const KindHelp cases[] = {
        {GridKind::Worksheet(),
         {{2, "Enter the equation's name."},
          {3, "Describe the equation."},
          {4, "Enter the equation's formula."},
          {5, "Enter the value of the Minimum acceptable limit."},
          {9, "Enter the value of the Maximum acceptable limit."}}},
        {GridKind::Variables(),
         {{1, "Enter the independent variable's name."},
          {2, "Enter a description of the variable."},
          {3, "Enter the Minimum value of the variable."},
          {4, "Enter the Maximum value of the variable."},
          {5, "Enter the variable's Scaling factor: LIN for linear or LOG for logarithmic."},
          {6, "Enter the sample points for the variable."},
          {7, "Enter the variable's Peaking, or use the scroll bar to adjust the desired value."},
          {8, "Enter the variable's Skew, or use the scroll bar to adjust the desired value."},
          {9,
           "A STATIC variable is one that is pre-determined by sampling; e.g. initial tolerance "
           "or temperature coefficient. The variable's value is determined initially, and does "
           "not vary thereafter."}}},
        {GridKind::Equations(),
         {{1, "Enter the equation's name."},
          {2, "Describe the equation."},
          {3, "Enter the equations's formula."}}},
    };
    for (const KindHelp& c : cases) {
        // The loop runs from -1 to Columns itself, so the columns just outside each grid are asked
        // too and must have none.
        for (int col = -1; col <= c.Kind.Columns; ++col) {
            SCOPED_TRACE(std::string(c.Kind.Code) + " column " + std::to_string(col));
            auto help = ColumnHelp(c.Kind.Code, col);
            auto expected = c.FirstLines.find(col);
            if (expected == c.FirstLines.end()) {
                EXPECT_FALSE(help.has_value());
                continue;
            }
            ASSERT_TRUE(help.has_value());
            // Each help opens with a line break, and the line after it is the one compared.
            ASSERT_TRUE(help->starts_with("\r\n"));
            EXPECT_EQ(Lines(help->substr(2)).front(), expected->second);
        }
    }
    // Codes are matched as written, so lowercase "work" finds nothing, and "Results" has no column
    // help.
    EXPECT_FALSE(ColumnHelp("work", 2).has_value());
    EXPECT_FALSE(ColumnHelp("Results", 1).has_value());
}

TEST(HelpTextsTest, LineBreaksAreAlwaysCrLf) {
    std::vector<std::string_view> texts{MathTermsText(), StatusTermsText()};
    // Collects the column help of all three grids alongside the two terms pages.
    for (const GridKind* k :
         {&GridKind::Worksheet(), &GridKind::Variables(), &GridKind::Equations()})
        for (int col = 0; col < k->Columns; ++col)
            if (auto help = ColumnHelp(k->Code, col)) texts.push_back(*help);
    for (std::string_view t : texts) {
        // A LF must come right after a CR, and a CR must come right before a LF, so a bare break
        // of either kind fails.
        for (size_t i = 0; i < t.size(); ++i) {
            if (t[i] == '\n') {
                EXPECT_TRUE(i > 0 && t[i - 1] == '\r') << t;
            }
            if (t[i] == '\r') {
                EXPECT_TRUE(i + 1 < t.size() && t[i + 1] == '\n') << t;
            }
        }
    }
}

// Parts written side by side join without a blank of their own, and the Worksheet's name help
// has no blanks before its second sentence where the libraries' have two.
TEST(HelpTextsTest, JoinedPartsAndIndentsAreKept) {
    // Whole texts are compared exactly, blanks included; the Scaling help indents its later lines
    // by a single blank.
    struct Case {
        std::string_view Kind;
        int Col;
        std::string_view Text;
    } cases[] = {
        {"Work", 2,
         "\r\nEnter the equation's name.\r\nThe name must contain at least one letter.\r\n"
         "  Examples: t, Vdc, 34i, f2x, N23451x, Time3, etc."},
        {"Var", 1,
         "\r\nEnter the independent variable's name.\r\n  The name must contain at least one "
         "letter.\r\n  Examples: t, Vdc, 34i, f2x, N23451x, Time3, etc."},
        {"Eq", 1,
         "\r\nEnter the equation's name.\r\n  The name must contain at least one letter.\r\n"
         "  Examples: t, Vdc, 34i, f2x, N23451x, Time3, etc."},
        {"Var", 5,
         "\r\nEnter the variable's Scaling factor: LIN for linear or LOG for logarithmic.\r\n LIN "
         "(linear) samples are spread evenly; e.g. 3 samples = min, 1/2 distance between min and "
         "max, max.\r\n LOG (logarithmic) samples are per decade."},
        {"Work", 5,
         "\r\nEnter the value of the Minimum acceptable limit.\r\n  Press F9 or double click if "
         "not applicable."},
    };
    for (const Case& c : cases) EXPECT_EQ(ColumnHelp(c.Kind, c.Col).value_or(""), c.Text);

    const std::vector<std::string> peaking = Lines(*ColumnHelp("Var", 7));
    ASSERT_EQ(peaking.size(), 9u);
    EXPECT_EQ(peaking[2],
              "  For a uniform distribution, set Peaking to 1.0.  For a triangular (Simpson) "
              "distribution, set Peaking to 2.0.");
    EXPECT_EQ(peaking[8], "        N=6   Peaking=7.0");
    // The sample points help has five lines.
    const std::vector<std::string> samples = Lines(*ColumnHelp("Var", 6));
    ASSERT_EQ(samples.size(), 5u);
    EXPECT_EQ(samples[3],
              "  The samples can be increased if it is not known whether the equation is "
              "monotonic with respect to the variable.");
}

TEST(HelpTextsTest, MathTermsAre23LinesPaddedTo70) {
    // There are 23 lines of exactly 70 characters, trailing padding included. The text ends with
    // CR LF, which Lines drops rather than making a 24th.
    const std::vector<std::string> lines = Lines(MathTermsText());
    ASSERT_EQ(lines.size(), 23u);
    for (const std::string& l : lines) EXPECT_EQ(l.size(), 70u) << "[" << l << "]";
    EXPECT_TRUE(MathTermsText().ends_with("\r\n"));
    // The one line that fills the width on its own.
    EXPECT_EQ(lines[21], "   INT(term,var) = INTEGRAL of term with respect to variable; Standard");
    EXPECT_TRUE(lines[0].starts_with("   MATH CONSTANTS: Pi=3.14159265..., e=2.71828183...  "));
    EXPECT_TRUE(lines[22].starts_with("     Calc only   "));
}

// Every function the summary names is one the formulas know, in both columns of the table.
TEST(HelpTextsTest, MathTermsNameOnlyFunctionsTheFormulasKnow) {
    const std::vector<std::string> lines = Lines(MathTermsText());
    std::vector<std::string> named;
    for (size_t i = 4; i < lines.size(); ++i) {
        std::istringstream words(lines[i]);
        std::string w, before;
        while (words >> w) {
            // The previous word resets on each line, so a = opening a line names nothing.
            if (w == "=" && !before.empty()) named.push_back(before.substr(0, before.find('(')));
            before = w;
        }
    }
    ASSERT_EQ(named.size(), 28u);  // the 24 functions, ATAN2, IF, DER and INT
    // Each name must appear in KeywordList exactly as written.
    for (const std::string& name : named)
        EXPECT_NE(std::find(KeywordList.begin(), KeywordList.end(), name), KeywordList.end())
            << name;
}

TEST(HelpTextsTest, StatusTermsExplainEveryStatusWord) {
    // There are 18 lines under a dashed title, and the text ends with CR LF.
    const std::vector<std::string> lines = Lines(StatusTermsText());
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_TRUE(StatusTermsText().ends_with("\r\n"));
    EXPECT_EQ(lines[0], "---------------------------STATUS CATEGORIES---------------------------");
    std::vector<std::string> words;
    // A non-empty line that starts with neither a blank nor a dash begins a status entry, and its
    // first word is the status. Indented lines continue the entry above.
    for (const std::string& l : lines)
        if (!l.empty() && l[0] != ' ' && l[0] != '-') words.push_back(l.substr(0, l.find(' ')));
    // The words must come in exactly this order.
    EXPECT_EQ(words,
              (std::vector<std::string>{"OK", "CAUTION", "ALERT", "INFO", "Incomplete", "Q/"}));
    EXPECT_EQ(lines[6], "ALERT        Equation solutions exceed one or both specification limits");
    // Continuation lines are indented 13 columns, lining up with the text after ALERT and its
    // blanks.
    EXPECT_EQ(lines[8], "             Tools)");
}

TEST(HelpTextsTest, TermsPagesByName) {
    struct Case {
        std::string_view Help;
        std::string_view Caption;
        std::string_view Text;
    } cases[] = {{"MathTerms", "MATH TERMS", MathTermsText()},
                 {"StatusTerms", "STATUS TERMS", StatusTermsText()}};
    for (const Case& c : cases) {
        // Names are matched exactly, so lowercase, part of a name, empty text or another title
        // give no page.
        auto page = TermsHelp(c.Help);
        ASSERT_TRUE(page.has_value()) << c.Help;
        EXPECT_EQ(page->Caption, c.Caption);
        EXPECT_EQ(page->Text, c.Text);
    }
    for (std::string_view other : {"", "mathterms", "Terms", "HELP SUMMARY"})
        EXPECT_FALSE(TermsHelp(other).has_value()) << other;
}

}  // namespace
}  // namespace tolvane
