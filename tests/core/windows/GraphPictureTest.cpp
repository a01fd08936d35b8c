/*
 * Checks MakeGraphPicture, which turns a stored graph entry and the window's settings into a
 * picture: labels, scale captions, value and variable grid lines, up to three coloured curves in
 * twips, limit bands and the sample values. GraphPointText is then run on a finished picture to
 * find the point under a pointer. RisingGraph's high values climb evenly to RecMax, so each
 * expected y follows from the plot height alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GraphFixture.h"
#include "windows/GraphPicture.h"
#include "workspace/FormatValue.h"

namespace tolvane {
namespace {

using test::RisingGraph;

// This is the y of the plot's bottom edge in twips. Y grows downward, so a value at RecMin lands
// here and one at RecMax lands at 0.
constexpr int Yb = graph::PlotHeight - graph::BottomMargin;

// Precision5 is set so the expected labels can be built with the same FormatNumber call.
GraphSetting Setting() {
    GraphSetting s;
    s.Precision = Precision5;
    return s;
}

TEST(GraphPicture, LabelsAndScalesOfALinearGraph) {
    GraphPicture p = MakeGraphPicture(RisingGraph("R1", 1, 1, 5, -2, 8, 0, 5), Setting());
    ASSERT_TRUE(p.Drawn);
    EXPECT_EQ(p.VertMin, FormatNumber(0, Precision5));
    EXPECT_EQ(p.VertMax, FormatNumber(5, Precision5));
    EXPECT_EQ(p.HorMin, FormatNumber(-2, Precision5));
    EXPECT_EQ(p.HorMax, FormatNumber(8, Precision5));
    EXPECT_EQ(p.VarName, "R1");
    EXPECT_EQ(p.RecName, "Gain");
    EXPECT_EQ(p.VertScale,
              "Vertical Scale = " + FormatNumber(1, Precision5) + " per major division");
    EXPECT_EQ(p.HorScale,
              "Horizontal Scale = " + FormatNumber(1, Precision5) + " per major division");
    // 0..5 has four value lines with four minor lines in each of the five divisions; -2..8 has
    // nine variable lines, no minor ones.
    EXPECT_EQ(p.ValueLines.size(), 24u);
    EXPECT_EQ(p.VariableLines.size(), 9u);
    // Value lines lie strictly between the top edge and Yb, and none is drawn on the frame itself.
    for (const GridLine& l : p.ValueLines) {
        EXPECT_GT(l.Pos, 0);
        EXPECT_LT(l.Pos, Yb);
    }
}

TEST(GraphPicture, CurvesRunAcrossThePlotInTheirColours) {
    GraphEntry e = RisingGraph("R1", 1, 1, 5);
    GraphPicture three = MakeGraphPicture(e, Setting());
    ASSERT_EQ(three.Curves.size(), 3u);
    EXPECT_EQ(three.Curves[0].Colour, (Rgb{0, 255, 0}));
    EXPECT_EQ(three.Curves[1].Colour, (Rgb{255, 255, 0}));
    EXPECT_EQ(three.Curves[2].Colour, (Rgb{255, 0, 0}));
    // The five samples cross the plot in four steps of 1230 twips, the last at 4920.
    const int xs[] = {0, 1230, 2460, 3690, 4920};
    for (int k = 0; k < 5; ++k) {
        // With RecMin 0 and RecMax 10 a value v lands at Yb - v*Yb/10. For example, sample 0's
        // high value is 10*1/5 = 2, giving lround(0.8*Yb).
        const TwipsPoint high = three.Curves[2].Points[static_cast<size_t>(k)];
        EXPECT_EQ(high.X, xs[k]);
        EXPECT_EQ(high.Y,
                  static_cast<int>(std::lround(Yb - e.High[static_cast<size_t>(k)] * Yb / 10.0)));
    }
    // With OnlyGraph a single curve is left: it takes the mid colour yet runs through the high
    // curve's points.
    GraphSetting only = Setting();
    only.OnlyGraph = true;
    GraphPicture one = MakeGraphPicture(e, only);
    ASSERT_EQ(one.Curves.size(), 1u);
    EXPECT_EQ(one.Curves[0].Colour, (Rgb{255, 255, 0}));
    EXPECT_EQ(one.Curves[0].Points, three.Curves[2].Points);
}

TEST(GraphPicture, ASampleWithoutDataLiesAtTheTopAndTheBottom) {
    GraphEntry e = RisingGraph("R1", 1, 1, 3);
    // 1e30 as Low and -1e30 as High mark a sample without data. Its low point goes to the top edge
    // and its high point to Yb.
    e.Low[1] = 1e30;
    e.High[1] = -1e30;
    e.Mid[1] = 50;  // beyond the range: held at the top
    GraphPicture p = MakeGraphPicture(e, Setting());
    EXPECT_EQ(p.Curves[0].Points[1].Y, 0);
    EXPECT_EQ(p.Curves[2].Points[1].Y, Yb);
    EXPECT_EQ(p.Curves[1].Points[1].Y, 0);
}

TEST(GraphPicture, LimitBandsShadeWhatLiesBeyondTheLimits) {
    // Over 0..10, a MinLimit of 2 shades from the y of 2 down to Yb + 1, and a MaxLimit of 8
    // shades from -1 down to the y of 8. Limits beyond their own end of the range give no band.
    // Limits past the opposite end shade the whole plot.
    struct {
        const char* what;
        std::optional<double> minLimit, maxLimit;
        bool low, high;
        int lowTop, highBottom;
    } rows[] = {
        {"both inside", 2, 8, true, true, Yb - 2 * Yb / 10, 2 * Yb / 10},
        {"MinLimit below recmin, MaxLimit above recmax", -1, 11, false, false, 0, 0},
        {"limits far outside the other way", 20, -20, true, true, 0, Yb},
        {"no limits", std::nullopt, std::nullopt, false, false, 0, 0},
    };
    for (const auto& row : rows) {
        GraphSetting s = Setting();
        s.MinLimit = row.minLimit;
        s.MaxLimit = row.maxLimit;
        GraphPicture p = MakeGraphPicture(RisingGraph("R1", 1, 1, 3), s);
        ASSERT_EQ(p.LowBand.has_value(), row.low) << row.what;
        ASSERT_EQ(p.HighBand.has_value(), row.high) << row.what;
        if (row.low) {
            EXPECT_EQ(p.LowBand->Top, row.lowTop) << row.what;
            EXPECT_EQ(p.LowBand->Bottom(), Yb + 1) << row.what;
        }
        if (row.high) {
            EXPECT_EQ(p.HighBand->Top, -1) << row.what;
            EXPECT_EQ(p.HighBand->Bottom(), row.highBottom) << row.what;
        }
    }
}

TEST(GraphPicture, ALogarithmicVariableSpreadsItsSamplesByDecade) {
    // 1..1000 at 3 samples per decade: 7 samples, two per decade.
    GraphEntry e = RisingGraph("F", 1, 1, 7, 1, 1000, 0, 10, 0, "1");
    // The 7 samples are 1, 3.16, 10, 31.6, 100, 316 and 1000, evenly spaced in log, so x steps by
    // 4920 / 6 = 820.
    GraphSetting s = Setting();
    s.SamplesPerDecade = 3;
    GraphPicture p = MakeGraphPicture(e, s);
    EXPECT_EQ(p.HorScale, "Horizontal Scale = Log");
    const int xs[] = {0, 820, 1640, 2460, 3280, 4100, 4920};
    for (int k = 0; k < 7; ++k) EXPECT_EQ(p.Curves[0].Points[static_cast<size_t>(k)].X, xs[k]);
    // Decade lines fall only at 10 and 100; the range ends add none.
    int decades = 0;
    for (const GridLine& l : p.VariableLines) decades += l.Kind == GridLineKind::Decade;
    EXPECT_EQ(decades, 2);
    // Without the library's Samples the count of samples gives the same spread.
    EXPECT_EQ(SamplesPerDecadeFor(7, 1, 1000), 3);
    // SamplesPerDecade 0 has the spread worked out from the sample count (here also 3), so the
    // points match.
    s.SamplesPerDecade = 0;
    EXPECT_EQ(MakeGraphPicture(e, s).Curves[0].Points, p.Curves[0].Points);
}

TEST(GraphPicture, ALogarithmicRangeTouchingZeroHasNoLogGrid) {
    GraphEntry e = RisingGraph("F", 1, 1, 5, 0, 100, 0, 10, 0, "1");
    GraphPicture p = MakeGraphPicture(e, Setting());
    EXPECT_TRUE(p.VariableLines.empty());
    EXPECT_EQ(p.HorScale, "Horizontal Scale = Log");
    // The samples are still spread over the plot, evenly.
    EXPECT_EQ(p.Curves[0].Points.back().X, graph::PlotWidth);
    EXPECT_EQ(p.Curves[0].Points[2].X, graph::PlotWidth / 2);
}

// Scale "7" is neither "0" nor the log "1". It gives no caption and no variable grid, yet the
// value grid is still drawn.
TEST(GraphPicture, AnUnknownScaleDrawsNoVariableGrid) {
    GraphEntry e = RisingGraph("F", 1, 1, 5, 0, 100, 0, 10, 0, "7");
    GraphPicture p = MakeGraphPicture(e, Setting());
    EXPECT_TRUE(p.VariableLines.empty());
    EXPECT_EQ(p.HorScale, "");
    EXPECT_FALSE(p.ValueLines.empty());
}

// With RecMin equal to RecMax (both 4), nothing is drawn: no curves and no value grid.
TEST(GraphPicture, AConstantResultDrawsNothing) {
    GraphPicture p = MakeGraphPicture(RisingGraph("R1", 1, 1, 3, 1, 5, 4, 4), Setting());
    EXPECT_FALSE(p.Drawn);
    EXPECT_TRUE(p.Curves.empty());
    EXPECT_TRUE(p.ValueLines.empty());
}

TEST(GraphPicture, APointerNearAPointIsToldItsValues) {
    // R1 over 1..5 in five samples; the high curve (drawn last) rises to 10.
    GraphEntry e = RisingGraph("R1", 1, 1, 5);
    e.High[3] = 1e30;  // no data there
    GraphPicture p = MakeGraphPicture(e, Setting());
    // Point 2 of the high curve is sample R1 = 3, with high value 10*3/5 = 6.
    const TwipsPoint high2 = p.Curves[2].Points[2];
    const std::string f = "\n";
    // A reach of 60 still takes a pointer 50 twips off on both axes, about 71 in a straight line,
    // so the reach is not a radius. A pointer 200 twips off in x misses. A no-data point answers
    // with empty text, and the low curve gives its own value, 10 - 1 = 9.
    struct {
        const char* what;
        int x, y;
        std::string text;
    } rows[] = {
        {"on the point", high2.X, high2.Y,
         "R1 = " + FormatNumber(3, Precision5) + f + "Gain = " + FormatNumber(6, Precision5)},
        {"within reach", high2.X + 50, high2.Y - 50,
         "R1 = " + FormatNumber(3, Precision5) + f + "Gain = " + FormatNumber(6, Precision5)},
        {"beyond reach", high2.X + 200, high2.Y, ""},
        {"a sample without data", p.Curves[2].Points[3].X, p.Curves[2].Points[3].Y, ""},
        {"the low curve", p.Curves[0].Points[4].X, p.Curves[0].Points[4].Y,
         "R1 = " + FormatNumber(5, Precision5) + f + "Gain = " + FormatNumber(9, Precision5)},
    };
    for (const auto& row : rows)
        EXPECT_EQ(GraphPointText(p, row.x, row.y, 60), row.text) << row.what;
}

TEST(GraphPicture, SampleValuesEndAtTheMaximum) {
    GraphSetting s = Setting();
    s.SamplesPerDecade = 3;
    // 1..20 at 3 per decade: 1, 3.162, 10, and 20 for the last one.
    GraphPicture log = MakeGraphPicture(RisingGraph("F", 1, 1, 4, 1, 20, 0, 10, 0, "1"), s);
    // The log samples step by sqrt(10), but the fourth, which would be 31.6, stops at the maximum
    // 20.
    ASSERT_EQ(log.Samples.size(), 4u);
    EXPECT_NEAR(log.Samples[1], std::sqrt(10.0), 1e-12);
    EXPECT_NEAR(log.Samples[2], 10, 1e-12);
    EXPECT_EQ(log.Samples[3], 20);
    // Linear samples split 1..2 into four equal steps.
    GraphPicture lin = MakeGraphPicture(RisingGraph("R", 1, 1, 5, 1, 2), Setting());
    EXPECT_EQ(lin.Samples, (std::vector<double>{1, 1.25, 1.5, 1.75, 2}));
}

}  // namespace
}  // namespace tolvane
