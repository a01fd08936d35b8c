/*
 * Drives the Variables grid the way a user would: a click on a cell opens an edit box, text is
 * typed into it, and Enter or Esc ends the entry, while commands cut, copy and insert whole
 * variable records. ScriptedUi answers prompts and choices and keeps a transcript of what was
 * asked. FakeGridView shows what the grid drew and where its cursor and box are, and
 * RecordingEvents keeps change and caption events. Tests then check the stored record, the shown
 * cell text, the messages, and which Worksheet records became incomplete because a variable they
 * use changed.
 */
#include <gtest/gtest.h>

#include "core/windows/FakeGridView.h"
#include "support/MemoryNotes.h"
#include "support/RecordingEvents.h"
#include "support/ScriptedUi.h"
#include "windows/VariablesGrid.h"

namespace tolvane {
namespace {

using test::Chose;
using test::FakeGridView;
using test::MemoryNotes;
using test::RecordingEvents;
using test::ScriptedUi;

// Variable X from 1 to 2 with 3 samples, used by the calculated Worksheet record A = X*2; row 2
// is empty.
class VariablesGridTest : public ::testing::Test {
  protected:
    // Today is pinned to a fixed string so nothing the grid dates depends on the clock.
    // ShowDocument runs after the library and Worksheet are filled.
    VariablesGridTest() : grid(ws, ui, events, notes, view) {
        grid.Today = [] { return std::string("12/13/2026"); };
        ws.Var[1].Name = "X";
        ws.Var[1].Minimum = 1;
        ws.Var[1].Maximum = 2;
        ws.Var[1].Samples = 3;
        ws.Var.MaxCalc();
        ws.Work[1].Name = "A";
        ws.Work[1].Formula = "X*2";
        ws.Work[1].CalcState = Calculated::ByStandardCalc;
        ws.Work[1].Status = "OK";
        ws.Work.MaxCalc();
        ws.WorkOpen = 1;
        grid.ShowDocument();
    }

    // ASSERT_TRUE returns only from this helper, so the calling test goes on after a box that
    // failed to open, though the failure is still recorded.
    void Type(int row, int col, const std::string& text, GridKey key = GridKey::Enter) {
        grid.Click(row, col);
        ASSERT_TRUE(grid.BoxOpen()) << row << "," << col;
        grid.BoxEdited(text);
        grid.BoxKey(key);
    }

