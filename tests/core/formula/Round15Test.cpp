#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "FastEvalCases.h"
#include "formula/Round15.h"
#include "workspace/NumberText.h"

namespace tolvane {
namespace {

uint64_t Bits(double x) {
    return std::bit_cast<uint64_t>(x);
}

TEST(Round15Test, EqualsTheTextRoundTripOnMillionsOfValues) {
    test::DoubleGenerator gen(20261213);
    size_t fast = 0, differences = 0;
    constexpr size_t Count = 3000000;
    for (size_t i = 0; i < Count; ++i) {
        double x = gen.Next();
        double expected = NumberValue(NumberText(x));
        double got = Round15(x);
        if (Bits(got) != Bits(expected)) {
            if (++differences <= 10)
                ADD_FAILURE() << "x = " << std::hexfloat << x << ": " << got << " instead of "
                              << expected;
        }
        fast += Round15IsFast(x);
    }
    EXPECT_EQ(differences, 0u);
    // The fast way must carry a real share of the work, or it proves nothing.
    EXPECT_GT(fast, Count / 4);
}

TEST(Round15Test, TiesGoToTheEvenDigitAsTheTextDoes) {
    test::DoubleGenerator gen(7);
    size_t differences = 0, up = 0, down = 0;
    for (size_t i = 0; i < 500000; ++i) {
        double x = gen.Tie();
        double r = Round15(x);
        differences += Bits(r) != Bits(NumberValue(NumberText(x)));
        up += std::fabs(r) > std::fabs(x);
        down += std::fabs(r) < std::fabs(x);
        EXPECT_TRUE(Round15IsFast(x)) << std::hexfloat << x;
        if (differences > 10) break;
    }
    EXPECT_EQ(differences, 0u);
    // Half of the ties go each way: the even digit decides, not the direction.
    EXPECT_GT(up, 100000u);
    EXPECT_GT(down, 100000u);
}

TEST(Round15Test, EdgeValues) {
    const double max = std::numeric_limits<double>::max();
    const double cases[] = {0.0,
                            -0.0,
                            1.0,
                            -1.0,
                            0.1,
                            1.0 / 3,
                            2.0 / 3,
                            1e15,
                            999999999999999.5,
                            1e15 - 0.5,
                            1000000000000005.0,
                            1e-4,
                            std::nextafter(1e-4, 0.0),
                            1e-8,
                            1e-9,
                            1e36,
                            1e37,
                            max,
                            -max,
                            std::nextafter(max, 0.0),
                            1.7976931348623e308,
                            std::numeric_limits<double>::min(),
                            std::numeric_limits<double>::denorm_min(),
                            -std::numeric_limits<double>::denorm_min(),
                            4.9406564584124654e-324 * 12345,
                            9.999999999999995e-5,
                            0.30000000000000004,
                            123456789012345678.0};
    for (double x : cases) {
        double expected = NumberValue(NumberText(x));
        EXPECT_EQ(Bits(Round15(x)), Bits(expected)) << std::hexfloat << x;
        EXPECT_EQ(Bits(Round15ByText(x)), Bits(expected)) << std::hexfloat << x;
    }
    EXPECT_EQ(Bits(Round15(-0.0)), Bits(0.0)) << "zero is written 0 and reads back positive";
    EXPECT_TRUE(std::isinf(Round15(max))) << "1.79769313486232E+308 is beyond the largest double";
}

// Replays copy a value already rounded instead of rounding it again when it is a normal double.
TEST(Round15Test, RoundingARoundedNormalValueGivesItBack) {
    test::DoubleGenerator gen(4242);
    size_t checked = 0, differences = 0;
    for (size_t i = 0; i < 1000000; ++i) {
        double r = Round15(gen.Next());
        if (!std::isfinite(r) || (std::fabs(r) < std::numeric_limits<double>::min() && r != 0))
            continue;
        ++checked;
        for (double v : {r, -r}) {
            double again = Round15(v);
            if (Bits(again) != Bits(v == 0 ? 0.0 : v) && ++differences <= 10)
                ADD_FAILURE() << std::hexfloat << v << " rounds to " << again;
        }
    }
    EXPECT_EQ(differences, 0u);
    EXPECT_GT(checked, 500000u);
}

// Doubles from every corner as above, and besides them zeros, infinities, NaNs with any payload,
// subnormals and the extremes of the range, which the rows copy or leave to the scalar routine.
double MixedValue(test::DoubleGenerator& gen, std::mt19937_64& rng) {
    const double sign = (rng() & 1) ? -1.0 : 1.0;
    switch (rng() % 16) {
        case 0:
            return gen.Tie();
        case 1:
            return sign * 0.0;
        case 2:
            return sign * std::numeric_limits<double>::infinity();
        case 3: {
            uint64_t bits = 0x7ff0000000000000u | (rng() & 0x800fffffffffffffu) | 1u;
            return std::bit_cast<double>(bits);
        }
        case 4:
            return sign * std::bit_cast<double>(rng() & 0x000fffffffffffffu);
        case 5: {
            const double extremes[] = {std::numeric_limits<double>::max(),
                                       std::nextafter(std::numeric_limits<double>::max(), 0.0),
                                       std::numeric_limits<double>::min(),
                                       std::numeric_limits<double>::denorm_min(),
                                       1.7976931348623e308,
                                       9.99999999999999e307,
                                       1e-307,
                                       2.2250738585072e-308};
            return sign * extremes[rng() % std::size(extremes)];
        }
        default:
            return gen.Next();
    }
}

// What each value must become: the scalar rounding, or the value itself when it is not finite.
bool SameAsScalar(double x, double got) {
    if (!std::isfinite(x)) return std::isnan(x) ? std::isnan(got) : Bits(got) == Bits(x);
    return Bits(got) == Bits(Round15(x));
}

using RowsRounding = void (*)(const double*, double*, size_t);

// The roundings of Round15Classes and Round15ClassesPlain (their classes are checked below).
void RoundedByClasses(const double* in, double* out, size_t n) {
    std::vector<uint8_t> classes(n);
    Round15Classes(in, n, out, classes.data());
}
void RoundedByClassesPlain(const double* in, double* out, size_t n) {
    std::vector<uint8_t> classes(n);
    Round15ClassesPlain(in, n, out, classes.data());
}

struct RowsWay {
    const char* name;
    RowsRounding round;
    bool inPlace;
};

// Chunks of 0 to 300 values at any offset, so that every length of masked tail and every
// alignment is met; the values around a chunk must be left as they were.
TEST(Round15Test, RowsEqualTheScalarRoundingForAnyLengthAndAlignment) {
    const RowsWay ways[] = {{"Round15Classes", RoundedByClasses, false},
                            {"Round15Classes in place", RoundedByClasses, true},
                            {"Round15ClassesPlain", RoundedByClassesPlain, false},
                            {"Round15ClassesPlain in place", RoundedByClassesPlain, true}};
    constexpr size_t Longest = 300, Margin = 64, Total = 2000000;
    // A quiet NaN with a payload of its own: no rounding gives it, and copying keeps its bits.
    constexpr uint64_t Guard = 0x7ffcdead0000beefu;
    test::DoubleGenerator gen(1312);
    std::mt19937_64 rng(2026);
    std::vector<double> values(Longest + 2 * Margin), out(Longest + 2 * Margin);
    size_t differences[std::size(ways)] = {}, trampled[std::size(ways)] = {};
    size_t done = 0, nonFinite = 0;
    while (done < Total) {
        const size_t n = rng() % (Longest + 1);
        const size_t from = rng() % Margin;
        for (size_t i = 0; i < values.size(); ++i) values[i] = MixedValue(gen, rng);
        const std::vector<double> before = values;
        for (size_t w = 0; w < std::size(ways); ++w) {
            const size_t to = ways[w].inPlace ? from : rng() % Margin;
            std::fill(out.begin(), out.end(), std::bit_cast<double>(Guard));
            if (ways[w].inPlace) std::copy(before.begin(), before.end(), out.begin());
            const double* in = ways[w].inPlace ? out.data() + from : values.data() + from;
            ways[w].round(in, out.data() + to, n);
            for (size_t i = 0; i < n; ++i) {
                const double x = before[from + i];
                if (!SameAsScalar(x, out[to + i]) && ++differences[w] <= 10)
                    ADD_FAILURE() << ways[w].name << ": " << std::hexfloat << x << " gives "
                                  << out[to + i] << " at " << i << " of " << n;
            }
            for (size_t i = 0; i < out.size(); ++i) {
                if (i >= to && i < to + n) continue;
                trampled[w] += Bits(out[i]) != (ways[w].inPlace ? Bits(before[i]) : Guard);
            }
            if (!ways[w].inPlace)
                trampled[w] +=
                    std::memcmp(values.data(), before.data(), values.size() * sizeof(double)) != 0;
        }
        for (size_t i = 0; i < n; ++i) nonFinite += !std::isfinite(before[from + i]);
        done += n;
    }
    for (size_t w = 0; w < std::size(ways); ++w) {
        EXPECT_EQ(differences[w], 0u) << ways[w].name;
        EXPECT_EQ(trampled[w], 0u) << ways[w].name << " wrote outside its values";
    }
    // Infinities and NaNs must be mixed in among the others, not only met in a chunk of their own.
    EXPECT_GT(nonFinite, Total / 20);
}

TEST(Round15Test, FastWayCoversTheUsualMagnitudes) {
    test::DoubleGenerator gen(99);
    for (int i = 0; i < 100000; ++i) {
        double x = std::fabs(gen.Next());
        if (x >= 1e-7 && x <= 1e35) {
            EXPECT_TRUE(Round15IsFast(x)) << std::hexfloat << x;
        }
    }
}

// The class of each rounding, as the row replays check it, in chunks as they come: rounded
// values and classes as the one-value definition gives them, and nothing written past the end.
TEST(Round15Test, ClassesEqualTheScalarClassForAnyLength) {
    using Classify = void (*)(const double*, size_t, double*, uint8_t*);
    const std::pair<const char*, Classify> ways[] = {{"Round15Classes", Round15Classes},
                                                     {"Round15ClassesPlain", Round15ClassesPlain}};
    constexpr size_t Longest = 300, Total = 1000000;
    constexpr uint8_t Guard = 0xa5;
    test::DoubleGenerator gen(2412);
    std::mt19937_64 rng(77);
    std::vector<double> values(Longest), rounded(Longest + 8);
    std::vector<uint8_t> classes(Longest + 8);
    size_t differences[std::size(ways)] = {}, trampled[std::size(ways)] = {};
    size_t seen[NotFiniteClass + 1] = {};
    for (size_t done = 0; done < Total;) {
        const size_t n = rng() % (Longest + 1);
        for (size_t i = 0; i < n; ++i) values[i] = MixedValue(gen, rng);
        for (size_t w = 0; w < std::size(ways); ++w) {
            std::fill(classes.begin(), classes.end(), Guard);
            ways[w].second(values.data(), n, rounded.data(), classes.data());
            for (size_t i = 0; i < n; ++i) {
                double expected = 0;
                const uint8_t cls = Round15Class(values[i], expected);
                if (w == 0) ++seen[cls];
                bool same = classes[i] == cls && SameAsScalar(values[i], rounded[i]);
                if (!same && ++differences[w] <= 10)
                    ADD_FAILURE() << ways[w].first << ": " << std::hexfloat << values[i]
                                  << " gives " << rounded[i] << " class " << int(classes[i])
                                  << ", expected class " << int(cls);
            }
            for (size_t i = n; i < classes.size(); ++i) trampled[w] += classes[i] != Guard;
        }
        done += n;
    }
    for (size_t w = 0; w < std::size(ways); ++w) {
        EXPECT_EQ(differences[w], 0u) << ways[w].first;
        EXPECT_EQ(trampled[w], 0u) << ways[w].first << " wrote past its values";
    }
    // Every class comes up: both signs, zero, both notations, and values that are not finite.
    for (uint8_t c : {0, 1, 2, 4, 6, 8}) EXPECT_GT(seen[c], 100u) << "class " << int(c);
}

// The rows of a run mostly share their decade, and the vector rounding first tries the scaling
// of the values before: values swept around a tie or across a power of ten, by steps from many
// spacings of doubles down to one, with the ties themselves, their neighbours and a change of
// sign in between.
TEST(Round15Test, NeighbouringValuesRoundAsTheScalarRoundingDoes) {
    test::DoubleGenerator gen(515);
    std::mt19937_64 rng(616);
    constexpr size_t Longest = 300;
    std::vector<double> values(Longest), rounded(Longest);
    std::vector<uint8_t> classes(Longest);
    size_t differences = 0, ties = 0;
    for (int chunk = 0; chunk < 20000; ++chunk) {
        const size_t n = 1 + rng() % Longest;
        const bool acrossPower = rng() % 2 == 0;
        const double base =
            acrossPower ? std::pow(10.0, static_cast<int>(rng() % 46) - 8) : gen.Tie();
        const double step = std::ldexp(1.0, -static_cast<int>(20 + rng() % 34));
        for (size_t i = 0; i < n; ++i) {
            double x = base * (1 + step * (static_cast<double>(i) - static_cast<double>(n / 2)));
            switch (rng() % 8) {
                case 0:
                    x = base;
                    break;
                case 1:
                    x = std::nextafter(base, 0.0);
                    break;
                case 2:
                    x = std::nextafter(base, 2 * base);
                    break;
                case 3:
                    x = -x;
                    break;
                default:
                    break;
            }
            values[i] = x;
        }
        Round15Classes(values.data(), n, rounded.data(), classes.data());
        for (size_t i = 0; i < n; ++i) {
            double expected = 0;
            const uint8_t cls = Round15Class(values[i], expected);
            ties += !acrossPower && values[i] == base;
            if ((classes[i] != cls || Bits(rounded[i]) != Bits(expected)) && ++differences <= 10)
                ADD_FAILURE() << std::hexfloat << values[i] << " gives " << rounded[i] << " class "
                              << int(classes[i]) << " instead of " << expected << " class "
                              << int(cls);
        }
    }
    EXPECT_EQ(differences, 0u);
    EXPECT_GT(ties, 100000u);
}

}  // namespace
}  // namespace tolvane
