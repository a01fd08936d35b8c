/*
 * Works out the formula functions chosen by a row number, plus half-even rounding and factorials.
 * Compute builds each function from checked operations that throw a file-local fault on the first
 * non-finite result, zero divisor, negative square root or logarithm of a value not above zero.
 * ApplyFunction first screens a few domains that count as CannotWork, then runs Compute and turns
 * a thrown fault into ArithmeticFault with a value of 0.
 */
#include "formula/SpecialFunctions.h"

#include <cmath>

namespace tolvane {

namespace {

// Thrown inside a function's formula on the first faulty operation; never leaves this file.
struct ArithmeticFault {};

// Every wrapped operation ends here, so one infinity or NaN anywhere in a nested formula abandons
// the whole Compute call.
double Checked(double x) {
    if (!std::isfinite(x)) throw ArithmeticFault{};
    return x;
}
double Mul(double a, double b) {
    return Checked(a * b);
}
double Add(double a, double b) {
    return Checked(a + b);
}
double Sub(double a, double b) {
    return Checked(a - b);
}
double Div(double a, double b) {
    if (b == 0) throw ArithmeticFault{};
    return Checked(a / b);
}
double Sqrt(double x) {
    if (x < 0) throw ArithmeticFault{};
    return Checked(std::sqrt(x));
}
double Ln(double x) {
    // Written as !(x > 0) so a NaN argument is rejected as well as zero and negatives.
    if (!(x > 0)) throw ArithmeticFault{};
    return Checked(std::log(x));
}
double Exp(double x) {
    return Checked(std::exp(x));
}
double Atan(double x) {
    return Checked(std::atan(x));
}
double Sign(double x) {
    return x > 0 ? 1 : (x < 0 ? -1 : 0);
}

// clang-format off: one row of the table per line reads best
double Compute(int row, double x) {
    // A row outside 1 to 30 reaches the default case and faults, so ApplyFunction reports it as
    // ArithmeticFault.
    switch (row) {
        case 1:
            return Ln(Add(x, Sqrt(Add(Mul(x, x), 1))));  // ASINH
        case 2:
            return Ln(Add(x, Sqrt(Sub(Mul(x, x), 1))));  // ACOSH
        case 3:
            return Div(Ln(Div(Add(1, x), Sub(1, x))), 2);  // ATANH
        case 4:
            return Ln(Div(Add(Sqrt(Sub(1, Mul(x, x))), 1), x));  // ASECH
        case 5:
            return Ln(Div(Add(Mul(Sign(x), Sqrt(Add(Mul(x, x), 1))), 1), x));  // ACSCH
        case 6:
            return Div(Ln(Div(Add(x, 1), Sub(x, 1))), 2);  // ACOTH
        case 7:
            // At x = 1 or -1 the square root is 0 and Div faults; for x = 0.5 it is atan(0.5 /
            // 0.866), about 0.5236.
            return Atan(Div(x, Sqrt(Sub(1, Mul(x, x)))));  // ASIN
        case 8:
            return Sub(SinglePiHalf, Atan(Div(x, Sqrt(Sub(1, Mul(x, x))))));  // ACOS
        case 9:
            return Atan(Sqrt(Sub(Mul(x, x), 1)));  // ASEC
        case 10:
            return Atan(Div(1, Sqrt(Sub(Mul(x, x), 1))));  // ACSC
        case 11:
            return Add(Atan(-x), SinglePiHalf);  // ACOT
        case 12:
            return Atan(x);  // ATAN
        case 13:
            return Div(Sub(Exp(x), Exp(-x)), 2);  // SINH
        case 14:
            return Div(Sub(Exp(x), Exp(-x)), Add(Exp(x), Exp(-x)));  // TANH
        case 15:
            return Div(2, Add(Exp(x), Exp(-x)));  // SECH
        case 16:
            return Div(2, Sub(Exp(x), Exp(-x)));  // CSCH
        case 17:
            return Div(Add(Exp(x), Exp(-x)), Sub(Exp(x), Exp(-x)));  // COTH
        case 18:
            return Div(Add(Exp(x), Exp(-x)), 2);  // COSH
        case 19:
            return Div(1, Checked(std::cos(x)));  // SEC
        case 20:
            return Div(1, Checked(std::sin(x)));  // CSC
        case 21:
            return Div(1, Checked(std::tan(x)));  // COT
        case 22:
            return Checked(std::sin(x));  // SIN
        case 23:
            return Checked(std::cos(x));  // COS
        case 24:
            return Checked(std::tan(x));  // TAN
        case 25:
            return Exp(x);  // EXP
        case 26:
            return Sqrt(x);  // SQR
        case 27:
            return Div(Ln(x), Ln10AsWritten);  // LOG
        case 28:
            return Ln(x);  // LN
        case 29:
            return x < 0 ? -x : x;  // AB
        case 30:
            return RoundHalfEven(x);  // IG
        default:
            throw ArithmeticFault{};
    }
}
// clang-format on

// The domains the functions check themselves; outside them the evaluation fails with code 9
// rather than with an arithmetic fault.
bool OutsideDomain(int row, double x) {
    // Checked before Compute, so these inputs give CannotWork instead of a fault. For example,
    // ACOS at x = 1 would otherwise fault by dividing by zero.
    switch (row) {
        case 8:
            return x == 1;
        case 26:
            return x < 0;
        case 27:
        case 28:
            return x <= 0;
        case 30:
            // IG only accepts arguments within the signed 16-bit range.
            return x < -32768 || x > 32767;
        default:
            return false;
    }
}

}  // namespace

double RoundHalfEven(double x) {
    double r = std::round(x);  // halves away from zero
    // Only an exact half is re-rounded through x / 2. For 2.5 this gives 2 * round(1.25) = 2, and
    // for -3.5 it gives 2 * round(-1.75) = -4.
    if (std::fabs(x - std::trunc(x)) == 0.5) r = 2 * std::round(x / 2);
    return r;
}

FunctionResult ApplyFunction(int row, double x) {
    // The domain check comes first, so those inputs never reach Compute.
    if (OutsideDomain(row, x)) return {0, EvalCode::CannotWork};
    try {
        return {Compute(row, x), EvalCode::NoFault};
    } catch (const ArithmeticFault&) {
        return {0, EvalCode::ArithmeticFault};
    }
}

double Factorial(Ui& ui, double n) {
    // The argument is rounded first, so 2.5 is worked as 2 and 3.5 as 4.
    double whole = RoundHalfEven(n);
    if (whole < 1) {
        ui.Message("CALCULATE", "Can't use Factorial (!) function for number less than 1",
                   Buttons::OK, Icon::None);
        return -1;
    }
    double product = whole;
    // Multiplies downward from whole - 1 to 1. For example, 4 gives 4 * 3 * 2 * 1 = 24.
    for (double k = whole - 1; k >= 1; --k) product *= k;
    return product;
}

}  // namespace tolvane
