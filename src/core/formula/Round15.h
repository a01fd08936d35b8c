#pragma once
// Rounding a double to the value its 15-significant-digit text reads back as, without writing
// the text: Round15(x) == NumberValue(NumberText(x)) for every x.

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace tolvane {

namespace round15 {

// Every power of ten up to 1E22 is a double exactly; beyond that the scaling would round.
inline constexpr double ExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
inline constexpr int LargestExactPower = 22;

// The doubles nearest to 10^-9 ... 10^37, to settle the decade before scaling.
inline constexpr int FirstDecade = -9;
inline constexpr double Decades[] = {
    1e-9, 1e-8, 1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 1e-1, 1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,
    1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22,
    1e23, 1e24, 1e25, 1e26, 1e27, 1e28, 1e29, 1e30, 1e31, 1e32, 1e33, 1e34, 1e35, 1e36, 1e37};

// The values met most, straight through: a binary exponent that puts the scaling power within
// the exact ones, a value scaled into [1E14, 1E15) at the first try, and not on a half. The
// fraction of a scaled value that is not exactly one half is at least one spacing of doubles
// away from it, more than the error of the scaling can move it. Anything else is left to the
// general way.
inline bool Common(double x, double& out) {
    uint64_t bits = std::bit_cast<uint64_t>(x);
    int binary = static_cast<int>((bits >> 52) & 0x7ff) - 1023;
    // -26 ... 119 give decades -8 ... 36, so that 14 - decade stays within +-22; zero,
    // subnormals, infinities and NaN are outside.
    if (binary < -26 || binary > 119) return false;
    double a = std::fabs(x);
    int decade = (binary * 78913) >> 18;  // floor(binary * log10(2)), or one less than needed
    if (a >= Decades[decade + 1 - FirstDecade]) ++decade;
    int k = 14 - decade;
    double s = ExactPowersOfTen[k >= 0 ? k : -k];
    double y = k >= 0 ? a * s : a / s;
    if (!(y >= 1e14 && y < 1e15)) return false;
    auto whole = static_cast<int64_t>(y);
    double fraction = y - static_cast<double>(whole);
    if (fraction == 0.5) return false;
    double digits = static_cast<double>(whole + (fraction > 0.5 ? 1 : 0));
    // One correctly rounded operation on exact operands: the nearest double to the decimal
    // digits * 10^-k, which is what reading the text gives.
    out = std::copysign(k >= 0 ? digits / s : digits * s, x);
    return true;
}

// Every value the straight way leaves.
double Rare(double x);

}  // namespace round15

// The fast way when it is provably exact, the text round trip otherwise. Zero gives +0; a value
// whose 15-digit text is too large for a double gives an infinity, as reading the text does.
inline double Round15(double x) {
    double out = 0;
    return round15::Common(x, out) ? out : round15::Rare(x);
}

// The sign and notation of a rounded value, which decide how its text reads: 0 negative, 1 zero,
// 2 positive, plus 4 when written with an exponent (below 1E-4 and from 1E15 on).
// A class is the sign (its low two bits: negative, zero, positive) and the notation.
inline constexpr uint8_t NegativeClass = 0, ZeroClass = 1, PositiveClass = 2;
inline constexpr uint8_t ClassSignBits = 3;
inline constexpr uint8_t ExponentClassBit = 4;  // written with an exponent

// A number's text is written without an exponent from 1E-4 on and below 1E15.
inline constexpr double SmallestPlainNumber = 1e-4;
inline constexpr double PlainNumberBound = 1e15;

// Whether the 15-digit text of a rounded magnitude a is written with an exponent.
inline bool WrittenWithExponent(double a) {
    return a != 0 && (a < SmallestPlainNumber || a >= PlainNumberBound);
}

inline uint8_t ValueClass(double r) {
    uint8_t sign = r < 0 ? NegativeClass : (r == 0 ? ZeroClass : PositiveClass);
    return static_cast<uint8_t>(sign | (WrittenWithExponent(std::fabs(r)) ? ExponentClassBit : 0));
}

inline bool IsNegativeClass(uint8_t c) {
    return (c & ClassSignBits) == NegativeClass;
}

// The class of a value that is not finite, or whose rounding is not: no value reads so.
inline constexpr uint8_t NotFiniteClass = 8;

// For each of n values: rounded[i] = Round15(in[i]) (a value that is not finite is copied) and
// classes[i] its ValueClass, or NotFiniteClass when in[i] or its rounding is not finite; in and
// rounded may be the same. Uses the machine's vector instructions where it has them.
void Round15Classes(const double* in, size_t n, double* rounded, uint8_t* classes);

// The same without vector instructions (for tests and measurements).
void Round15ClassesPlain(const double* in, size_t n, double* rounded, uint8_t* classes);

// One value of Round15Classes.
inline uint8_t Round15Class(double x, double& rounded) {
    rounded = std::isfinite(x) ? Round15(x) : x;
    return std::isfinite(x) && std::isfinite(rounded) ? ValueClass(rounded) : NotFiniteClass;
}

// The text round trip itself: the reference the fast way is checked against.
double Round15ByText(double x);

// True when Round15 can answer x without the text round trip (for tests and measurements).
bool Round15IsFast(double x);

}  // namespace tolvane
