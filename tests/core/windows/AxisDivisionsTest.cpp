/*
 * Tests DivideAxis, which picks a step for a value range and returns grid lines placed in screen
 * units between two ends. Each line is tagged Minor, Major, MajorDotted or Zero. Expected major
 * positions are recomputed with At, a linear map onto 0..P1 rounded to the nearest unit, and are
 * compared as whole vectors, so their order matters. Further tests check that lines stay strictly
 * inside the axis for extreme ranges, with the non-minor ones in increasing order. They also check
 * that equal, reversed or non-finite ends and a zero-length axis give no lines and a step of 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "windows/AxisDivisions.h"

namespace tolvane {
namespace {

constexpr int P1 = 2860;  // the value axis of a graph, 0 at the bottom

// One table row holds the range, the expected step, and the major line values in axis units. It
// also holds the count of minor lines and, where needed, the value of the zero line and the range
// the lines are actually placed on.
struct DivisionRow {
    const char* what;
    double lo, hi;
    double step;
    std::vector<double> majors;                                // in the axis's own units
    int minors;                                                // dotted teal lines in all
    double zeroAt = std::numeric_limits<double>::quiet_NaN();  // the value of the white line
    // An end at 0 stands for a thousandth of the other end: the lines are placed on that range.
    double placedLo = std::numeric_limits<double>::quiet_NaN();
    double placedHi = std::numeric_limits<double>::quiet_NaN();

    // A NaN in placedLo or placedHi means the row's own end is used. Only the rows with an end at
    // 0 set one of them.
    double PlacedLo() const { return std::isnan(placedLo) ? lo : placedLo; }
    double PlacedHi() const { return std::isnan(placedHi) ? hi : placedHi; }
};

constexpr double None = std::numeric_limits<double>::quiet_NaN();

// Maps v linearly from lo..hi onto 0..P1 and rounds. On 0..5 the value 1 lands at 2860 × 1 / 5 =
// 572.
int At(double v, double lo, double hi) {
    return static_cast<int>(std::lround(P1 * (v - lo) / (hi - lo)));
}

// In the 0..5 row the lines are placed on 0.005..5, so the value 1 is expected at lround(2860 ×
// 0.995 / 4.995) = 570, not 572.
const DivisionRow Rows[] = {
    // 0 is taken as a thousandth of the top, so the step is found from 0.005..5.
    {"0..5", 0, 5, 1, {1, 2, 3, 4}, 20, None, 0.005},
    {"-2..8", -2, 8, 1, {-1, 0, 1, 2, 3, 4, 5, 6, 7}, 0, 0},
    {"1.5..1.52", 1.5, 1.52, 0.01, {1.51}, 8},
    {"1E-12..3E-12", 1e-12, 3e-12, 1e-12, {2e-12}, 8},
    {"1E12..5E12", 1e12, 5e12, 1e12, {2e12, 3e12, 4e12}, 16},
    {"-8..-2", -8, -2, 1, {-7, -6, -5, -4, -3}, 0},
    {"-5..0", -5, 0, 1, {-4, -3, -2, -1}, 20, None, None, -0.005},
    {"-0.5..8", -0.5, 8, 1, {0, 1, 2, 3, 4, 5, 6, 7}, 0, 0},
    {"-1000..5", -1000, 5, 100, {-900, -800, -700, -600, -500, -400, -300, -200, -100, 0}, 0, 0},
    {"10..200",
     10,
     200,
     10,
     {20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160, 170, 180, 190},
     0},
};

TEST(AxisDivisions, StepsLinesAndMinorDivisions) {
    for (const DivisionRow& row : Rows) {
        SCOPED_TRACE(row.what);
        // The last argument true asks for the value-axis kinds of line; the dotted-line test below
        // shows false giving only plain Major lines.
        AxisDivisions d = DivideAxis(row.lo, row.hi, 0, P1, true);
        EXPECT_NEAR(d.Step, row.step, row.step * 1e-9);
        std::vector<int> majors, expected;
        int minors = 0;
        for (const GridLine& line : d.Lines) {
            if (line.Kind == GridLineKind::Minor) {
                ++minors;
                // Minor lines are expected above position 1 and below P1, so none may sit on
                // either end of the axis.
                EXPECT_GT(line.Pos, 1);
                EXPECT_LT(line.Pos, P1);
            } else {
                majors.push_back(line.Pos);
            }
        }
        for (double v : row.majors) expected.push_back(At(v, row.PlacedLo(), row.PlacedHi()));
        EXPECT_EQ(majors, expected);
        EXPECT_EQ(minors, row.minors);
        for (const GridLine& line : d.Lines) {
            // The zero position is found on the row's own range, not the placed one. A non-minor
            // line must be of kind Zero exactly when it sits there, so rows without zeroAt expect
            // no Zero line at all.
            bool zero = !std::isnan(row.zeroAt) && line.Pos == At(row.zeroAt, row.lo, row.hi);
            if (line.Kind == GridLineKind::Minor) continue;
            EXPECT_EQ(line.Kind == GridLineKind::Zero, zero) << line.Pos;
        }
    }
}

TEST(AxisDivisions, MultiplesOfTenStepsAreDottedOnTheValueAxisOnly) {
    // -5..150 in steps of 10: 100 is ten steps, dotted blue, and 0 dotted white.
    AxisDivisions value = DivideAxis(-5, 150, 0, P1, true);
    AxisDivisions variable = DivideAxis(-5, 150, 0, P1, false);
    ASSERT_EQ(value.Step, 10);
    int dotted = 0, zero = 0;
    for (const GridLine& line : value.Lines) {
        dotted += line.Kind == GridLineKind::MajorDotted;
        zero += line.Kind == GridLineKind::Zero;
    }
    EXPECT_EQ(dotted, 1);  // 100
    EXPECT_EQ(zero, 1);
    for (const GridLine& line : variable.Lines) EXPECT_EQ(line.Kind, GridLineKind::Major);
    EXPECT_EQ(variable.Lines.size(), value.Lines.size());
}

TEST(AxisDivisions, LinesStayInsideTheAxisAndInOrder) {
    // The ranges include a span one millionth wide, values near 1e-300 and a span of 2e300, so the
    // step search must cope with very small and very large magnitudes.
    const double ranges[][2] = {{0, 5},        {-2, 8},  {1.5, 1.52},     {3.3, 3.300001},
                                {-7e-5, 2e-5}, {1, 1e9}, {-1e300, 1e300}, {1e-300, 2e-300}};
    for (const auto& r : ranges) {
        SCOPED_TRACE(testing::Message() << r[0] << ".." << r[1]);
        // The axis runs from 100 to 5020 here, so positions must be offset by the start, not
        // placed from 0.
        AxisDivisions d = DivideAxis(r[0], r[1], 100, 5020, false);
        EXPECT_GT(d.Step, 0);
        int last = 100;
        for (const GridLine& line : d.Lines) {
            EXPECT_GT(line.Pos, 100);
            EXPECT_LT(line.Pos, 5020);
            if (line.Kind != GridLineKind::Minor) {
                EXPECT_GT(line.Pos, last);
                last = line.Pos;
            }
        }
        // The total count of lines, minor ones included, must not exceed 21 × 5 = 105.
        EXPECT_LE(d.Lines.size(), 21u * 5u);
    }
}

TEST(AxisDivisions, NoRangeGivesNoLinesAndEndsAtOnce) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Equal ends, a reversed range, a NaN end and an infinite end must all be treated as no range.
    const double ranges[][2] = {{5, 5}, {0, 0}, {8, 2}, {nan, 5}, {0, nan}, {0, inf}, {-inf, 1}};
    for (const auto& r : ranges) {
        AxisDivisions d = DivideAxis(r[0], r[1], 0, P1, true);
        EXPECT_TRUE(d.Lines.empty()) << r[0] << ".." << r[1];
        EXPECT_EQ(d.Step, 0) << r[0] << ".." << r[1];
    }
    // An axis whose start and end are both 100 has no length and gives no lines even for a valid
    // range.
    EXPECT_TRUE(DivideAxis(0, 5, 100, 100, true).Lines.empty());
}

}  // namespace
}  // namespace tolvane
