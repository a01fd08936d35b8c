#pragma once
// Document files are 8-bit Windows-1252 text; inside the program every text is UTF-8. These
// conversions are used where a file is read or written (documents, notes), and nowhere else.

#include <string>
#include <string_view>

namespace tolvane {

inline constexpr char32_t ReplacementCharacter = 0xFFFD;

// Every byte becomes one character. The five bytes Windows-1252 leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) become the control characters of the same number, so that they survive a
// round trip unchanged.
std::string Cp1252ToUtf8(std::string_view bytes);

// A character Windows-1252 cannot hold becomes "?", as does every byte of a malformed UTF-8
// sequence (stray continuation bytes, truncated or overlong sequences, surrogates).
std::string Utf8ToCp1252(std::string_view text);

// Whether text is well-formed UTF-8 (ASCII included).
bool IsValidUtf8(std::string_view text);

// Appends c as UTF-8; a surrogate or a value past U+10FFFF is written as U+FFFD.
void AppendUtf8(std::string& out, char32_t c);

// Decodes the code point at text[pos] and moves pos past it. A malformed sequence gives U+FFFD
// and moves pos by one byte.
char32_t NextCodePoint(std::string_view text, size_t& pos);

// The character of a Windows-1252 byte.
char32_t Cp1252CodePoint(unsigned char b);

// The Windows-1252 byte holding c, or 0 when the code page has none (NUL included).
unsigned char Cp1252ByteOf(char32_t c);

}  // namespace tolvane
