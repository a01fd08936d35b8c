#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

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

TEST(Round15Test, FastWayCoversTheUsualMagnitudes) {
    test::DoubleGenerator gen(99);
    for (int i = 0; i < 100000; ++i) {
        double x = std::fabs(gen.Next());
        if (x >= 1e-7 && x <= 1e35) EXPECT_TRUE(Round15IsFast(x)) << std::hexfloat << x;
    }
}

}  // namespace
}  // namespace tolvane
