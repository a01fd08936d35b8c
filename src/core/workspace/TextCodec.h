#pragma once
// Document files are 8-bit Windows-1252 text; inside the program every text is UTF-8. These two
// conversions are used where a file is read or written, and nowhere else.

#include <string>
#include <string_view>

namespace tolvane {

// Every byte becomes one character. The five bytes Windows-1252 leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) become the control characters of the same number, so that they survive a
// round trip unchanged.
std::string Cp1252ToUtf8(std::string_view bytes);

// A character Windows-1252 cannot hold becomes "?", as does every byte of a malformed UTF-8
// sequence (stray continuation bytes, truncated or overlong sequences, surrogates).
std::string Utf8ToCp1252(std::string_view text);

// Whether text is well-formed UTF-8 (ASCII included).
bool IsValidUtf8(std::string_view text);

}  // namespace tolvane
