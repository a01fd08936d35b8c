#pragma once
// Code-point helpers shared by the RTF reader and writer.

#include <string>
#include <string_view>

namespace tolvane::rtf {

inline constexpr char32_t Replacement = 0xFFFD;

void AppendUtf8(std::string& out, char32_t c);

// Decodes the code point at s[pos] and advances pos past it. A malformed sequence gives the
// replacement character and advances by one byte.
char32_t NextCodePoint(std::string_view s, size_t& pos);

bool IsValidUtf8(std::string_view s);

// The Windows-1252 byte holding c, or 0 when that code page has none.
unsigned char Cp1252ByteOf(char32_t c);

// The code point of a Windows-1252 byte.
char32_t Cp1252CodePoint(unsigned char b);

}  // namespace tolvane::rtf
