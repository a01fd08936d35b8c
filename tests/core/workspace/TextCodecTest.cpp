/*
 * Checks the conversion between Windows-1252 bytes and UTF-8. It covers known pairs in both
 * directions and a round trip of all 256 byte values. It also covers how text that Windows-1252
 * cannot hold, or that is not well-formed UTF-8, is turned into question marks.
 */
#include <gtest/gtest.h>

#include <string>

#include "workspace/TextCodec.h"

namespace tolvane {
namespace {

struct CodecCase {
    std::string cp1252;
    std::string utf8;
};

// Each pair is checked both ways. CR LF and an embedded NUL pass through unchanged; the NUL case
// is built with an explicit length of 3 so the NUL does not end the string.
TEST(TextCodec, ConvertsBetweenTheTwoEncodings) {
    const CodecCase cases[] = {
        {"", ""},
        {"R1*R2/(R1+R2)", "R1*R2/(R1+R2)"},
        {"\x80", "\xE2\x82\xAC"},  // euro sign
        {"\xB5", "\xC2\xB5"},      // micro sign
        {"\xB1"
         "5%",
         "\xC2\xB1"
         "5%"},  // plus-minus
        {"\xE9t\xE9", "\xC3\xA9t\xC3\xA9"},
        {"\x96", "\xE2\x80\x93"},  // en dash
        {"\x9F", "\xC5\xB8"},      // Y with diaeresis
        {"\xFF", "\xC3\xBF"},
        {"a\r\nb", "a\r\nb"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cp1252ToUtf8(c.cp1252), c.utf8) << c.cp1252;
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252) << c.utf8;
    }
}

TEST(TextCodec, EveryByteSurvivesARoundTrip) {
    std::string all;
    // All 256 byte values in one string must come back unchanged after going to UTF-8 and back.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    std::string utf8 = Cp1252ToUtf8(all);
    EXPECT_EQ(Utf8ToCp1252(utf8), all);
    // Only ASCII stays one byte; everything above becomes a multi-byte sequence.
    EXPECT_GT(utf8.size(), all.size() + 127);
}

struct ReplaceCase {
    const char* name;
    std::string utf8;
    std::string cp1252;
    bool wellFormed;
};

// Characters outside Windows-1252 become one '?' each, while malformed UTF-8 gives one '?' per
// rejected byte. The three-byte surrogate yields three marks, and the four bytes above U+10FFFF
// yield four. A bad continuation replaces only the lead byte, so C3 followed by '(' keeps the '('.
TEST(TextCodec, ReplacesWhatWindows1252CannotHold) {
    const ReplaceCase cases[] = {
        {"Greek omega", "\xCE\xA9=1k", "?=1k", true},
        {"CJK", "\xE4\xB8\xAD", "?", true},
        {"emoji", "x\xF0\x9F\x98\x80y", "x?y", true},
        {"stray continuation",
         "a\x80"
         "b",
         "a?b", false},
        {"truncated 2-byte", "a\xC3", "a?", false},
        {"truncated 3-byte", "\xE2\x82", "??", false},
        {"overlong slash", "\xC0\xAF", "??", false},
        {"surrogate", "\xED\xA0\x80", "???", false},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "????", false},
        {"invalid lead", "\xFE\xFF", "??", false},
        {"bad continuation", "\xC3(", "?(", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252) << c.name;
        // IsValidUtf8 is judged apart from conversion: the omega, CJK and emoji cases are
        // well-formed even though they cannot be held in Windows-1252.
        EXPECT_EQ(IsValidUtf8(c.utf8), c.wellFormed) << c.name;
    }
    EXPECT_TRUE(IsValidUtf8(""));
    EXPECT_TRUE(IsValidUtf8("plain ASCII"));
    EXPECT_TRUE(IsValidUtf8("\xC3\xA9t\xC3\xA9"));
}

}  // namespace
}  // namespace tolvane