    Workspace ws;
    ScriptedUi ui;
    RecordingEvents events;
    MemoryNotes notes;
    FakeGridView view;
    VariablesGrid grid;
};

TEST_F(VariablesGridTest, TypedBoundIsStoredByEnterOrEsc) {
    // Both keys store the typed value. Enter also moves the box on to column 4, while Esc closes
    // it.
    for (GridKey key : {GridKey::Enter, GridKey::Esc}) {
        // Row 2 is reset to no low limit each time, so the 12 checked below is the new entry.
        ws.Var[2].Minimum = NoLowLimitValue;
        grid.ShowRow(2);
        Type(2, 3, "12", key);
        EXPECT_EQ(ws.Var[2].Minimum, 12);
        EXPECT_EQ(view.Cell(2, 3), "12.0");
        EXPECT_EQ(grid.BoxOpen(), key == GridKey::Enter);
        if (key == GridKey::Enter) {
            EXPECT_EQ(grid.Col(), 4);
        }
        // Closes the box that Enter left open, so the next round starts with none.
        if (grid.BoxOpen()) grid.BoxKey(GridKey::Esc);
        EXPECT_TRUE(ui.transcript.empty());
    }
}

TEST_F(VariablesGridTest, BoundsAreNumbersInFullAndNotBelowTheMinimum) {
    struct Case {
        int col;
        const char* typed;
        const char* message;  // nullptr: accepted
        double stored;        // what the record holds afterwards (while a refusal is shown)
        const char* shown;
    } cases[] = {
        {3, "2*0.25", nullptr, 0.5, "0.5"},
        {3, "1.23456789", nullptr, 1.23456789, "1.23457"},
        {4, "", nullptr, NoLowLimitValue, ""},
        {3, "1k", "This entry may only contain a number", 1, "1.0"},
        {4, "0.5", "Variable Max value must be >= Min value", 1, "1.0"},
    };
    // An expression is evaluated (2*0.25 gives 0.5). Extra digits are kept but shown at six
    // significant figures (1.23457). Text that is not wholly a number, or a Maximum below the
    // Minimum of 1, is refused with a message, and the box stays open at that cell.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The bounds are reset each case because an accepted entry stays in the record.
        ws.Var[1].Minimum = 1;
        ws.Var[1].Maximum = 2;
        grid.ShowRow(1);
        ui.transcript.clear();
        Type(1, c.col, c.typed);
        double& field = c.col == 3 ? ws.Var[1].Minimum : ws.Var[1].Maximum;
        EXPECT_EQ(field, c.stored);
        EXPECT_EQ(view.Cell(1, c.col), c.shown);
        if (!c.message) {
            // (Enter from the Maximum goes on to the Scale, whose choice is asked.)
            EXPECT_TRUE(ui.Messages().empty());
            // Closes the box that Enter opened on the next cell.
            grid.BoxKey(GridKey::Esc);
            continue;
        }
        EXPECT_EQ(ui.Messages(), std::vector<std::string>{"VARIABLES: " + std::string(c.message)});
        ASSERT_TRUE(view.box.has_value());
        EXPECT_EQ(std::make_pair(view.box->Row, view.box->Col), std::make_pair(1, c.col));
        // Esc drops the refused entry: the record holds what it held before the box opened.
        grid.BoxKey(GridKey::Esc);
        EXPECT_EQ(ws.Var[1].Minimum, 1);
        EXPECT_EQ(ws.Var[1].Maximum, 2);
        EXPECT_EQ(view.Cell(1, c.col), c.col == 3 ? "1.0" : "2.0");
    }
}

TEST_F(VariablesGridTest, ScaleAndTypeArePicked) {
    struct Case {
        int col;
        double minimum;
        int option;
        const char* shown;
        const char* message;
        std::pair<int, int> cursorAfter;
    } cases[] = {
        {5, 1, 2, "LOG", nullptr, {1, 6}},
        {5, 1, 1, "LIN", nullptr, {1, 6}},
        {5, 0, 2, "LIN", "Can't have zero or negative value for LOG scale", {1, 5}},
        {9, 1, 2, "Dyn", nullptr, {2, 1}},
        {9, 1, 1, "Stat", nullptr, {2, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        ws.Var[1].Minimum = c.minimum;
        ws.Var[1].Scale = 0;
        grid.ShowRow(1);
        ui.transcript.clear();
        // Option 1 or 2 picks the first or second entry of the list shown. Scale is reset to 0
        // each time, which shows as LIN, so the refused LOG pick leaves LIN in place.
        ui.choices = {Chose(c.option)};
        grid.Click(1, c.col);
        ASSERT_FALSE(ui.transcript.empty());
        EXPECT_EQ(ui.transcript[0].kind, "choice");
        EXPECT_EQ(ui.transcript[0].title,
                  c.col == 5 ? "Enter Variable's Scaling Factor:" : "Enter Type of Variable:");
        EXPECT_EQ(ui.transcript[0].text, c.col == 5 ? "Linear|Log|" : "Static|Dynamic|");
        EXPECT_EQ(view.Cell(1, c.col), c.shown);
        EXPECT_EQ(ui.Messages().empty(), c.message == nullptr);
        if (c.message) {
            EXPECT_EQ(ui.Messages()[0], "VARIABLES: " + std::string(c.message));
        }
        // A picked Scale moves the cursor to column 6, and a refused LOG keeps it on column 5. A
        // picked Type at column 9 moves it to column 1 of row 2.
        EXPECT_EQ(view.cursor, c.cursorAfter);
        grid.BoxKey(GridKey::Esc);
    }
    // The last case picks Static, so that is what stays.
    EXPECT_EQ(ws.Var[1].Type, "Stat");
}

TEST_F(VariablesGridTest, ConvertedAndReplacedEntries) {
    struct Case {
        int col;
        const char* typed;
        const char* shown;
        const char* message;
    } cases[] = {
        {7, "0.5", "1.0", nullptr},
        {7, "40", "40.0", nullptr},
        {8, "-0.2", "-0-", nullptr},
        {8, "1.5", "1.0", nullptr},
        {7, "abc", "2.8", "This entry may only contain a number"},
        {6, "1", "2", "Variable Sampling Points must be 2 or more"},
        {6, "5", "5", nullptr},
    };
    // A Peaking of 0.5 shows as 1.0 and 40 as 40.0. A Skew of -0.2 shows as -0- and 1.5 as 1.0. A
    // non-number typed as Peaking keeps the old 2.8, and a Samples count of 1 is replaced by 2
    // with a message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Peaking, Skew and Samples are reset each case so every entry starts from the same
        // record.
        ws.Var[1].Peaking = 2.8;
        ws.Var[1].Skew = 0.5;
        ws.Var[1].Samples = 3;
        grid.ShowRow(1);
        ui.transcript.clear();
        Type(1, c.col, c.typed);
        EXPECT_EQ(view.Cell(1, c.col), c.shown);
        EXPECT_EQ(ui.Messages().empty(), c.message == nullptr);
        if (c.message) {
            EXPECT_EQ(ui.Messages()[0], "VARIABLES: " + std::string(c.message));
        }
        grid.BoxKey(GridKey::Esc);
    }
    // Only the last case's 5 remains, since Esc keeps a typed value that was accepted.
    EXPECT_EQ(ws.Var[1].Samples, 5);
}

TEST_F(VariablesGridTest, ReplacedSamplesStayWhileShownAndGoBackWithEsc) {
    // A Samples count below 2 is replaced by 2 at once: the record and the open box both hold 2
    // while the message shows.
    Type(1, 6, "1");
    EXPECT_EQ(ws.Var[1].Samples, 2);
    EXPECT_EQ(view.box->Text, "2");
    grid.BoxKey(GridKey::Esc);
    // Esc goes back to the value held before the box opened, 3.
    EXPECT_EQ(ws.Var[1].Samples, 3);
    EXPECT_EQ(view.Cell(1, 6), "3");
    // Accepting the replacement with Enter keeps it.
    Type(1, 6, "1");
    grid.BoxKey(GridKey::Enter);
    EXPECT_EQ(ws.Var[1].Samples, 2);
    // Enter keeps the 2 and moves on to column 7.
    EXPECT_EQ(grid.Col(), 7);
}

TEST_F(VariablesGridTest, ChangedVariableMakesItsRecordsIncomplete) {
    struct Case {
        int col;
        const char* typed;
        bool marks;
    } cases[] = {{2, "input", false}, {4, "3", true}, {1, "X2", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // A is made calculated again each case so every change is judged on its own.
        ws.Work[1].CalcState = Calculated::ByStandardCalc;
        ws.Work[1].Status = "OK";
        Type(1, c.col, c.typed, GridKey::Esc);
        EXPECT_EQ(ws.Work[1].CalcState, c.marks ? Calculated::No : Calculated::ByStandardCalc);
        EXPECT_EQ(ws.Var.Saved, 0);
    }
}

TEST_F(VariablesGridTest, NamesFollowTheNameRules) {
    const struct {
        const char* typed;
        const char* message;
    } cases[] = {{"X-1", "Invalid character(s)"},
                 {"9", "The name must contain at least one letter"},
                 {"X#", "Invalid character(s)"},
                 {"Vin", nullptr}};
    for (const auto& c : cases) {
        ui.transcript.clear();
        Type(2, 1, c.typed, GridKey::Esc);
        // A refused name leaves the empty row 2 with no name.
        EXPECT_EQ(ws.Var[2].Name, c.message ? "" : c.typed) << c.typed;
        EXPECT_EQ(ui.Messages().empty(), c.message == nullptr) << c.typed;
        if (c.message) {
            EXPECT_EQ(ui.Messages()[0], "VARIABLES: " + std::string(c.message));
        }
    }
}

TEST_F(VariablesGridTest, RowChangeCaptionsTheDistribution) {
    grid.SelectCell(2, 3);
    // Row 2 has no name, so the caption gives its number; row 1 gives X.
    EXPECT_EQ(events.Lines("caption").back(),
              "caption Variables: Probability Distribution for Variable 2  (press CTL-N or "
              "click to edit)");
    grid.SelectCell(1, 3);
    EXPECT_EQ(events.Lines("caption").back(),
              "caption Variables: Probability Distribution for Variable X  (press CTL-N or "
              "click to edit)");
}

}  // namespace
}  // namespace tolvane

namespace tolvane {
namespace {

// The record commands over a library of X (used by A = X*2) and Y (used by nobody), with a
// calculated Worksheet record for each: what each leaves in the library and which records need
// calculating again.
struct RecordCommandsLibrary {
    Workspace ws;
    ScriptedUi ui;
    RecordingEvents events;
    MemoryNotes notes;
    FakeGridView view;
    // Declared after the members it takes, so they are built before it.
    VariablesGrid grid{ws, ui, events, notes, view};

