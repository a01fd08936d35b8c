#pragma once
// The one formatter of numbers shown to the user. The display precision picks 3, 5 or 9
// decimals; magnitudes from 0.001 up to (not including) 100000 are shown fixed, the others with
// an exponent; zero is "-0-"; texts that are not a number pass through unchanged.
//
// Rounding works on the decimal digits of the text, halves away from zero, so 1.0005 shows as
// 1.001 at 3 decimals whatever binary value lies behind it.

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvane {

class Workspace;

// The precision values the View menu sets.
inline constexpr double Precision3 = 0.0001;
inline constexpr double Precision5 = 0.01;
inline constexpr double Precision9 = 1;

// Longest formatted number: sign, mantissa of 10 digits and point, "E-" and a long exponent.
inline constexpr size_t FormatValueMax = 32;

// Decimals shown for a precision value. A precision that is not one of the three (0 = not yet
// set, or a damaged settings file) shows 5 decimals.
int DisplayDecimals(double displayPrecision);

// The precision itself when it is one of the three, else the 5-decimal one: what the program
// starts with, whatever the settings file holds.
double KnownPrecision(double displayPrecision);

// Whether text, blanks trimmed, is as a whole a number: sign, digits with at most one point,
// an optional "E"/"D" exponent with sign.
bool IsNumberText(std::string_view text);

// Formats a number text into buf (FormatValueMax chars, not terminated) and returns the length,
// or 0 when text is not a number. Never allocates.
size_t FormatValueTo(char* buf, std::string_view text, double displayPrecision);

std::string FormatValue(std::string_view text, double displayPrecision);
std::string FormatValue(std::string_view text, Workspace& ws);

// A number as the user sees it: NumberText of x, then formatted.
std::string FormatNumber(double x, double displayPrecision);

}  // namespace tolvane
