/*
 * Drives VariableDistribution with one variable record set up in a fresh Workspace and checks
 * three things: the picture it returns, the Peaking and Skew it writes back into the record, and
 * the scroll conversions PeakingFromScroll and SkewFromScroll. Each table row builds its own
 * Workspace, so a value corrected in one row cannot carry into the next. Each expectation streams
 * the row's label or input, so a failure names its row.
 */
#include <gtest/gtest.h>

#include "stats/VariableDistribution.h"
#include "workspace/Workspace.h"

namespace tolvane {
namespace {

constexpr double NoLow = NoLowLimitValue;
constexpr double NoHigh = NoHighLimitValue;

// One row of the picture test. The inputs go on variable 1: name, limits, peaking and skew. The
// expectations are whether a picture is available, the Peaking and Skew the record must hold
// afterwards, the constant message, and whether the average is shown.
struct PictureCase {
    const char* what;
    const char* name;
    double min, max, peaking, skew;
    bool available;
    double storedPeaking, storedSkew;
    const char* constantText;
    bool averageShown;
};

TEST(VariableDistribution, WhatThePictureShows) {
    const PictureCase cases[] = {
        {"plain", "R1", 0, 10, 2.8, 0.5, true, 2.8, 0.5, "", true},
        {"skew 1.3 is put back to 0.5", "R1", 0, 10, 2.8, 1.3, true, 2.8, 0.5, "", true},
        {"negative skew is put back", "R1", 0, 10, 2.8, -0.1, true, 2.8, 0.5, "", true},
        {"peaking 0.5 is put back to 2.8", "R1", 0, 10, 0.5, 0.5, true, 2.8, 0.5, "", true},
        {"named constant", "V", 5, 5, 2.8, 0.5, false, 2.8, 0.5, "\nV is a Constant = 5.0", false},
        {"unnamed constant", "", 5, 5, 2.8, 0.5, false, 2.8, 0.5, "", false},
        {"maximum not entered", "V", 5, NoLow, 2.8, 0.5, false, 2.8, 0.5, "", true},
        {"both not entered", "V", NoLow, NoLow, 2.8, 0.5, false, 2.8, 0.5, "", false},
        {"maximum at the high marker", "V", 5, NoHigh, 2.8, 0.5, false, 2.8, 0.5, "", true},
        {"reversed", "V", 10, 0, 2.8, 0.5, false, 2.8, 0.5, "", true},
    };
    for (const auto& c : cases) {
        Workspace ws;
        VariableRecord& v = ws.Var[1];
        v.Name = c.name;
        v.Minimum = c.min;
        v.Maximum = c.max;
        v.Peaking = c.peaking;
        v.Skew = c.skew;
        VariablePicture pic = VariableDistribution(ws, 1);
        EXPECT_EQ(pic.Available, c.available) << c.what;
        // Bars.Computed is expected to equal Available in every row, so bars are computed exactly
        // when a picture is available.
        EXPECT_EQ(pic.Bars.Computed, c.available) << c.what;
        // The record's own fields are checked here, not the picture's: a peaking of 0.5 is written
        // back as 2.8, and a skew of 1.3 or -0.1 is written back as 0.5.
        EXPECT_EQ(v.Peaking, c.storedPeaking) << c.what;
        EXPECT_EQ(v.Skew, c.storedSkew) << c.what;
        EXPECT_EQ(pic.ConstantText, c.constantText) << c.what;
        EXPECT_EQ(pic.AverageShown, c.averageShown) << c.what;
    }
}

TEST(VariableDistribution, ModeAndScrollBars) {
    struct Case {
        double min, max, peaking, skew;
        // The mode is Minimum plus skew times the range. For example, 100..200 with skew 0.25
        // gives 100 + 0.25 × 100 = 125, and -4..4 with 0.999 gives -4 + 0.999 × 8 = 3.992. The
        // scroll values are peaking × 10 and skew × 200 rounded, so 0.999 gives 199.8, which
        // rounds to 200. The peaking maximum stays 200 unless peaking × 10 passes it: 25 gives 250
        // and a maximum of 251.
        double mode;
        int peakingScroll, skewScroll, peakingMax;
    } cases[] = {
        {0, 10, 2.8, 0.5, 5, 28, 100, 200},
        {100, 200, 1, 0.25, 125, 10, 50, 200},
        {-4, 4, 19.9, 0.999, 3.992, 199, 200, 200},
        {0, 1, 25, 0.001, 0.001, 250, 0, 251},
        // the model works an entry of 0 or 1 as the nearest end of 0.001..0.999
        {0, 10, 2.8, 0, 0.01, 28, 0, 200},
        {0, 10, 2.8, 0.0004, 0.01, 28, 0, 200},
        {0, 10, 2.8, 1, 9.99, 28, 200, 200},
    };
    for (const auto& c : cases) {
        Workspace ws;
        VariableRecord& v = ws.Var[1];
        v.Name = "X";
        v.Minimum = c.min;
        v.Maximum = c.max;
        v.Peaking = c.peaking;
        v.Skew = c.skew;
        VariablePicture pic = VariableDistribution(ws, 1);
        EXPECT_NEAR(pic.Mode, c.mode, 1e-12) << c.peaking;
        EXPECT_EQ(pic.PeakingScroll, c.peakingScroll) << c.peaking;
        EXPECT_EQ(pic.SkewScroll, c.skewScroll) << c.peaking;
        EXPECT_EQ(pic.PeakingScrollMax, c.peakingMax) << c.peaking;
        EXPECT_TRUE(pic.Available);
        EXPECT_TRUE(pic.Bars.Computed);
        EXPECT_EQ(pic.NotAvailableText, "");
        // Only the mode uses the clamped skew. The record keeps 0, 0.0004 or 1 as entered, unlike
        // the 1.3 and -0.1 that the picture test sees replaced.
        EXPECT_EQ(v.Skew, c.skew) << "the stored Skew stays as entered";
    }
}

TEST(VariableDistribution, ScrollValuesBackToPeakingAndSkew) {
    struct Case {
        int value;
        double peaking, skew;
    } cases[] = {{10, 1, 0.05}, {28, 2.8, 0.14}, {100, 10, 0.5}, {200, 20, 0.999}, {0, 0, 0.001}};
    // These are the inverse scalings: peaking is value / 10, and skew is value / 200 held inside
    // 0.001..0.999. So 0 gives 0.001 and 200 gives 0.999 rather than 0 and 1.
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(PeakingFromScroll(c.value), c.peaking) << c.value;
        EXPECT_DOUBLE_EQ(SkewFromScroll(c.value), c.skew) << c.value;
    }
}

}  // namespace
}  // namespace tolvane
