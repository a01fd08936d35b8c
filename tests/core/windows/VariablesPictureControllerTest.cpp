/*
 * Drives the variables picture controller against a real VariablesGrid over a fake grid view, with
 * a view that records every picture it is asked to show. Each test moves a scroll bar, edits a
 * cell or shows row 1 again. It then checks the stored library values, the grid cell, the last
 * picture, the saved flag and which Worksheet records lose their calculated state. The fixture
 * shows row 1 once and then clears the events and pictures, so each test sees only what its own
 * steps produce.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/windows/FakeGridView.h"
#include "support/MemoryNotes.h"
#include "support/RecordingEvents.h"
#include "support/ScriptedUi.h"
#include "windows/VariablesGrid.h"
#include "windows/VariablesPictureController.h"
#include "windows/VariablesPictureView.h"

namespace tolvane {
namespace {

// Keeps each picture in order. onShow runs after the picture is stored, so a test can call back
// into the controller while a show is under way.
class RecordingVariablesPictureView : public VariablesPictureView {
  public:
    std::vector<VariablesPicture> shown;
    std::function<void()> onShow;
    void ShowPicture(const VariablesPicture& picture) override {
        shown.push_back(picture);
        if (onShow) onShow();
    }
};

// Variable X from 1 to 2, used by the calculated Worksheet record A = X*2; B = 5 uses nothing.
class VariablesPictureControllerTest : public ::testing::Test {
  protected:
    VariablesPictureControllerTest() {
        grid.Today = [] { return std::string("12/13/2026"); };
        ws.Var[1].Name = "X";
        ws.Var[1].Minimum = 1;
        ws.Var[1].Maximum = 2;
        ws.Var.MaxCalc();
        ws.Work[1].Name = "A";
        ws.Work[1].Formula = "X*2";
        ws.Work[2].Name = "B";
        ws.Work[2].Formula = "5";
        for (int r : {1, 2}) {
            ws.Work[r].CalcState = Calculated::ByStandardCalc;
            ws.Work[r].Status = "OK";
        }
        ws.Work.MaxCalc();
        ws.WorkOpen = 1;
        // The library starts marked saved so a test can see a change drop the flag to 0.
        ws.Var.Saved = 1;
        grid.ShowDocument();
        controller.Show(1);
        events.lines.clear();
        view.shown.clear();
    }

    Workspace ws;
    test::ScriptedUi ui;
    test::RecordingEvents events;
    test::MemoryNotes notes;
    test::FakeGridView gridView;
    VariablesGrid grid{ws, ui, events, notes, gridView};
    RecordingVariablesPictureView view;
    VariablesPictureController controller{ws, ui, events, notes, grid, view};
};

TEST_F(VariablesPictureControllerTest, ScrollBarsStorePeakingAndSkew) {
    struct Row {
        bool peaking;
        int position;
        double stored;
        const char* label;
        int column;
    } rows[] = {
        {true, 45, 4.5, "Peaking = 4.5", 7},  {true, 10, 1, "Peaking = 1.0", 7},
        {false, 50, 0.25, "Skew = 0.25", 8},  {false, 200, 0.999, "Skew = 0.999", 8},
        {false, 0, 0.001, "Skew = 0.001", 8},
    };
    // Every row starts from Peaking 2.8 and Skew 0.5, with the library saved and record A
    // calculated, so one row's change cannot carry into the next.
    for (const auto& r : rows) {
        ws.Var[1].Peaking = 2.8;
        ws.Var[1].Skew = 0.5;
        ws.Var.Saved = 1;
        ws.Work[1].CalcState = Calculated::ByStandardCalc;
        grid.ShowDocument();
        controller.Show(1);
        view.shown.clear();
        // Positions map to tenths for peaking (45 gives 4.5) and to two-hundredths for skew (50
        // gives 0.25). Skew is kept inside the open range, so 200 stores 0.999 and 0 stores 0.001.
        if (r.peaking)
            controller.PeakingScrolled(r.position);
        else
            controller.SkewScrolled(r.position);
        const VariableRecord& x = ws.Var[1];
        EXPECT_EQ(r.peaking ? x.Peaking : x.Skew, r.stored) << r.label;
        // The grid cell holds only the number: substr drops the 10 characters of "Peaking = " or
        // the 7 of "Skew = ".
        EXPECT_EQ(gridView.Cell(1, r.column), std::string(r.label).substr(r.peaking ? 10 : 7))
            << r.label;
        ASSERT_FALSE(view.shown.empty()) << r.label;
        const VariablesPicture& p = view.shown.back();
        EXPECT_EQ(r.peaking ? p.PeakingText : p.SkewText, r.label);
        EXPECT_EQ(r.peaking ? p.PeakingScroll : p.SkewScroll, r.position) << r.label;
        EXPECT_EQ(ws.Var.Saved, 0) << r.label;
        // The cursor is moved to the changed field's column, 7 for peaking and 8 for skew, on the
        // variable's row.
        EXPECT_EQ(grid.Col(), r.column) << r.label;
        EXPECT_EQ(grid.Row(), 1) << r.label;
        // The record using X needs calculating again; the one that does not keeps its results.
        EXPECT_EQ(ws.Work[1].CalcState, Calculated::No) << r.label;
        EXPECT_EQ(ws.Work[2].CalcState, Calculated::ByStandardCalc) << r.label;
    }
}

TEST_F(VariablesPictureControllerTest, ScrollBarsSetByTheDrawingChangeNothing) {
    // Scroll events fired from inside ShowPicture stand for the bars being set to match the
    // drawing. They must not store a value, unmark the library or start a second show.
    view.onShow = [this] {
        controller.PeakingScrolled(100);
        controller.SkewScrolled(10);
    };
    ws.Var[1].Peaking = 3.3;
    controller.Show(1);
    EXPECT_EQ(ws.Var[1].Peaking, 3.3);
    EXPECT_EQ(ws.Var[1].Skew, 0.5);
    EXPECT_EQ(ws.Var.Saved, 1);
    EXPECT_EQ(view.shown.size(), 1u);
}

TEST_F(VariablesPictureControllerTest, EntryBeingTypedIsStoredBeforeTheScrollBarMoves) {
    // Opens column 4 and types 3 without committing, so the scroll has to store the entry first.
    // Maximum 3 with Minimum 1 gives the average 2.0 in the redrawn picture.
    grid.Click(1, 4);
    grid.BoxEdited("3");
    controller.SkewScrolled(100);
    EXPECT_FALSE(grid.BoxOpen());
    EXPECT_EQ(ws.Var[1].Maximum, 3);
    EXPECT_EQ(view.shown.back().MaxText, "Max = 3.0");
    EXPECT_EQ(view.shown.back().AverageText, "Average = 2.0");
}

TEST_F(VariablesPictureControllerTest, OutOfRangeValuesPutBackShowInTheGrid) {
    // Skew 1.3 and Peaking 0.5 lie outside the scroll ranges. Show resets them to 0.5 and 2.8 and
    // reports a single change of row 1's cells, so the grid redraws them.
    ws.Var[1].Skew = 1.3;
    ws.Var[1].Peaking = 0.5;
    controller.Show(1);
    EXPECT_EQ(ws.Var[1].Skew, 0.5);
    EXPECT_EQ(ws.Var[1].Peaking, 2.8);
    EXPECT_EQ(events.lines, std::vector<std::string>{"changed Var 1 Cells"});
}

TEST_F(VariablesPictureControllerTest, WithoutAWorksheetOnlyTheLibraryChanges) {
    // With no Worksheet open the peaking still changes (50 gives 5), but no Worksheet record is
    // marked for recalculation.
    ws.WorkOpen = 0;
    controller.PeakingScrolled(50);
    EXPECT_EQ(ws.Var[1].Peaking, 5);
    EXPECT_EQ(ws.Work[1].CalcState, Calculated::ByStandardCalc);
}

}  // namespace
}  // namespace tolvane
