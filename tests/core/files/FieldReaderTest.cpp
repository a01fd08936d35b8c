/*
 * Tests FieldReader, which splits comma- and line-separated fields and reads them as text or
 * numbers, and FieldWriter, which writes such fields. Faults are raised as FileFault with a
 * FileErrorKind. Texts are converted between Windows-1252 on disk and UTF-8 in memory. The
 * writer's output is read back with the reader to check the round trip.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/FieldReader.h"
#include "files/FieldWriter.h"

namespace tolvane {
namespace {

struct SplitCase {
    const char* input;
    std::vector<std::string> fields;
};

// Reads every field until the input is used up.
std::vector<std::string> AllFields(const std::string& input) {
    FieldReader in(input);
    std::vector<std::string> fields;
    while (!in.AtEnd()) fields.push_back(in.Text());
    return fields;
}

// Quotes can keep commas and CR LF inside a field, text after a closing quote is dropped, unquoted
// fields lose their surrounding blanks, and a trailing \x1a ends the input without adding a field.
TEST(FieldReader, SplitsFieldsAcrossCommasAndLineEnds) {
    const SplitCase cases[] = {
        {"\"a\",\"b\"\r\n", {"a", "b"}},
        {"\"a\"\r\n\"b\"\r\n", {"a", "b"}},
        {"\"a\"\n\"b\"\r\"c\"", {"a", "b", "c"}},
        {"   \"lead\",  7  ,x y \r\n", {"lead", "7", "x y"}},
        {"1,,,4\r\n", {"1", "", "", "4"}},
        {"\"two\r\nlines\",\"x\"\r\n", {"two\r\nlines", "x"}},
        {"\"a,b\",c\r\n", {"a,b", "c"}},
        {"\"\",\"\"\r\n", {"", ""}},
        {"\"junk after\"xyz,2\r\n", {"junk after", "2"}},
        {"\"end\"\r\n\x1a", {"end"}},
    };
    for (const auto& c : cases) EXPECT_EQ(AllFields(c.input), c.fields) << c.input;
}

// An empty field reads as 0, quotes around a number are allowed, and a D exponent works like E:
// "1D+02" gives 100.
TEST(FieldReader, ReadsEveryNumberForm) {
    const struct {
        const char* field;
        double value;
    } cases[] = {
        {"5.1", 5.1},      {".5", 0.5},         {"-.25", -0.25}, {"1E+30", 1e30},
        {"-1E+30", -1e30}, {"1.5E-07", 1.5e-7}, {"3", 3},        {"", 0},
        {"\"1\"", 1},      {"  42  ", 42},      {"1D+02", 100},  {"+7", 7},
    };
    for (const auto& c : cases) {
        std::string line = std::string(c.field) + "\r\n";
        FieldReader in(line);
        EXPECT_DOUBLE_EQ(in.Number(), c.value) << c.field;
    }
}

// Running out of input is reported as ReadPastEnd, a value too large for a double as Overflow, and
// any other text that is not a number as Other.
TEST(FieldReader, FaultsCarryTheKindToReport) {
    const struct {
        const char* input;
        FileErrorKind kind;
    } cases[] = {
        {"", FileErrorKind::ReadPastEnd},    {"\"never closed", FileErrorKind::ReadPastEnd},
        {"abc", FileErrorKind::Other},       {"1.2.3", FileErrorKind::Other},
        {"1E+999", FileErrorKind::Overflow}, {"\x01\x02\xff", FileErrorKind::Other},
    };
    for (const auto& c : cases) {
        FieldReader in(c.input);
        try {
            in.Number();
            ADD_FAILURE() << "no fault for " << c.input;
        } catch (const FileFault& f) {
            EXPECT_EQ(f.kind, c.kind) << c.input;
        }
    }
}

// WholeNumber rounds, so 2.6 gives 3. A value outside the int range, such as 1E+12, raises
// Overflow instead of being cut off.
TEST(FieldReader, WholeNumbersRoundAndRefuseWhatAnIntCannotHold) {
    FieldReader in("2.6,-3,1E+12\r\n");
    EXPECT_EQ(in.WholeNumber(), 3);
    EXPECT_EQ(in.WholeNumber(), -3);
    try {
        in.WholeNumber();
        ADD_FAILURE() << "1E+12 read as an int";
    } catch (const FileFault& f) {
        EXPECT_EQ(f.kind, FileErrorKind::Overflow);
    }
}

TEST(FieldReader, TextsAreWindows1252OnDiskAndUtf8Inside) {
    FieldReader in(
        "\"100 \xb5"
        "F \x96 film\"\r\n");
    EXPECT_EQ(in.Text(), "100 \u00b5F \u2013 film");
}

TEST(FieldWriter, WritesTheFieldsOfALine) {
    FieldWriter w;
    w.Text("TVWORK").Text("12/13/2026").Text("").Text("").Number(5.1).Empty().Empty();
    w.Number(3).EndLine().Number(-1e30).EndLine().Text("a\r\nb").Number(0.001).EndLine();
    EXPECT_EQ(w.Bytes(),
              "\"TVWORK\",\"12/13/2026\",\"\",\"\",5.1,,,3\r\n-1E+30\r\n\"a\r\nb\",.001\r\n");
}

// Reading back gives StorableText of the original rather than the original itself, because a
// double quote is stored as two apostrophes.
TEST(FieldWriter, DoubleQuotesBecomeTwoApostrophesAndOtherTextsStayAsTheyAre) {
    const struct {
        const char* text;
        const char* written;
    } cases[] = {
        {"5\" pipe", "\"5'' pipe\""},
        {"\"quoted\"", "\"''quoted''\""},
        {"it's 5'", "\"it's 5'\""},
        {"no quotes", "\"no quotes\""},
        {"\u00b5F \u2013",
         "\"\xb5"
         "F \x96\""},
    };
    for (const auto& c : cases) {
        FieldWriter w;
        w.Text(c.text);
        EXPECT_EQ(w.Bytes(), c.written) << c.text;
        FieldReader back(w.Bytes());
        EXPECT_EQ(back.Text(), StorableText(c.text));
    }
}

}  // namespace
}  // namespace tolvane
