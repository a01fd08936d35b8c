#pragma once
// The reserved words, the function names and the constants of the formula language. They are
// fixed for the life of the program.

#include <array>
#include <string_view>

namespace tolvane {

// Tokens equal to one of these (exactly, case-sensitive) are left in place by the expansion
// instead of being read as a variable, a record or an undefined term.
inline constexpr std::array<std::string_view, 31> KeywordList = {
    "IG",   "DER",  "INT",  "SIN",  "COS",  "TAN",  "ATAN", "ATAN2", "Pi",  "e",    "E",
    "IF",   "AB",   "LN",   "LOG",  "EXP",  "SQR",  "SEC",  "CSC",   "COT", "ASIN", "ACOS",
    "ASEC", "ACSC", "ACOT", "SECH", "CSCH", "COTH", "SINH", "COSH",  "TANH"};

bool IsKeyword(std::string_view token);

// The evaluator looks for the names in this order, so a longer name is always found before a
// shorter one inside it ("ASINH" before "SINH" and "ASIN"). The 1-based row is the function's
// code.
inline constexpr std::array<std::string_view, 30> FunctionTable = {
    "ASINH", "ACOSH", "ATANH", "ASECH", "ACSCH", "ACOTH", "ASIN", "ACOS", "ASEC", "ACSC",
    "ACOT",  "ATAN",  "SINH",  "TANH",  "SECH",  "CSCH",  "COTH", "COSH", "SEC",  "CSC",
    "COT",   "SIN",   "COS",   "TAN",   "EXP",   "SQR",   "LOG",  "LN",   "AB",   "IG"};

struct Constant {
    std::string_view Name;
    std::string_view ValueText;  // spliced into the formula text; reads back as the nearest double
};

// "Pi" is replaced before "e"; "E" is never a constant.
inline constexpr std::array<Constant, 2> ConstantTable = {{
    {"Pi", "3.14159265358979323846"},
    {"e", "2.71828182845904523536"},
}};

}  // namespace tolvane
