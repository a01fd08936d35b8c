#pragma once
// The 30 named functions of the formula language and the factorial, as the evaluator applies
// them to one number.

#include <string_view>

#include "formula/EvalCode.h"
#include "port/Ui.h"

namespace tolvane {

// A function's outcome: the value, or why it failed (CannotWork for an argument outside the
// function's domain, ArithmeticFault for a fault inside its formula).
struct FunctionResult {
    double Value = 0;
    EvalCode Code = EvalCode::NoFault;
    bool Ok() const { return Code == EvalCode::NoFault; }
};

// The value of function `row` (1-based row of FunctionTable) at x. Every operation of the
// formula is checked: an infinity, a NaN, ln of a value <= 0 or the root of a negative value
// is an arithmetic fault, so SECH(1000) fails instead of giving 0.
FunctionResult ApplyFunction(int row, double x);

// Rounds to the nearest whole number, halves to the even one (2.5 -> 2, 3.5 -> 4).
double RoundHalfEven(double x);

// n! computed as n * (n-1) * ... * 1 in that order, after rounding n halves to even. Below 1 it
// shows "Can't use Factorial (!) function for number less than 1" and returns -1.
double Factorial(Ui& ui, double n);

// The constant used as pi/2 by ACOS and ACOT: the single-precision value, as written.
inline constexpr double SinglePiHalf = 1.57079637050629;
inline constexpr double Ln10AsWritten = 2.30258509299405;
inline constexpr double Atan2Pi = 3.14159265358979;

}  // namespace tolvane
