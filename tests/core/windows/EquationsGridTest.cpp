/*
 * Tests EquationsGrid, the controller of the Equations window, through a FakeGridView that records
 * what it is shown and a ScriptedUi that records messages. The fixture fills equation 1, names the
 * library file and fixes the date. It then shows the document and marks the library saved, so any
 * later change to Saved comes from a test's own actions. Type is the common path for an entry:
 * click a cell, require the edit box, replace its text and press a key. Other tests follow the
 * notes frame as the record changes and move equations with their notes by copy, cut and insert.
 */
#include <gtest/gtest.h>

#include "core/windows/FakeGridView.h"
#include "support/MemoryNotes.h"
#include "support/RecordingEvents.h"
#include "support/ScriptedUi.h"
#include "windows/EquationsGrid.h"
#include "workspace/RecordClipboard.h"

namespace tolvane {
namespace {

class EquationsGridTest : public ::testing::Test {
  protected:
    EquationsGridTest() : grid(ws, ui, events, view) {
        // Today is replaced so the caption always ends with the same date.
        grid.Today = [] { return std::string("12/13/2026"); };
        ws.Eq[1] = {"Gain", "voltage gain", "1+R2/R1"};
        ws.Eq.FileName = "Amps.EQ";
        ws.Eq.MaxCalc();
        grid.ShowDocument();
        ws.Eq.Saved = 1;
    }

    void Type(int row, int col, const std::string& text, GridKey key = GridKey::Enter) {
        grid.Click(row, col);
        // The ASSERT returns only from Type. The calling test goes on but has already recorded the
        // failure.
        ASSERT_TRUE(grid.BoxOpen());
        grid.BoxEdited(text);
        grid.BoxKey(key);
    }

