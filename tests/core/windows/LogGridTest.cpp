/*
 * Tests LogGrid, which places grid lines for a positive range drawn logarithmically across a width
 * in twips. It puts solid Decade lines at powers of ten inside the range and dotted Minor lines at
 * their multiples, finer when the range is short. The helpers compute where a value should land
 * and pick out the positions of one kind of line.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "windows/LogGrid.h"

namespace tolvane {
namespace {

constexpr int W = 4920;

// Gives where v lands on a log scale over W. For example, At(10, 1, 1000) = lround(4920 / 3) =
// 1640.
int At(double v, double lo, double hi) {
    return static_cast<int>(std::lround(W * std::log10(v / lo) / std::log10(hi / lo)));
}

// A set is used, so a line drawn twice at one position counts once and order does not matter.
std::set<int> Of(const std::vector<GridLine>& lines, GridLineKind kind) {
    std::set<int> out;
    for (const GridLine& l : lines)
        if (l.Kind == kind) out.insert(l.Pos);
    return out;
}

TEST(LogGrid, ThreeDecadesHaveSolidPowersOfTenAndDottedMultiples) {
    // The range ends 1 and 1000 get no decade line, and multiples 2..9 of each of the three
    // decades are dotted.
    std::vector<GridLine> lines = LogGrid(1, 1000, 0, W);
    std::set<int> decades = Of(lines, GridLineKind::Decade);
    EXPECT_EQ(decades, (std::set<int>{At(10, 1, 1000), At(100, 1, 1000)}));
    std::set<int> dotted;
    for (double decade : {1.0, 10.0, 100.0})
        for (int m = 2; m <= 9; ++m) dotted.insert(At(m * decade, 1, 1000));
    std::set<int> minors = Of(lines, GridLineKind::Minor);
    for (int d : decades) minors.erase(d);  // the decade line is drawn over a dotted one
    EXPECT_EQ(minors, dotted);
}

TEST(LogGrid, ARangeStartingInsideADecadeSkipsWhatLiesBeforeIt) {
    // 3..300: the lines of 2 (below the range) are not drawn; 10 and 100 are solid.
    std::vector<GridLine> lines = LogGrid(3, 300, 0, W);
    EXPECT_EQ(Of(lines, GridLineKind::Decade), (std::set<int>{At(10, 3, 300), At(100, 3, 300)}));
    // Every line, of either kind, lies within 0..W, with the right edge excluded.
    for (const GridLine& l : lines) {
        EXPECT_GE(l.Pos, 0);
        EXPECT_LT(l.Pos, W);
    }
    EXPECT_EQ(Of(lines, GridLineKind::Minor).count(At(4, 3, 300)), 1u);
}

TEST(LogGrid, LessThanATenthOfADecadeIsDividedInFiftiethsOfIt) {
    // 1..1.2: the multipliers 1.02, 1.04 ... 1.18 fall inside.
    std::vector<GridLine> lines = LogGrid(1, 1.2, 0, W);
    ASSERT_EQ(lines.size(), 9u);
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].Kind, GridLineKind::Minor);
        EXPECT_EQ(lines[i].Pos, At(1 + 0.02 * double(i + 1), 1, 1.2)) << i;
    }
}

TEST(LogGrid, OnlyARangeAboveZeroHasOne) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Zero or negative ends, an empty or reversed range, NaN and infinity each give no lines.
    const double ranges[][2] = {{0, 100}, {-1, 100}, {-100, -1}, {5, 5},
                                {10, 1},  {nan, 10}, {1, nan},   {1, inf}};
    for (const auto& r : ranges)
        EXPECT_TRUE(LogGrid(r[0], r[1], 0, W).empty()) << r[0] << ".." << r[1];
}

TEST(LogGrid, AHugeSpanOfDecadesEndsWithinTheStepLimit) {
    // Across 600 decades, the lines still stop at GridStepLimit or fewer.
    std::vector<GridLine> lines = LogGrid(1e-300, 1e300, 0, W);
    EXPECT_FALSE(lines.empty());
    EXPECT_LE(lines.size(), static_cast<size_t>(GridStepLimit));
}

}  // namespace
}  // namespace tolvane
