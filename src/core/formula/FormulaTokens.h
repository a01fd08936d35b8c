#pragma once
// The token rules of the walk that finds names in a formula: the expansion, and the compiled
// form that stands in for it, must split a formula the same way.

#include <string>
#include <string_view>

#include "workspace/Workspace.h"

namespace tolvane {

inline constexpr std::string_view TokenBreakers = "()+-*^/\\!,<>=";

inline bool IsTokenBreaker(char c) {
    return TokenBreakers.find(c) != std::string_view::npos;
}
inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A number is left alone. It must start like one: "E1" is a name, not an exponent without
// its mantissa.
bool IsNumberToken(std::string_view token);

// The "E" of an exponent ("1E+5") is passed over with the operators, but only right after a
// digit or the point of a number.
bool IsExponentSign(const std::string& text, size_t p);

// Moves p to the next name in text (the walk passes over operators, the "E" of exponents and
// numbers) and sets end just past it. False when the text holds no further name.
bool NextNameToken(const std::string& text, size_t& p, size_t& end);

// The Worksheet record (names compared without their leading blanks) or the variable of that
// name; 0 when there is none.
int FindRecord(const Workspace& ws, std::string_view name);
int FindVariable(const Workspace& ws, std::string_view name);

}  // namespace tolvane
