/*
 * Converts text between Windows-1252 bytes and UTF-8. One table gives the code points of bytes
 * 0x80 to 0x9F, and ByteOf searches it in reverse. DecodeOne checks one UTF-8 sequence and is the
 * only decoder behind NextCodePoint, Utf8ToCp1252 and IsValidUtf8. Each of them treats a length of
 * 0 as malformed and steps over one byte. AppendUtf8 is the only encoder.
 */
#include "workspace/TextCodec.h"

#include <array>
#include <cstdint>

namespace tolvane {
namespace {

// Code points of the bytes 0x80..0x9F; the undefined bytes map to themselves.
constexpr std::array<char32_t, 32> HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The byte that holds code point c, or -1 when Windows-1252 has none.
int ByteOf(char32_t c) {
    // Outside 0x80 to 0x9F, the byte and the code point have the same value, so no search is
    // needed there.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    // Code points from 0x80 to 0x9F that are not table entries fall through to -1.
    for (size_t i = 0; i < HighControls.size(); ++i)
        if (HighControls[i] == c) return static_cast<int>(0x80 + i);
    return -1;
}

// Decodes one UTF-8 sequence at the start of s. Returns its length, or 0 when the sequence is
// malformed (the caller then replaces one byte and goes on).
size_t DecodeOne(std::string_view s, char32_t& c) {
    // s[0] is read unchecked, so s must hold at least one byte.
    auto b0 = static_cast<unsigned char>(s[0]);
    size_t len;
    char32_t min;
    if (b0 < 0x80) {
        c = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        // The minimum is the smallest code point that needs this length; C0 80 decodes to 0, which
        // is below 0x80, and is rejected as overlong.
        len = 2, c = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, c = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, c = b0 & 0x07, min = 0x10000;
    } else {
        // A continuation byte (10xxxxxx) or a byte from 0xF8 to 0xFF cannot start a sequence.
        return 0;
    }
    // A sequence cut short by the end of the text counts as malformed.
    if (s.size() < len) return 0;
    for (size_t i = 1; i < len; ++i) {
        auto b = static_cast<unsigned char>(s[i]);
        if ((b & 0xC0) != 0x80) return 0;
        // Each continuation byte adds 6 bits below the bits gathered so far.
        c = (c << 6) | (b & 0x3F);
    }
    // F4 90 80 80 gives 0x110000, past the top; ED A0 80 gives 0xD800, a surrogate. Both are
    // rejected.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return len;
}

}  // namespace

char32_t Cp1252CodePoint(unsigned char b) {
    if (b >= 0x80 && b <= 0x9F) return HighControls[b - 0x80];
    return b;
}

unsigned char Cp1252ByteOf(char32_t c) {
    int b = ByteOf(c);
    // NUL and an unmappable code point both give 0, so the result cannot tell them apart.
    return b < 0 ? 0 : static_cast<unsigned char>(b);
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = ReplacementCharacter;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // For U+00E9: 0xE9>>6 = 3 gives C3, and 0xE9&0x3F = 0x29 gives A9.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

char32_t NextCodePoint(std::string_view text, size_t& pos) {
    char32_t c = 0;
    size_t len = DecodeOne(text.substr(pos), c);
    // Stepping over a single byte lets the next call start at the following byte.
    if (len == 0) {
        ++pos;
        return ReplacementCharacter;
    }
    pos += len;
    return c;
}

std::string Cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    // This is only a first guess, because bytes from 0x80 up grow to 2 or 3 UTF-8 bytes.
    out.reserve(bytes.size());
    for (char ch : bytes) AppendUtf8(out, Cp1252CodePoint(static_cast<unsigned char>(ch)));
    return out;
}

std::string Utf8ToCp1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        char32_t c = 0;
        size_t len = DecodeOne(text, c);
        // A truncated E2 82 at the end gives two "?": E2 fails for lack of length, then 82 fails
        // as a stray continuation byte.
        int b = len == 0 ? -1 : ByteOf(c);
        out += b < 0 ? '?' : static_cast<char>(b);
        text.remove_prefix(len == 0 ? 1 : len);
    }
    return out;
}

bool IsValidUtf8(std::string_view text) {
    while (!text.empty()) {
        char32_t c = 0;
        size_t len = DecodeOne(text, c);
        // The first malformed byte makes the whole text invalid.
        if (len == 0) return false;
        text.remove_prefix(len);
    }
    return true;
}

}  // namespace tolvane
