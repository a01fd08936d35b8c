#pragma once
// Why an evaluation failed. The number of each code is what the error marker shows after the
// formula ("%" + formula + " " + code), so the numbers never change.

#include <cstddef>
#include <string>

namespace tolvane {

enum class EvalCode : int {
    // The compiled form meets something only the text evaluator works: work the text instead.
    // Never written into a marker.
    FallBack = -2,
    NoFault = -1,
    ArithmeticFault = 0,  // an overflow, a division by zero inside a function
    // an empty formula, unequal "(" and ")", a factorial below 1, INT under Quick-Calc
    Refused = 1,
    MarkerLeft = 2,           // a "%" still there when the operators are worked
    MarkerInParentheses = 3,  // a "%" inside a parenthesis
    FactorialDigits = 4,      // five or more digits right before "!"
    FactorialTooLarge = 5,    // the number before "!" above 170
    TooComplex = 6,           // too deep, too long or too much work
    PowerAtStart = 7,         // "^" first when the powers are worked
    // an unreadable special form, a comparison or comma outside one, a failed piece, an
    // operator at the start, a division by zero, a root of a negative number, a function
    // argument outside its domain
    CannotWork = 9,
};

// The limits of "!", shared by the text evaluator and the compiled form so that both refuse
// the same numbers: this many digits right before "!" are refused, and so is a number above
// the largest factorial a double holds.
inline constexpr size_t FactorialDigitsRefused = 5;
inline constexpr double LargestFactorial = 170;

// The code as the marker writes it.
inline std::string MarkerCode(EvalCode code) {
    return std::to_string(static_cast<int>(code));
}

}  // namespace tolvane
