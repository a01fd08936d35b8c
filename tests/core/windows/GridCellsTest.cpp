/*
 * Tests the layer between grid cells and workspace records. StoreCell parses text typed into a
 * cell into its record field, and CellText formats the field back for display. CellColour picks a
 * cell's background, and FittedRowHeight sizes a row to hold its text.
 */
#include <gtest/gtest.h>

#include "windows/GridCells.h"
#include "windows/GridView.h"

namespace tolvane {
namespace {

// A text typed into a cell, stored, then shown again: what the field holds and what the cell
// shows.
TEST(GridCells, StoredThenShown) {
    // Empty limit and range cells show empty again, and numbers come back reformatted (-3 as -3.0,
    // 0.000123 as 1.23E-4). Text that is not a number, or that overflows as 1E999 does, shows -0-.
    // Names keep their leading blanks.
    const struct {
        Table table;
        int col;
        const char* typed;
        const char* shown;
    } cases[] = {
        {Table::Work, 5, "", ""},
        {Table::Work, 9, "", ""},
        {Table::Work, 9, "12.5", "12.5"},
        {Table::Work, 5, "-3", "-3.0"},
        {Table::Work, 2, "  Gain", "  Gain"},
        {Table::Work, 7, "abc", "-0-"},
        {Table::Work, 6, "1E999", "-0-"},
        {Table::Var, 3, "", ""},
        {Table::Var, 4, "", ""},
        {Table::Var, 4, "0.000123", "1.23E-4"},
        {Table::Var, 5, "LOG", "LOG"},
        {Table::Var, 6, "7", "7"},
        {Table::Var, 9, "Dyn", "Dyn"},
        {Table::Eq, 3, "A*B", "A*B"},
    };
    // Each case gets a fresh Workspace, so no case sees a value an earlier one stored.
    for (const auto& c : cases) {
        Workspace ws;
        StoreCell(ws, c.table, 4, c.col, c.typed);
        EXPECT_EQ(CellText(ws, c.table, 4, c.col), c.shown) << c.col << " " << c.typed;
    }
}

TEST(GridCells, EmptyCellsStoreTheMarkers) {
    Workspace ws;
    // The fields start at 1 so the markers written over them are seen. An empty MinLimit becomes
    // -1e30, but both variable range ends become -1e30.
    ws.Work[2].MinLimit = ws.Work[2].MaxLimit = 1;
    ws.Var[2].Minimum = ws.Var[2].Maximum = 1;
    StoreCell(ws, Table::Work, 2, 5, "");
    StoreCell(ws, Table::Work, 2, 9, "");
    StoreCell(ws, Table::Var, 2, 3, "");
    StoreCell(ws, Table::Var, 2, 4, "");
    EXPECT_EQ(ws.Work[2].MinLimit, -1e30);
    EXPECT_EQ(ws.Work[2].MaxLimit, 1e30);
    EXPECT_EQ(ws.Var[2].Minimum, -1e30);
    EXPECT_EQ(ws.Var[2].Maximum, -1e30);
}

TEST(GridCells, ScaleTakesOnlyItsWords) {
    const struct {
        const char* typed;
        int scale;
    } cases[] = {{"LIN", 0}, {"log", 0}, {"LOG", 1}, {"2", 1}, {"", 1}};
    Workspace ws;
    // The cases share one workspace, so "log", "2" and "" are each expected to give the value the
    // case before them left.
    for (const auto& c : cases) {
        StoreCell(ws, Table::Var, 1, 5, c.typed);
        EXPECT_EQ(ws.Var[1].Scale, c.scale) << c.typed;
    }
    // A Scale that is neither word shows as its number.
    ws.Var[1].Scale = 3;
    EXPECT_EQ(CellText(ws, Table::Var, 1, 5), "3");
}

TEST(GridCells, ColoursOfTheWorksheetCells) {
    Workspace ws;
    ws.Work[1].Status = "Q/CAUTION";
    EXPECT_EQ(CellColour(ws, Table::Work, 1, 1), (Rgb{255, 255, 0}));
    ws.Work[1].Status = "Incomplete";
    EXPECT_EQ(CellColour(ws, Table::Work, 1, 1), StatusCellDefault);
    for (int col : {6, 7, 8}) EXPECT_EQ(CellColour(ws, Table::Work, 1, col), ResultCells);
    for (int col : {2, 5, 9}) EXPECT_EQ(CellColour(ws, Table::Work, 1, col), CellWhite);
    EXPECT_EQ(CellColour(ws, Table::Var, 1, 7), CellWhite);
    // Column 0 shows the row number.
    EXPECT_EQ(CellText(ws, Table::Work, 12, 0), "12");
}

// The row is at least chars x 23000 / width twips high, in steps of the header row.
TEST(GridCells, RowsGrowInHeaderSteps) {
    const struct {
        size_t chars;
        int height;
        int width;
    } cases[] = {{300, 240, 3645}, {0, 240, 3645},    {38, 240, 3645},
                 {39, 240, 3645},  {300, 2400, 3645}, {5, 240, 0}};
    for (const auto& c : cases) {
        // For example, 300 characters at width 3645 need 300*23000/3645 ≈ 1893 twips. Stepping up
        // from 240 by 240, the first height that fits is 1920.
        int h = FittedRowHeight(c.chars, c.height, c.width, 23000);
        // Width 0 needs nothing, so the row must keep its given height.
        double need = c.width ? static_cast<double>(c.chars) * 23000 / c.width : 0;
        EXPECT_GE(h, need) << c.chars;
        EXPECT_GE(h, c.height) << c.chars;
        // Either the row kept its height, or one step less would not fit.
        EXPECT_TRUE(h == c.height || h - 240 < need) << c.chars;
        EXPECT_EQ((h - c.height) % 240, 0) << c.chars;
    }
    EXPECT_EQ(FittedRowHeight(300, 240, 3645, 23000), 1920);
}

}  // namespace
}  // namespace tolvane
