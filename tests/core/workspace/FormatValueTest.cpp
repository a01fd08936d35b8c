/*
 * Tests the display formatter. FormatValue shows a number text at a precision, returns any other
 * text unchanged, and uses five digits when the precision is unknown. FormatNumber does the same
 * for a double. The replaced global operator new counts heap allocations, so the last test can
 * check that FormatValueTo, writing into a caller's buffer, and a short FormatNumber result
 * allocate nothing.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>

#include "workspace/FormatValue.h"
#include "workspace/Workspace.h"

// Counts heap allocations so that the formatter's promise not to allocate can be checked.
namespace {
// Every operator new in the program bumps this counter, gtest's own included, so tests compare it
// only before and after the calls being checked.
std::atomic<long> allocations{0};
}
void* operator new(std::size_t size) {
    ++allocations;
    // malloc(0) may return null, so a zero-byte request asks for one byte. New then returns a
    // usable pointer or throws.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// GCC cannot see that the replaced new above is malloc-based.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    // Memory from the replaced new comes from malloc, so both delete forms must hand it back to
    // free.
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace tolvane {
namespace {

struct FormatCase {
    double precision;
    const char* text;
    const char* shown;
};

TEST(FormatValue, FormatsNumberTextsByMagnitudeAndPrecision) {
    // Magnitudes from .001 up to below 100000 are shown in fixed form and the rest in exponent
    // form. The precision counts digits after the point, and trailing zeros are dropped down to
    // one. For example, ".00099999" at 3 is below .001, so it takes exponent form as 9.9999E-4.
    // Rounding to three decimals gives 10.000, which is written as 1.0E-3.
    const FormatCase cases[] = {
        // the worked examples at 5 digits
        {Precision5, "12.5", "12.5"},
        {Precision5, "3", "3.0"},
        {Precision5, ".0123456", "0.01235"},
        {Precision5, ".000123", "1.23E-4"},
        {Precision5, "2500000", "2.5E+6"},
        {Precision5, "-.5", "-0.5"},
        {Precision5, "0", "-0-"},
        // and at 3 digits
        {Precision3, ".00156", "0.002"},
        {Precision3, "12.34567", "12.346"},
        // the thresholds hold at every precision
        {Precision3, ".001", "0.001"},
        {Precision5, ".001", "0.001"},
        {Precision9, ".001", "0.001"},
        {Precision3, ".000999", "9.99E-4"},
        {Precision9, ".000999", "9.99E-4"},
        {Precision3, "100000", "1.0E+5"},
        {Precision5, "100000", "1.0E+5"},
        {Precision9, "100000", "1.0E+5"},
        {Precision3, "99999.9", "99999.9"},
        {Precision5, "99999.99999", "99999.99999"},
        {Precision3, "99999.9999", "100000.0"},  // the value decides the form, then it rounds
        {Precision3, ".00099999", "1.0E-3"},
        // sign kept, magnitude's rule
        {Precision5, "-1.5E-05", "-1.5E-5"},
        {Precision5, "-123456", "-1.23456E+5"},
        {Precision3, "-12.3456", "-12.346"},
        {Precision5, "-1E+30", "-1.0E+30"},
        {Precision5, "1E+30", "1.0E+30"},
        // zero in any spelling
        {Precision3, "0", "-0-"},
        {Precision9, "0", "-0-"},
        {Precision5, "-0", "-0-"},
        {Precision5, "0.000", "-0-"},
        {Precision5, "0E+12", "-0-"},
        // halves go away from zero on the text's own digits
        {Precision3, "1.0005", "1.001"},
        {Precision3, "-1.0005", "-1.001"},
        {Precision3, "1.00049999", "1.0"},
        {Precision3, "2.5555", "2.556"},
        {Precision3, "9.9995", "10.0"},
        {Precision3, "9.99949", "9.999"},
        {Precision3, "9.9996E+07", "1.0E+8"},
        {Precision5, "1.234565E-08", "1.23457E-8"},
        // 9 digits
        {Precision9, ".333333333333333", "0.333333333"},
        {Precision9, ".666666666666667", "0.666666667"},
        {Precision9, "3.14159265358979", "3.141592654"},
        {Precision9, "1.23456789012345E+20", "1.23456789E+20"},
        {Precision9, "12345.6789", "12345.6789"},
        {Precision9, "1E-300", "1.0E-300"},
        // other spellings of numbers
        {Precision5, " 12.5 ", "12.5"},
        {Precision5, "+7", "7.0"},
        {Precision5, "1.5e3", "1500.0"},
        {Precision5, "1.5D3", "1500.0"},
        {Precision5, "2.5d-7", "2.5E-7"},
        {Precision5, "5.", "5.0"},
        {Precision5, "007.25", "7.25"},
        {Precision5, "1E+400", "1.0E+400"},
        // more digits than a formula ever holds: taken as 15 digits first
        {Precision3, "3.14159265358979323846", "3.142"},
        {Precision3, "0.000999999999999999999", "0.001"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatValue(c.text, c.precision), c.shown)
            << c.text << " at precision " << c.precision;
    }
}

// Infinity and NaN spellings, a decimal comma and a currency sign all count as non-numbers. They
// come back exactly as given.
TEST(FormatValue, PassesTextsThatAreNotNumbersThrough) {
    const char* texts[] = {"",         "Not Applicable",
                           "Obsolete", "12abc",
                           "1.2.3",    "--5",
                           "E5",       ".",
                           "-",        "1E",
                           "1E+",      "1 2",
                           "Inf",      "NaN",
                           "1,5",      "$12"};
    for (const char* t : texts) {
        double precision = Precision5;
        EXPECT_EQ(FormatValue(t, precision), t);
        EXPECT_FALSE(IsNumberText(t)) << t;
    }
}

TEST(FormatValue, UnsetOrDamagedPrecisionShowsFiveDigitsAndStaysAsItIs) {
    // Covers zero, fractions, an ordinary integer, a value just off a known step, NaN and
    // infinity. None of these is a known precision, so each formats at five decimals and
    // KnownPrecision maps it to Precision5.
    const double damaged[] = {0,
                              0.5,
                              -1,
                              3,
                              1e-4 * 1.0000001,
                              std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity()};
    for (double bad : damaged) {
        EXPECT_EQ(FormatValue(".0123456", bad), "0.01235") << bad;
        EXPECT_EQ(DisplayDecimals(bad), 5) << bad;
        EXPECT_EQ(KnownPrecision(bad), Precision5) << bad;
    }
    for (double known : {Precision3, Precision5, Precision9})
        EXPECT_EQ(KnownPrecision(known), known);
}

TEST(FormatValue, UsesTheWorkspacePrecisionWithoutChangingIt) {
    Workspace ws;
    EXPECT_EQ(ws.DisplayPrecision, 0);
    EXPECT_EQ(FormatValue("12.34567", ws), "12.34567");
    EXPECT_EQ(ws.Prefs.DisplayPrecision, 0);
    ws.DisplayPrecision = Precision3;
    EXPECT_EQ(FormatValue("12.34567", ws), "12.346");
}

struct NumberCase {
    double precision;
    double value;
    const char* shown;
};

TEST(FormatNumber, ShowsWhatTheTextSaysNotTheBinaryNoise) {
    // The expected texts are those of each value's 15-digit text, not its exact binary value.
    // 1.0005 is stored just below 1.0005, yet it shows as "1.001". 0.1 + 0.2 shows as "0.3".
    const NumberCase cases[] = {
        {Precision3, 1.0005, "1.001"},  // binary 1.000499999...
        {Precision3, 2.0005, "2.001"},    {Precision3, 0.1 + 0.2, "0.3"},
        {Precision5, 1.0 / 3, "0.33333"}, {Precision5, -2.5e6, "-2.5E+6"},
        {Precision5, 0, "-0-"},           {Precision9, 1e15, "1.0E+15"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatNumber(c.value, c.precision), c.shown) << c.value;
    }
}

TEST(FormatValue, DoesNotAllocate) {
    const char* texts[] = {"12.5", "-1.23456789012345E+20", "0", ".000123", "-99999.9999"};
    double precision = Precision9;
    // FormatValueMax sizes the buffer for the longest result. The returned counts are summed to
    // prove that the calls wrote output.
    char buf[FormatValueMax];
    long before = allocations.load();
    size_t total = 0;
    for (const char* t : texts) total += FormatValueTo(buf, t, precision);
    // The test expects this short result to be returned without a heap allocation, like the buffer
    // writes before it.
    std::string shortResult = FormatNumber(12.5, precision);
    EXPECT_EQ(allocations.load(), before);
    EXPECT_GT(total, 0u);
    EXPECT_EQ(shortResult, "12.5");
    // the counter itself sees allocations
    std::string longText(100, 'x');
    EXPECT_GT(allocations.load(), before);
}

}  // namespace
}  // namespace tolvane