    RecordCommandsLibrary() {
        grid.Today = [] { return std::string("12/13/2026"); };
        const std::pair<const char*, double> vars[] = {{"X", 1}, {"Y", 5}};
        const std::pair<const char*, const char*> records[] = {{"A", "X*2"}, {"B", "3"}};
        for (int i = 0; i < 2; ++i) {
            ws.Var[i + 1].Name = vars[i].first;
            ws.Var[i + 1].Minimum = vars[i].second;
            ws.Var[i + 1].Maximum = vars[i].second + 1;
            ws.Work[i + 1].Name = records[i].first;
            ws.Work[i + 1].Formula = records[i].second;
            ws.Work[i + 1].CalcState = Calculated::ByStandardCalc;
            ws.Work[i + 1].Status = "OK";
        }
        ws.Var.MaxCalc();
        ws.Work.MaxCalc();
        ws.WorkOpen = 1;
        grid.ShowDocument();
        // Set after the setup so only the commands' own changes show as Saved 0.
        ws.Var.Saved = 1;
    }
    bool Incomplete(int record) const { return ws.Work[record].CalcState == Calculated::No; }
};

TEST(VariablesRecordCommands, CutCopyAndInsertMarkOnlyTheRecordsUsingTheName) {
    struct Row {
        const char* what;
        int copyFrom;  // 0: nothing copied
        const char* renameCopy;
        bool cut;  // cut the record at `at` instead of inserting there
        int at;
        bool aIncomplete;
        const char* firstName;  // variable 1 afterwards
    } rows[] = {
        {"cut of a used variable", 0, nullptr, true, 1, true, "Y"},
        {"cut of an unused variable", 0, nullptr, true, 2, false, "X"},
        {"insert of a duplicate name before it", 2, "X", false, 1, true, "X"},
        {"insert of a duplicate name after it", 2, "X", false, 3, false, "X"},
        {"insert of another name", 2, "Z", false, 1, false, "Z"},
    };
    // Cutting X makes A incomplete and moves Y up to row 1. A copy of Y renamed to X and inserted
    // at 1, ahead of the existing X, marks A, while one inserted at 3, after it, does not. B's
    // formula "3" uses no variable, so B is never marked.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        RecordCommandsLibrary lib;
        if (r.copyFrom) {
            lib.grid.SelectCell(r.copyFrom, 1);
            lib.grid.CopyRecord();
            lib.ws.Clipboard.Variable.Name = r.renameCopy;
        }
        lib.grid.SelectCell(r.at, 1);
        // Events are cleared so the checks below see only those raised by the cut or insert.
        lib.events.lines.clear();
        if (r.cut)
            lib.grid.CutRecord();
        else
            lib.grid.InsertRecord();
        EXPECT_EQ(lib.Incomplete(1), r.aIncomplete);
        EXPECT_FALSE(lib.Incomplete(2));
        EXPECT_EQ(lib.ws.Var[1].Name, r.firstName);
        EXPECT_EQ(lib.view.Cell(1, 1), r.firstName);
        EXPECT_EQ(lib.ws.Var.Saved, 0);
        // The picture and the frame follow the record now under the cursor.
        ASSERT_FALSE(lib.events.Lines("changed Var").empty());
        // The last Var change event is the Picture one for the row now under the cursor.
        EXPECT_EQ(lib.events.Lines("changed Var").back(),
                  "changed Var " + std::to_string(r.at) + " Picture");
    }
}

TEST(VariablesRecordCommands, CutThenInsertPutsTheVariableBackWhole) {
    RecordCommandsLibrary lib;
    VariableRecord& x = lib.ws.Var[1];
    x.Peaking = 4;
    x.Skew = 0.3;
    x.Scale = 1;
    x.Samples = 5;
    // A copy taken before the cut, to compare field by field with the record that the insert puts
    // back.
    const VariableRecord before = x;
    lib.grid.SelectCell(1, 1);
    lib.grid.CutRecord();
    EXPECT_EQ(lib.ws.Var[1].Name, "Y");
    lib.grid.SelectCell(2, 1);
    // Inserting at row 2, after Y, restores the cut record with every field intact.
    lib.grid.InsertRecord();
    const VariableRecord& back = lib.ws.Var[2];
    EXPECT_EQ(back.Name, before.Name);
    EXPECT_EQ(back.Minimum, before.Minimum);
    EXPECT_EQ(back.Maximum, before.Maximum);
    EXPECT_EQ(back.Scale, before.Scale);
    EXPECT_EQ(back.Samples, before.Samples);
    EXPECT_EQ(back.Peaking, before.Peaking);
    EXPECT_EQ(back.Skew, before.Skew);
    EXPECT_EQ(lib.ws.Var[1].Name, "Y");
}

TEST(VariablesRecordCommands, ALogVariablesBoundsStayPositive) {
    struct Row {
        int col;
        const char* typed;
        bool refused;
    } rows[] = {{3, "0", true}, {3, "-1", true}, {3, "0.5", false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.col) + " " + r.typed);
        RecordCommandsLibrary lib;
        // Scale 1 makes X a log variable here, so a Minimum of 0 or less is refused and the old 1
        // kept, while 0.5 is accepted.
        lib.ws.Var[1].Scale = 1;
        lib.grid.Click(1, r.col);
        lib.grid.BoxEdited(r.typed);
        lib.grid.BoxKey(GridKey::Enter);
        const double stored = r.col == 3 ? lib.ws.Var[1].Minimum : lib.ws.Var[1].Maximum;
        EXPECT_EQ(stored, r.refused ? 1 : 0.5);
        std::vector<std::string> said;
        if (r.refused) said.push_back("VARIABLES: Can't have zero or negative value for LOG scale");
        EXPECT_EQ(lib.ui.Messages(), said);
    }
}

TEST(VariablesRecordCommands, ARenameMarksTheRecordsOfTheOldName) {
    RecordCommandsLibrary lib;
    lib.grid.Click(1, 1);
    lib.grid.BoxEdited("Xnew");
    // Renaming X marks A, whose formula uses the old name, and leaves B untouched.
    lib.grid.BoxKey(GridKey::Enter);
    EXPECT_EQ(lib.ws.Var[1].Name, "Xnew");
    EXPECT_TRUE(lib.Incomplete(1));
    EXPECT_FALSE(lib.Incomplete(2));
}

}  // namespace
}  // namespace tolvane