    Workspace ws;
    test::ScriptedUi ui;
    test::RecordingEvents events;
    test::FakeGridView view;
    EquationsGrid grid;
};

TEST_F(EquationsGridTest, EnterWalksTheThreeColumns) {
    grid.Click(1, 1);
    EXPECT_EQ(view.caption, "EQUATIONS   Amps.EQ   12/13/2026");
    // Enter moves right through columns 1 to 3, then to column 1 of the next row.
    const std::pair<int, int> walk[] = {{1, 2}, {1, 3}, {2, 1}, {2, 2}};
    for (auto cell : walk) {
        grid.BoxKey(GridKey::Enter);
        EXPECT_EQ(view.cursor, cell);
    }
}

TEST_F(EquationsGridTest, EntriesAreCheckedWithTheirOwnMessages) {
    struct Case {
        int col;
        const char* typed;
        std::vector<std::string> messages;
        // icon is checked against the last message of a refused entry only.
        Icon icon;
    } cases[] = {
        {1,
         "1 2",
         {"EQUATIONS: Invalid character(s)",
          "EQUATIONS: The name must contain at least one letter"},
         Icon::None},
        {1, "G&2", {"EQUATIONS: Invalid character(s)"}, Icon::None},
        {3, "(R2/R1", {"EQUATIONS: Unequal parentheses"}, Icon::Exclamation},
        {1, "Gain2", {}, Icon::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Equation 1 is reset and redrawn for each case, since an accepted name such as Gain2
        // would otherwise carry into the next one.
        ws.Eq[1] = {"Gain", "voltage gain", "1+R2/R1"};
        grid.ShowRow(1);
        ui.transcript.clear();
        Type(1, c.col, c.typed);
        EXPECT_EQ(ui.Messages(), c.messages);
        if (!c.messages.empty()) {
            EXPECT_EQ(ui.transcript.back().icon, c.icon);
            EXPECT_EQ(ws.Eq[1].Name, "Gain");
            EXPECT_EQ(ws.Eq[1].Formula, "1+R2/R1");
            // A refused entry leaves the record unchanged and keeps the typed text in the open box
            // for correction.
            EXPECT_EQ(view.box->Text, c.typed);
        } else {
            EXPECT_EQ(ws.Eq[1].Name, c.typed);
            EXPECT_EQ(view.Cell(1, 1), c.typed);
        }
        // Esc closes the box that a refused entry leaves open, before the next case clicks again.
        grid.BoxKey(GridKey::Esc);
    }
}

TEST_F(EquationsGridTest, NotesFrameFollowsTheRecord) {
    // Row 3 has no name, so the frame caption uses the equation number. Once Att is typed it uses
    // the name, and the library becomes unsaved.
    grid.SelectCell(3, 2);
    EXPECT_EQ(events.Lines("caption").back(),
              "caption Equations: Notes for Equation 3  (press CTL-N or click to edit)");
    EXPECT_EQ(events.Lines("changed").back(), "changed Eq 3 Notes");
    Type(3, 1, "Att");
    EXPECT_EQ(events.Lines("caption").back(),
              "caption Equations: Notes for Equation Att  (press CTL-N or click to edit)");
    EXPECT_EQ(ws.Eq.Saved, 0);
}

TEST_F(EquationsGridTest, ACopiedEquationBecomesAWorksheetRecordWithItsNote) {
    test::MemoryNotes notes;
    notes.notes[{RecordNotes::Table::Eq, 1}] = "gain note";
    ws.Work[1].Name = "Old";
    ws.Work[1].Status = "OK";
    ws.Work.MaxCalc();
    grid.SelectCell(1, 2);
    // CopyRecord keeps the equation and its note. WorkInsert then puts them in as Worksheet record
    // 1 and pushes Old down to row 2.
    grid.CopyRecord(notes);
    WorkInsert(ws, notes, 1);
    const WorksheetRecord& r = ws.Work[1];
    EXPECT_EQ(r.Name, "Gain");
    EXPECT_EQ(r.Description, "voltage gain");
    EXPECT_EQ(r.Formula, "1+R2/R1");
    // An equation brings no results, so the new record is Incomplete, its limits sit at the
    // no-limit markers and Maximum is 0.
    EXPECT_EQ(r.Status, "Incomplete");
    EXPECT_EQ(r.MinLimit, NoLowLimitValue);
    EXPECT_EQ(r.MaxLimit, NoHighLimitValue);
    EXPECT_EQ(r.Maximum, 0);
    EXPECT_EQ(notes.Note(RecordNotes::Table::Work, 1), "gain note");
    EXPECT_EQ(ws.Work[2].Name, "Old");
    EXPECT_EQ(ws.Eq.Saved, 1) << "a copy changes nothing in the library";
}

TEST_F(EquationsGridTest, CutAndInsertMoveTheEquationsWithTheirNotes) {
    test::MemoryNotes notes;
    ws.Eq[2] = {"Fc", "corner", "1/(2*PI*R*C)"};
    ws.Eq.MaxCalc();
    notes.notes[{RecordNotes::Table::Eq, 1}] = "gain note";
    notes.notes[{RecordNotes::Table::Eq, 2}] = "corner note";
    grid.ShowDocument();
    grid.SelectCell(1, 1);
    events.lines.clear();
    // Cutting row 1 moves Fc and its note up to row 1. The cut equation is held for the insert
    // below, and the library becomes unsaved.
    grid.CutRecord(notes);
    EXPECT_EQ(ws.Eq[1].Name, "Fc");
    EXPECT_EQ(view.Cell(1, 1), "Fc");
    EXPECT_EQ(notes.Note(RecordNotes::Table::Eq, 1), "corner note");
    EXPECT_EQ(ws.Eq.Saved, 0);
    // The notes box and its frame follow the equation now under the cursor.
    EXPECT_EQ(events.Lines("changed").back(), "changed Eq 1 Notes");
    EXPECT_EQ(events.Lines("caption").back(),
              "caption Equations: Notes for Equation Fc  (press CTL-N or click to edit)");

    grid.SelectCell(2, 1);
    // Inserting at row 2 puts Gain back under Fc, together with its note.
    grid.InsertRecord(notes);
    EXPECT_EQ(ws.Eq[2].Name, "Gain");
    EXPECT_EQ(ws.Eq[2].Formula, "1+R2/R1");
    EXPECT_EQ(notes.Note(RecordNotes::Table::Eq, 2), "gain note");
    EXPECT_EQ(ws.Eq[1].Name, "Fc");
}

}  // namespace
}  // namespace tolvane
