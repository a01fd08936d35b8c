/*
 * Checks the sensitivity panel built from a record's SensitivityText: the bar laid out for each
 * group, the rows read from the @-separated text, the scroll range, when the panel hides, and how
 * the scan variable is found. TextOf writes that text as the scan number and the group count, then
 * for each group its name, two fixed fields, the percent and the optimum. WithRecord puts the text
 * on record 1 over 0..10. Results are compared with values worked out from the 3795-twip area that
 * starts at 1980.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stats/GraphText.h"
#include "windows/SensitivityPanel.h"
#include "workspace/FormatValue.h"
#include "workspace/Workspace.h"

namespace tolvane {
namespace {

using namespace sensitivity;

struct Group {
    std::string name;
    std::string percent;
    std::string optimum;  // the field as stored
};

std::string TextOf(int scan, const std::vector<Group>& groups) {
    std::string text = "@" + std::to_string(scan) + "@" + std::to_string(groups.size());
    for (const Group& g : groups) text += "@" + g.name + "@1@2@" + g.percent + "@" + g.optimum;
    return text + "@";
}

// Record 1 over 0..10 with its Average at `average`.
void WithRecord(Workspace& ws, double average, const std::string& text) {
    ws.DisplayPrecision = Precision5;
    WorksheetRecord& r = ws.Work[1];
    r.Name = "Gain";
    r.Minimum = 0;
    r.Average = average;
    r.Maximum = 10;
    r.SensitivityText = text;
}

struct BarRow {
    const char* what;
    double percent;
    int averageX;
    int left, width;
};

TEST(SensitivityPanel, BarsAreCentredOnTheAverageAndKeptInTheArea) {
    // Widths are the percent of 3795, rounded: 50 % gives 1897.5, so 1898; 40 % gives 1518; 150 %
    // gives 5693. A bar is centred on the Average unless it would cross an edge, in which case it
    // is pushed against that edge. A negative percent uses its size, and 0 gives an empty bar at
    // the Average.
    const BarRow rows[] = {
        {"half, centred", 50, 3877, 3877 - 1898 / 2, 1898},
        {"100 % fills the area", 100, 3877, AreaLeft, AreaWidth},
        {"above 100 % keeps its width and ends at the right", 150, 3877, AreaRight - 5693, 5693},
        {"Average at the Minimum starts at the left", 40, AreaLeft, AreaLeft, 1518},
        {"Average at the Maximum ends at the right", 40, AreaRight, AreaRight - 1518, 1518},
        {"negative is as wide as its size", -20, 3877, 3877 - 759 / 2, 759},
        {"zero", 0, 3000, 3000, 0},
    };
    for (const BarRow& row : rows) {
        TwipsRect r = SensitivityBarRect(row.percent, row.averageX, 2);
        EXPECT_EQ(r.Left, row.left) << row.what;
        EXPECT_EQ(r.Width, row.width) << row.what;
        // With row index 2, the bar sits two row heights below the first bar's top and is one row
        // high.
        EXPECT_EQ(r.Top, FirstBarTop + 2 * RowHeight) << row.what;
        EXPECT_EQ(r.Height, RowHeight) << row.what;
    }
}

TEST(SensitivityPanel, RowsShowNamesPercentsAndOptimumValues) {
    Workspace ws;
    // Optima come both wrapped in # and bare. Either way the panel shows the text inside, and a
    // number such as 2.5 goes through FormatValue.
    WithRecord(ws, 2.5,
               TextOf(0, {{"R1", "61.5", "#2.5#"},
                          {"R2", "-30", "#Not Applicable#"},
                          {"C1", "5", "#Obsolete#"},
                          {"C2", "3.5", "Not Applicable"},
                          {"L1", "0", "Obsolete"}}));
    SensitivityPanel p = MakeSensitivityPanel(ws, 1);
    ASSERT_TRUE(p.Shown);
    ASSERT_EQ(p.Rows.size(), 5u);
    const char* names[] = {"R1", "R2", "C1", "C2", "L1"};
    const std::string optimum[] = {FormatValue("2.5", Precision5), "Not Applicable", "Obsolete",
                                   "Not Applicable", "Obsolete"};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(p.Rows[i].Name, names[i]);
        EXPECT_EQ(p.Rows[i].Optimum, optimum[i]) << i;
        EXPECT_EQ(p.Rows[i].Bar.Top, FirstBarTop + static_cast<int>(i) * RowHeight);
    }
    EXPECT_EQ(p.Rows[0].Percent, FormatValue("61.5", Precision5) + " %");
    EXPECT_FALSE(p.Rows[0].Negative);
    // A negative percent is flagged, and its bar is as wide as its size: 1138.5, rounded to 1139.
    EXPECT_TRUE(p.Rows[1].Negative);
    EXPECT_EQ(p.Rows[1].Bar.Width, 1139);  // 3795 x 0.3
    // The Average a quarter of the way along: a = 1980 + 3795 / 4.
    const int a = 2929;
    EXPECT_EQ(p.AverageMark.Left + p.AverageMark.Width / 2, a);
    // The Average mark runs down all five rows.
    EXPECT_EQ(p.AverageMark.Height, 5 * RowHeight);
    // Scan number 0 gives no scan variable, so there is no label.
    EXPECT_EQ(p.ScanLabel, "");
}

TEST(SensitivityPanel, ScrollRangeCoversTheRowsAndFiveMore) {
    struct {
        int rows;
        int scrollMax;
    } cases[] = {{1, 27}, {5, 45}, {6, 50}, {2, 32}};  // 6 rows: 49.5 goes to the even 50
    for (const auto& c : cases) {
        std::vector<Group> groups;
        for (int i = 0; i < c.rows; ++i) groups.push_back({"V" + std::to_string(i), "1", "#1#"});
        Workspace ws;
        WithRecord(ws, 5, TextOf(0, groups));
        SensitivityPanel p = MakeSensitivityPanel(ws, 1);
        // In every case the panel's height is ScrollMax steps, so the scroll range and the drawn
        // area agree.
        EXPECT_EQ(p.ScrollMax, c.scrollMax) << c.rows;
        EXPECT_EQ(p.Height, c.scrollMax * ScrollStep) << c.rows;
    }
}

TEST(SensitivityPanel, NothingToShowHidesThePanel) {
    Workspace empty;
    WithRecord(empty, 5, "");
    // Empty text, a record whose range has no width, and row numbers out of range all hide the
    // panel.
    EXPECT_FALSE(MakeSensitivityPanel(empty, 1).Shown);
    Workspace constant;
    WithRecord(constant, 5, TextOf(0, {{"A", "100", "#1#"}}));
    constant.Work[1].Maximum = 0;
    constant.Work[1].Average = 0;
    EXPECT_FALSE(MakeSensitivityPanel(constant, 1).Shown);
    EXPECT_FALSE(MakeSensitivityPanel(constant, 0).Shown);
    EXPECT_FALSE(MakeSensitivityPanel(constant, constant.Work.Rows() + 5).Shown);
}

// The scan variable of a Q-Calc/Scan: the rows end before it, and its name is the one the
// calculation stored, even after variables were put in above it in the library.
TEST(SensitivityPanel, RowsEndBeforeTheScanVariable) {
    Workspace ws;
    WithRecord(ws, 5,
               TextOf(2, {{"R1", "70", "#1#"},
                          {"R2", "30", "#2#"},
                          {"Temp", "0", "#Not Applicable#"},
                          {"C1", "0", "#Not Applicable#"}}));
    // Scan 2 names library variable 2, Temp. The rows stop before the group of that name, so C1
    // after it is dropped too.
    ws.Var[1].Name = "R1";
    ws.Var[2].Name = "Temp";
    SensitivityPanel p = MakeSensitivityPanel(ws, 1);
    ASSERT_EQ(p.Rows.size(), 2u);
    EXPECT_EQ(p.ScanLabel, "Scan Variable = Temp");

    // A variable put in at 1 moves Temp to 3; its graph keeps the name it was calculated with.
    ws.Var[1].Name = "New";
    ws.Var[2].Name = "R1";
    ws.Var[3].Name = "Temp";
    // The graph text stored by the calculation keeps the name Temp with number 2. The label comes
    // from that text, not from what variable 2 is called now.
    GraphEntry e;
    e.Scan = 2;
    e.VarName = "Temp";
    e.VarNum = 2;
    e.Low = e.High = e.Mid = {1, 2};
    ws.Work[1].GraphText = GraphEntryText(e);
    p = MakeSensitivityPanel(ws, 1);
    EXPECT_EQ(p.Rows.size(), 2u);
    EXPECT_EQ(p.ScanLabel, "Scan Variable = Temp");
}

TEST(SensitivityPanel, AScanNumberOutsideTheLibraryIsNotUsed) {
    // A scan number that is too large, negative, overflowing or not a number is ignored: both rows
    // show and there is no label.
    for (const char* scan : {"999999", "-4", "1E+300", "x"}) {
        Workspace ws;
        WithRecord(ws, 5, "@" + std::string(scan) + "@2@A@1@2@60@#1#@B@1@2@40@#2#@");
        ws.Var[1].Name = "B";
        SensitivityPanel p = MakeSensitivityPanel(ws, 1);
        EXPECT_EQ(p.Rows.size(), 2u) << scan;
        EXPECT_EQ(p.ScanLabel, "") << scan;
    }
}

TEST(SensitivityPanel, ADamagedTextShowsOnlyWholeRows) {
    Workspace ws;
    // The count says 3, but only A has all its fields. B's fields run out and no third group
    // follows, so only A is shown.
    WithRecord(ws, 5, "@0@3@A@1@2@60@#1#@B@1@");
    SensitivityPanel p = MakeSensitivityPanel(ws, 1);
    ASSERT_EQ(p.Rows.size(), 1u);
    EXPECT_EQ(p.Rows[0].Name, "A");
    Workspace junk;
    WithRecord(junk, 5, "no fields at all");
    EXPECT_TRUE(MakeSensitivityPanel(junk, 1).Rows.empty());
}

}  // namespace
}  // namespace tolvane
