/*
 * Checks NumberText and NumberValue. NumberText writes a double in at most 15 significant digits,
 * with no zero before the point, and uses E form with at least two exponent digits from 1E+15 up
 * and below .0001. NumberValue reads the longest leading number, skipping blanks anywhere and
 * taking D or d as an exponent letter. A random round trip checks that the two agree.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

#include "workspace/NumberText.h"

namespace tolvane {
namespace {

struct TextCase {
    double value;
    const char* text;
};

TEST(NumberText, WritesTheAgreedForms) {
    const TextCase cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {-1, "-1"},
        {0.5, ".5"},
        {-0.25, "-.25"},
        {1.0 / 3, ".333333333333333"},
        {2.0 / 3, ".666666666666667"},
        {1e20, "1E+20"},
        {1.5e-7, "1.5E-07"},
        {1e15, "1E+15"},
        {999999999999999, "999999999999999"},
        {999999999999999.9, "1E+15"},  // rounds up into the exponent form
        {0.0001, ".0001"},
        {0.00001, "1E-05"},
        {123.456, "123.456"},
        {-1234567.125, "-1234567.125"},
        {1e100, "1E+100"},
        {-2.5e-300, "-2.5E-300"},
        {0.1 + 0.2, ".3"},
        {7.257415615308e306, "7.257415615308E+306"},
        {12345678901234567890.0, "1.23456789012346E+19"},
        {5e-324, "4.94065645841247E-324"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

struct ValueCase {
    const char* text;
    double value;
};

TEST(NumberValue, ReadsTheLongestLeadingNumber) {
    // An exponent with no digits is ignored, so "1E+" reads as 1. A second point or sign ends the
    // number. Underflow gives 0 and overflow gives an infinity of the same sign.
    const ValueCase cases[] = {
        {"", 0},
        {"abc", 0},
        {".", 0},
        {"+", 0},
        {"E5", 0},
        {"-0", 0},
        {"1E+", 1},
        {"1e3", 1000},
        {"2D3", 2000},
        {"2d-3", 0.002},
        {"1.5E-3*2", 0.0015},
        {"+.5", 0.5},
        {"-.25)", -0.25},
        {" 1 2 . 5\t\n", 12.5},
        {"1.2.3", 1.2},
        {"3--2", 3},
        {"1E", 1},
        {"1E-400", 0},
        {"007", 7},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberValue(c.text), c.value) << c.text;
    EXPECT_TRUE(std::isinf(NumberValue("1E400")));
    EXPECT_TRUE(std::isinf(NumberValue("-1E400")) && NumberValue("-1E400") < 0);
    std::string longDigits(500, '1');
    EXPECT_DOUBLE_EQ(NumberValue(longDigits), std::strtod(longDigits.c_str(), nullptr));
}

// What NumberText writes, NumberValue reads back as the value rounded to 15 digits, and the text
// of that value is the same text again.
TEST(NumberText, RoundTripsThroughNumberValue) {
    // A fixed seed makes any failing value repeat on every run.
    std::mt19937_64 rng(12345);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    std::uniform_int_distribution<int> exponent(-320, 307);
    char expected[64];
    for (int i = 0; i < 200000; ++i) {
        // Exponents reach from the subnormal range to near the top of double. Products that
        // overflow to infinity are skipped on the next line.
        double x = mantissa(rng) * std::pow(10.0, exponent(rng));
        if (!std::isfinite(x)) continue;
        std::string text = NumberText(x);
        double back = NumberValue(text);
        // "%.14e" keeps one digit before the point and 14 after it, that is, 15 significant
        // digits. strtod of that text is the value NumberValue must return.
        std::snprintf(expected, sizeof expected, "%.14e", x);
        ASSERT_EQ(back, std::strtod(expected, nullptr)) << text;
        ASSERT_EQ(NumberText(back), text);
    }
}

}  // namespace
}  // namespace tolvane
