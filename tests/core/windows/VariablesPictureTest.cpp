/*
 * Checks MakeVariablesPicture, which turns one variable library row into the texts, bars, mode
 * mark and scroll positions of its distribution picture. PictureOf writes row 1 of a fresh
 * Workspace and builds the picture, and each test reads the result. The tests cover the labels for
 * each kind of row, the bar heights for uniform, triangular and skewed shapes, and where the
 * scroll bars stand. Bars are TwipsRect values, so heights and edges are in twips.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "windows/VariablesPicture.h"
#include "workspace/Workspace.h"

namespace tolvane {
namespace {

// Short name for the value that marks a limit as not entered.
constexpr double NoLow = NoLowLimitValue;

VariablesPicture PictureOf(Workspace& ws, const char* name, double min, double max, double peaking,
                           double skew) {
    VariableRecord& v = ws.Var[1];
    v.Name = name;
    v.Minimum = min;
    v.Maximum = max;
    v.Peaking = peaking;
    v.Skew = skew;
    return MakeVariablesPicture(ws, 1);
}

// Height of bar j, where j runs from 0 to DistributionBarCount - 1.
int Height(const VariablesPicture& p, int j) {
    return p.Bars[static_cast<size_t>(j)].Height;
}

TEST(VariablesPicture, LabelsAndMarksFollowTheVariable) {
    struct Row {
        const char* what;
        const char* name;
        double min, max, peaking, skew;
        bool bars;
        const char* caption;
        const char* text;
        const char* minText;
        const char* averageText;
        const char* skewText;
        const char* peakingText;
        bool averageShown;
        int modeX;  // bars from 300 to 4710 twips
    } rows[] = {
        {"centred", "R1", 0, 10, 2.8, 0.5, true, "Data for Variable R1", "", "Min = -0-",
         "Average = 5.0", "Skew = 0.5", "Peaking = 2.8", true, 2505},
        {"a quarter along", "R1", 2, 6, 2.8, 0.25, true, "Data for Variable R1", "", "Min = 2.0",
         "Average = 3.0", "Skew = 0.25", "Peaking = 2.8", true, 1403},
        {"no name: the row number", "", 2, 6, 4, 0.5, true, "Data for Variable 1", "", "Min = 2.0",
         "Average = 4.0", "Skew = 0.5", "Peaking = 4.0", false, 2505},
        {"skew 1.3 drawn as 0.5", "R1", 0, 10, 2.8, 1.3, true, "Data for Variable R1", "",
         "Min = -0-", "Average = 5.0", "Skew = 0.5", "Peaking = 2.8", true, 2505},
        {"named constant", "V", 5, 5, 2.8, 0.5, false, "", "\nV is a Constant = 5.0", "",
         "Average =", "", "", false, 0},
        {"maximum not entered", "V", 5, NoLow, 2.8, 0.5, false, "", "", "", "Average =", "", "",
         true, 0},
        {"empty row", "", NoLow, NoLow, 2.8, 0.5, false, "", "", "", "Average =", "", "", false, 0},
    };
    // ModeX follows 300 + skew x 4410: skew 0.5 gives 2505, and skew 0.25 gives 1402.5, stored as
    // 1403. The average texts match min + skew x (max - min): 0 + 0.5 x 10 = 5.0 and 2 + 0.25 x 4
    // = 3.0. A zero minimum is written "-0-". An equal minimum and maximum is drawn as a constant
    // with only its text, and an unnamed row gets AverageShown false.
    for (const auto& r : rows) {
        Workspace ws;
        VariablesPicture p = PictureOf(ws, r.name, r.min, r.max, r.peaking, r.skew);
        EXPECT_EQ(p.BarsShown, r.bars) << r.what;
        EXPECT_EQ(p.FrameCaption, r.caption) << r.what;
        EXPECT_EQ(p.Text, r.text) << r.what;
        EXPECT_EQ(p.MinText, r.minText) << r.what;
        EXPECT_EQ(p.AverageText, r.averageText) << r.what;
        EXPECT_EQ(p.SkewText, r.skewText) << r.what;
        EXPECT_EQ(p.PeakingText, r.peakingText) << r.what;
        EXPECT_EQ(p.AverageShown, r.averageShown) << r.what;
        EXPECT_EQ(p.ModeX, r.modeX) << r.what;
        // The standard deviation text is present exactly when bars are drawn.
        EXPECT_EQ(p.StdDevText.empty(), !r.bars) << r.what;
    }
}

TEST(VariablesPicture, UniformBarsAreEvenAndSpreadAsAUniformRange) {
    Workspace ws;
    // Peaking 1 gives a flat distribution: every bar at full height, sitting on the base line and
    // placed one bar width after the one before.
    VariablesPicture p = PictureOf(ws, "U", 0, 12, 1, 0.5);
    for (int j = 0; j < DistributionBarCount; ++j) {
        EXPECT_EQ(Height(p, j), varpicture::TallestBar) << j;
        EXPECT_EQ(p.Bars[static_cast<size_t>(j)].Bottom(), varpicture::BaseLine) << j;
        EXPECT_EQ(p.Bars[static_cast<size_t>(j)].Left,
                  varpicture::FirstBarLeft + j * varpicture::BarWidth)
            << j;
    }
    // 12 / sqrt(12) = 3.46 for a uniform range measured from its middle.
    ASSERT_EQ(p.StdDevText.rfind("Std Dev = 3.4", 0), 0u) << p.StdDevText;
}

TEST(VariablesPicture, TriangleRisesToTheModeAndFallsAgain) {
    Workspace ws;
    // Peaking 2 at skew 0.5 over 0..10 gives a symmetric triangle. Bar 10, the middle of 21, is
    // tallest, the bars rise strictly to it, and they mirror each other within one twip.
    VariablesPicture p = PictureOf(ws, "T", 0, 10, 2, 0.5);
    EXPECT_EQ(Height(p, 10), varpicture::TallestBar);
    for (int j = 0; j < 10; ++j) {
        EXPECT_LT(Height(p, j), Height(p, j + 1)) << j;
        EXPECT_NEAR(Height(p, j), Height(p, 20 - j), 1) << j;
    }
    // Straight sides: the rise from bar to bar is the same all the way up.
    const int step = Height(p, 5) - Height(p, 4);
    for (int j = 1; j < 10; ++j) EXPECT_NEAR(Height(p, j) - Height(p, j - 1), step, 2) << j;
}

TEST(VariablesPicture, SkewedPeakStandsAQuarterAlong) {
    Workspace ws;
    // Skew 0.25 puts the mode a quarter of the way along 0..100, and peaking 6 gives the two sides
    // different slopes, so the tallest bar is not the one holding the mode.
    VariablesPicture p = PictureOf(ws, "S", 0, 100, 6, 0.25);
    int tallest = 0;
    for (int j = 1; j < DistributionBarCount; ++j)
        if (Height(p, j) > Height(p, tallest)) tallest = j;
    // The mode lies just inside bar 5 (a quarter of 21 bars); the steep right side pulls that
    // bar's mean down, so the tallest is the one just left of the mode.
    EXPECT_EQ(tallest, 4);
    const TwipsRect& peak = p.Bars[static_cast<size_t>(tallest)];
    // ModeX must fall in the bar after the tallest: at or right of bar 4's right edge, and less
    // than one bar width beyond it.
    EXPECT_GE(p.ModeX, peak.Right());
    EXPECT_LT(p.ModeX, peak.Right() + varpicture::BarWidth);
    // Straight on the long left side (P / 3 = 2), steep on the short right one (P x 3).
    EXPECT_GT(Height(p, 0), Height(p, 20));
    EXPECT_NEAR(Height(p, 2) - Height(p, 1), Height(p, 3) - Height(p, 2), 2);
}

TEST(VariablesPicture, ScrollBarsStandAtPeakingAndSkew) {
    struct Row {
        double peaking, skew;
        int peakingScroll, peakingMax, skewScroll;
    } rows[] = {
        {2.8, 0.5, 28, 200, 100},
        {1, 0.001, 10, 200, 0},
        {19.9, 0.999, 199, 200, 200},
        {25, 0.3, 250, 251, 60},
    };
    // Peaking scrolls in tenths, so 2.8 sits at 28. The range tops out at 200 unless the peaking
    // lies beyond it; then the top becomes the position plus one, so 25 gives 250 and 251. Skew
    // scrolls in rounded two-hundredths: 0.001 gives 0, 0.999 gives 200 and 0.3 gives 60.
    for (const auto& r : rows) {
        Workspace ws;
        VariablesPicture p = PictureOf(ws, "X", 1, 2, r.peaking, r.skew);
        EXPECT_EQ(p.PeakingScroll, r.peakingScroll) << r.peaking;
        EXPECT_EQ(p.PeakingScrollMax, r.peakingMax) << r.peaking;
        EXPECT_EQ(p.SkewScroll, r.skewScroll) << r.skew;
    }
}

}  // namespace
}  // namespace tolvane
