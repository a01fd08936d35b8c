/*
 * Converts between code points, UTF-8 bytes and Windows-1252 bytes. NextCodePoint is the one
 * decoder: IsValidUtf8 walks a string with it, and Cp1252CodePoint decodes the UTF-8 the text
 * codec makes of one byte, while Cp1252ByteOf goes the other way through AppendUtf8 and the codec.
 */
#include "files/RtfUnicode.h"

#include "workspace/TextCodec.h"

namespace tolvane::rtf {

void AppendUtf8(std::string& out, char32_t c) {
    // Values past U+10FFFF and UTF-16 surrogate halves have no UTF-8 form and are written as
    // U+FFFD; e.g. U+00E9 below gives 0xC3 0xA9.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = Replacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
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

// pos must be below s.size(). The min check refuses overlong forms, so C0 80 decodes to U+FFFD
// rather than NUL.
char32_t NextCodePoint(std::string_view s, size_t& pos) {
    auto b0 = static_cast<unsigned char>(s[pos]);
    size_t len;
    char32_t c;
    char32_t min;
    if (b0 < 0x80) {
        ++pos;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        len = 2, c = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, c = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, c = b0 & 0x07, min = 0x10000;
    } else {
        ++pos;
        return Replacement;
    }
    if (s.size() - pos < len) {
        ++pos;
        return Replacement;
    }
    for (size_t i = 1; i < len; ++i) {
        auto b = static_cast<unsigned char>(s[pos + i]);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return Replacement;
        }
        c = (c << 6) | (b & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++pos;
        return Replacement;
    }
    pos += len;
    return c;
}

bool IsValidUtf8(std::string_view s) {
    size_t pos = 0;
    while (pos < s.size()) {
        size_t before = pos;
        // A real U+FFFD in the text is three bytes and advances pos by 3, while a malformed
        // sequence advances by 1, so only the latter makes the string invalid.
        if (NextCodePoint(s, pos) == Replacement && pos - before != 3) return false;
    }
    return true;
}

char32_t Cp1252CodePoint(unsigned char b) {
    std::string utf8 = Cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(&b), 1));
    size_t pos = 0;
    return NextCodePoint(utf8, pos);
}

unsigned char Cp1252ByteOf(char32_t c) {
    // NUL and '?' are returned as themselves, because a '?' from the codec below is read as a
    // character with no Windows-1252 byte.
    if (c == 0 || c == '?') return static_cast<unsigned char>(c);
    std::string utf8;
    AppendUtf8(utf8, c);
    std::string bytes = Utf8ToCp1252(utf8);
    if (bytes.size() != 1 || bytes[0] == '?') return 0;
    return static_cast<unsigned char>(bytes[0]);
}

}  // namespace tolvane::rtf
