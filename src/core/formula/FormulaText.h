#pragma once
// How the evaluator reads pieces of a formula text: operands around an operator, matching
// parentheses, commas of a special form and the plain-number test. Positions are 0-based.

#include <cstddef>
#include <string_view>

namespace tolvane {

inline constexpr size_t NoPosition = std::string_view::npos;

inline bool IsDigitChar(char c) {
    return c >= '0' && c <= '9';
}

// The ")" that closes the "(" at `open`: the first position after it where the count of "("
// minus ")" falls back to zero. NoPosition when the text ends first.
size_t MatchingParenthesis(std::string_view text, size_t open);

// The first comma at or after `from` that stands outside every parenthesis, depth counted from
// the start of `inner`. NoPosition when there is none.
size_t DepthZeroComma(std::string_view inner, size_t from);

// Where the left operand of the operator at `op` starts: the walk left over digits, ".", one
// exponent marker and the signs that belong to the number.
size_t LeftOperandStart(std::string_view text, size_t op);

// The operand that starts right after an operator, in `rest` (the text after it). Its value
// is NumberValue(rest) whatever the walk takes; `Length` is how much of rest it covers.
struct RightOperand {
    size_t Length = 0;
    double Value = 0;
};
RightOperand ReadRightOperand(std::string_view rest);

// True when t is NumberText(NumberValue(t)), or that text after "+".
bool IsPlainNumber(std::string_view t, double value);

}  // namespace tolvane
