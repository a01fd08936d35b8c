#pragma once
// The conversions between numbers and the texts that formulas, files and results hold.
//
// NumberText writes at most 15 significant digits (the value is rounded as printf("%.14e")
// rounds the exact binary value), fixed notation for 1E-4 <= |x| < 1E15 and an exponent
// otherwise ("1E+20", "1.5E-07"), no "0" before the point below 1 (".5", "-.25"), no "+" and
// zero as "0". NumberValue reads the longest leading number of a text.

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvane {

// Longest text NumberText can produce: "-d.ddddddddddddddE-308" or "-.0001ddddddddddddddd".
inline constexpr size_t NumberTextMax = 32;

// Writes the text into buf (at least NumberTextMax chars, not terminated); returns its length.
size_t NumberTextTo(char* buf, double x);
std::string NumberText(double x);

// The value of the longest leading number of t, after blanks, tabs and line feeds anywhere in t
// are dropped: sign, digits with at most one ".", an optional "E"/"D" exponent (either case).
// No leading number gives 0. A number too large for a double gives +-infinity, so callers can
// treat it as an arithmetic fault.
double NumberValue(std::string_view t);

}  // namespace tolvane
