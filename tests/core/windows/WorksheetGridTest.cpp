/*
 * Tests WorksheetGrid, which maps clicks, keys and edit-box text onto the Worksheet records. It
 * keeps a fake grid view, the scripted ui, recorded events and in-memory notes in step. The
 * fixture fills two variables and three calculated records, where B uses A and Y and C uses Y,
 * shows them and resets Saved and the events, so each test sees only its own effects. Most tests
 * open a cell with Click, change its text with BoxEdited and commit with BoxKey, as the Type
 * helper does. They then read back the record, the painted cell, the box, the messages shown and
 * which records lost their calculated state.
 */
#include <gtest/gtest.h>

#include "core/windows/FakeGridView.h"
#include "formula/EntryRules.h"
#include "support/MemoryNotes.h"
#include "support/RecordingEvents.h"
#include "support/ScriptedUi.h"
#include "windows/WorksheetGrid.h"
#include "workspace/RecordClipboard.h"

namespace tolvane {
namespace {

using test::Chose;
using test::FakeGridView;
using test::MemoryNotes;
using test::RecordingEvents;
using test::ScriptedUi;
using NoteTable = RecordNotes::Table;

constexpr const char* FixedToday = "12/13/2026";
// Sensitivity text held by record A. Tests check only that it is copied with the record or marked.
constexpr const char* Sensitivity = "@0@1@X@1.0@2.0@100.0@#1.5#@";

// Variables X (1..2) and Y (3..4); records A = X*2, B = A+Y and C = Y, all calculated, A with a
// maximum limit of 5 and optimum values.
class WorksheetGridTest : public ::testing::Test {
  protected:
    WorksheetGridTest() : grid(ws, ui, events, notes, view) {
        grid.Today = [] { return std::string(FixedToday); };
        ws.Work.FileName = "Plant.TV";
        AddVariable(1, "X", 1, 2);
        AddVariable(2, "Y", 3, 4);
        AddRecord(1, "A", "X*2");
        AddRecord(2, "B", "A+Y");
        AddRecord(3, "C", "Y");
        ws.Work[1].MaxLimit = 5;
        ws.Work[1].SensitivityText = Sensitivity;
        ws.Work.MaxCalc();
        ws.Var.MaxCalc();
        notes.notes[{NoteTable::Work, 1}] = "note of A";
        grid.ShowDocument();
        // Saved is set after ShowDocument, so any change a test makes shows as Saved 0.
        ws.Work.Saved = 1;
        events.lines.clear();
    }

    void AddVariable(int n, const char* name, double lo, double hi) {
        ws.Var[n].Name = name;
        ws.Var[n].Minimum = lo;
        ws.Var[n].Maximum = hi;
    }
    // Also resets the results, status and calc state, so a test loop can rebuild a record between
    // cases.
    void AddRecord(int n, const char* name, const char* formula) {
        WorksheetRecord& w = ws.Work[n];
        w.Name = name;
        w.Formula = formula;
        w.CalcState = Calculated::ByStandardCalc;
        w.Status = "OK";
        w.Minimum = 1;
        w.Average = 2;
        w.Maximum = 3;
    }

    // Opens the cell, replaces its text as typing would, and presses the key.
    void Type(int row, int col, const std::string& text, GridKey key = GridKey::Enter) {
        grid.Click(row, col);
        // An ASSERT inside a void helper returns only from the helper; the calling test goes on.
        ASSERT_TRUE(grid.BoxOpen()) << row << "," << col;
        grid.BoxEdited(text);
        grid.BoxKey(key);
    }

    Workspace ws;
    ScriptedUi ui;
    RecordingEvents events;
    MemoryNotes notes;
    FakeGridView view;
    WorksheetGrid grid;
};

TEST_F(WorksheetGridTest, CursorLandsOnlyOnEditableColumns) {
    // Right from MinLimit lands on MaxLimit, left from MaxLimit on MinLimit.
    const int landsOn[18] = {2, 2, 2, 3, 4, 5, 9, 9, 5, 9, 9, 9, 9, 9, 9, 9, 9, 9};
    // Columns are visited in rising order. Where the cursor lands in the gap between the limits,
    // columns 6 to 8, depends on the column it came from, so the table holds only for this order.
    // Columns 0 and 1 go to the name at 2, and 10 and above go to 9.
    for (int col = 0; col < 18; ++col) {
        grid.SelectCell(2, col);
        EXPECT_EQ(grid.Col(), landsOn[col]) << col;
        EXPECT_EQ(view.cursor, std::make_pair(2, landsOn[col])) << col;
    }
}

TEST_F(WorksheetGridTest, EnterWalksNameDescriptionFormulaLimitsThenNextRecord) {
    grid.Click(1, 2);
    // Enter goes name, description, formula, minimum limit at 5, maximum limit at 9, then the next
    // record's name. Each step reopens the box on the new cell with that cell's text.
    const std::pair<int, int> walk[] = {{1, 3}, {1, 4}, {1, 5}, {1, 9}, {2, 2}, {2, 3}};
    for (auto [row, col] : walk) {
        grid.BoxKey(GridKey::Enter);
        EXPECT_EQ(std::make_pair(grid.Row(), grid.Col()), std::make_pair(row, col));
        ASSERT_TRUE(view.box.has_value());
        EXPECT_EQ(view.box->Row, row);
        EXPECT_EQ(view.box->Col, col);
        EXPECT_EQ(view.box->Text, view.Cell(row, col));
    }
    EXPECT_TRUE(ui.transcript.empty());
}

TEST_F(WorksheetGridTest, OpeningACellMarksTheWorksheetAndPaintsItCyan) {
    // Opening a cell is enough to mark the Worksheet changed, put today's date in the caption
    // after the file name, and paint the cell cyan with the caret after the last character.
    grid.Click(3, 3);
    EXPECT_EQ(ws.Work.Saved, 0);
    EXPECT_EQ(ws.Work.Stamp, FixedToday);
    EXPECT_EQ(view.caption, "WORKSHEET   Plant.TV   12/13/2026");
    EXPECT_EQ(grid.EditState(), 1);
    EXPECT_EQ(view.Colour(3, 3), EditCyan);
    ASSERT_TRUE(view.box.has_value());
    EXPECT_EQ(view.box->Caret, view.box->Text.size());
    grid.BoxKey(GridKey::Esc);
    EXPECT_EQ(view.Colour(3, 3), CellWhite);
    EXPECT_FALSE(view.box.has_value());
    EXPECT_EQ(grid.EditState(), 0);
}

TEST_F(WorksheetGridTest, ClickOnNumberOrStatusOpensNothing) {
    for (int col : {0, 1}) {
        // Columns 0 and 1 cannot be edited. A click there moves the cursor to the name at column 2
        // without opening a box or marking the Worksheet.
        grid.Click(2, col);
        EXPECT_FALSE(grid.BoxOpen()) << col;
        EXPECT_EQ(grid.Col(), 2) << col;
        EXPECT_EQ(ws.Work.Saved, 1) << col;
    }
}

TEST_F(WorksheetGridTest, WorstCaseRecordsCannotBeOpened) {
    struct Case {
        const char* name;
        bool opens;
    } cases[] = {{"A_MAX", false}, {"A_MIN", false}, {"a_max", true}, {"A_MAXX", true}};
    for (const auto& c : cases) {
        ws.Work[3].Name = c.name;
        grid.ShowRow(3);
        ui.transcript.clear();
        // Three columns are tried. Each refused click adds a beep and an OK message, six
        // transcript entries in all.
        for (int col : {2, 4, 9}) {
            grid.Click(3, col);
            EXPECT_EQ(grid.BoxOpen(), c.opens) << c.name << " " << col;
            if (grid.BoxOpen()) grid.BoxKey(GridKey::Esc);
        }
        if (c.opens) {
            EXPECT_TRUE(ui.transcript.empty()) << c.name;
        } else {
            ASSERT_EQ(ui.transcript.size(), 6u) << c.name;  // a beep and a message each time
            EXPECT_EQ(ui.transcript[0].kind, "beep");
            EXPECT_EQ(ui.Messages()[0], "WORKSHEET: " + std::string(MinMaxEditMessage));
            EXPECT_EQ(ui.transcript[1].buttons, Buttons::OK);
        }
    }
}

TEST_F(WorksheetGridTest, LimitEntriesAreWorkedOutOrRefused) {
    struct Case {
        int col;
        const char* typed;
        bool accepted;
        double stored;  // when accepted
        const char* shown;
    } cases[] = {
        {9, "2*1.5", true, 3, "3.0"},       {9, "12", true, 12, "12.0"},
        {9, " 7 ", true, 7, "7.0"},         {9, "", true, NoHighLimitValue, ""},
        {5, "", true, NoLowLimitValue, ""}, {5, "-(1+1)", true, -2, "-2.0"},
        {9, "1k", false, 0, nullptr},       {9, "Vmax*0.9", false, 0, nullptr},
        {5, "X", false, 0, nullptr},        {5, "5/0", false, 0, nullptr},
    };
    // Limits are typed as numeric expressions and stored as their value: 2*1.5 stores 3, shown as
    // 3.0, and blanks around a number are dropped. An empty entry stores the no-limit value for
    // that side. Names, unit letters and division by zero are refused.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case starts from limits -10 and 10, so a refused entry can be seen leaving them in
        // place.
        ws.Work[2].MinLimit = -10;
        ws.Work[2].MaxLimit = 10;
        grid.ShowRow(2);
        ui.transcript.clear();
        Type(2, c.col, c.typed);
        double& field = c.col == 5 ? ws.Work[2].MinLimit : ws.Work[2].MaxLimit;
        if (c.accepted) {
            EXPECT_EQ(field, c.stored);
            EXPECT_EQ(view.Cell(2, c.col), c.shown);
            EXPECT_TRUE(ui.transcript.empty());
            grid.BoxKey(GridKey::Esc);
            continue;
        }
        // A refused entry keeps the stored limit and its cell and shows one message. It leaves the
        // box open on the same cell with the typed text, ready for correction.
        EXPECT_EQ(field, c.col == 5 ? -10 : 10);
        EXPECT_EQ(view.Cell(2, c.col), c.col == 5 ? "-10.0" : "10.0");
        EXPECT_EQ(ui.Messages(),
                  std::vector<std::string>{"WORKSHEET: " + std::string(OnlyNumberMessage)});
        ASSERT_TRUE(view.box.has_value());
        EXPECT_EQ(view.box->Text, c.typed);
        EXPECT_EQ(std::make_pair(view.box->Row, view.box->Col), std::make_pair(2, c.col));
        grid.BoxKey(GridKey::Esc);
        EXPECT_EQ(field, c.col == 5 ? -10 : 10);
    }
}

TEST_F(WorksheetGridTest, NamesFollowTheNameRules) {
    struct Case {
        const char* typed;
        const char* message;  // nullptr: accepted
        size_t caret;         // characters before the caret when refused
    } cases[] = {
        {"R-1", "Invalid character(s)", 1},
        {"123", "The name must contain at least one letter", 3},
        {"1 2", "Invalid character(s)", 1},
        {"Gain@2", "Invalid character(s)", 4},
        {"#1", "Invalid character(s)", 0},
        {"A&B", "Invalid character(s)", 1},
        {"Gain_2", nullptr, 0},
        {"~x", nullptr, 0},
    };
    // On an invalid character the caret is put before the first bad one: R-1 puts it at 1 and
    // Gain@2 at 4. A name without a letter puts it at the end. Underscores and a leading ~ are
    // accepted, and Enter then moves on to the description.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ui.transcript.clear();
        Type(3, 2, c.typed);
        if (!c.message) {
            EXPECT_EQ(ws.Work[3].Name, c.typed);
            EXPECT_TRUE(ui.transcript.empty());
            EXPECT_EQ(grid.Col(), 3);
            grid.BoxKey(GridKey::Esc);
            // Name C is put back so the next case starts from the same row.
            ws.Work[3].Name = "C";
            grid.ShowRow(3);
            continue;
        }
        EXPECT_EQ(ui.Messages(), std::vector<std::string>{"WORKSHEET: " + std::string(c.message)});
        EXPECT_EQ(ws.Work[3].Name, "C");
        ASSERT_TRUE(view.box.has_value());
        EXPECT_EQ(view.box->Text, c.typed);
        EXPECT_EQ(view.box->Caret, c.caret);
        grid.BoxKey(GridKey::Esc);
        EXPECT_EQ(ws.Work[3].Name, "C");
        EXPECT_EQ(view.Cell(3, 2), "C");
    }
}

TEST_F(WorksheetGridTest, NamesAlreadyHoldingSeparatorsStayUsable) {
    // A stored name is not checked again when Enter leaves it unchanged, even if it holds a
    // character that typing would refuse.
    ws.Work[3].Name = "Old@Name";
    grid.ShowRow(3);
    grid.Click(3, 2);
    grid.BoxKey(GridKey::Enter);
    EXPECT_TRUE(ui.transcript.empty());
    EXPECT_EQ(ws.Work[3].Name, "Old@Name");
    EXPECT_EQ(grid.Col(), 3);
}

TEST_F(WorksheetGridTest, RefusedEntryPinsTheCursorUntilEscDropsIt) {
    // Row 1, column 3 becomes the last accepted cell; the refused entry at 2,2 must not replace
    // it.
    grid.SelectCell(1, 3);  // the cell left before
    Type(2, 2, "B-2", GridKey::Tab);
    EXPECT_EQ(grid.ThisRow(), 1);
    EXPECT_EQ(grid.ThisCol(), 3);
    // Every move elsewhere is undone, with the message again, and the box keeps the entry.
    for (auto [row, col] : {std::pair{5, 3}, std::pair{2, 4}, std::pair{1, 2}}) {
        ui.transcript.clear();
        grid.SelectCell(row, col);
        EXPECT_EQ(view.cursor, std::make_pair(2, 2));
        ASSERT_TRUE(view.box.has_value());
        EXPECT_EQ(view.box->Text, "B-2");
        EXPECT_EQ(ui.Messages(), std::vector<std::string>{"WORKSHEET: Invalid character(s)"});
        EXPECT_EQ(ws.Work[2].Name, "B");
    }
    EXPECT_EQ(grid.ThisRow(), 1);
    grid.BoxKey(GridKey::Esc);
    EXPECT_EQ(ws.Work[2].Name, "B");
    EXPECT_EQ(view.Cell(2, 2), "B");
    EXPECT_EQ(grid.EditState(), 0);
    EXPECT_FALSE(view.box.has_value());
    // Corrected instead, the entry goes through and the cursor is free again.
    Type(2, 2, "B-2");
    grid.BoxEdited("B2");
    grid.BoxKey(GridKey::Enter);
    EXPECT_EQ(ws.Work[2].Name, "B2");
    EXPECT_EQ(grid.Col(), 3);
}

TEST_F(WorksheetGridTest, UnbalancedFormulaIsRefusedAndNotStored) {
    // The missing parenthesis is refused before anything is stored, so formula Y and its
    // calculated state stay.
    Type(3, 4, "(Y*2");
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{"WORKSHEET: Unequal parentheses"});
    EXPECT_EQ(ws.Work[3].Formula, "Y");
    EXPECT_EQ(ws.Work[3].CalcState, Calculated::ByStandardCalc);
    EXPECT_EQ(view.box->Text, "(Y*2");
}

TEST_F(WorksheetGridTest, ChangedFormulaOrNameMakesTheRecordAndItsUsersIncomplete) {
    struct Case {
        int col;
        const char* typed;  // nullptr: the cell's own text, untouched
        bool changed;
    } cases[] = {
        {4, nullptr, false},
        {4, "X*2 ", true},  // a blank typed at the end still changes the text
        {4, "X*3", true},
        {2, nullptr, false},
        {2, "A2", true},           // B still names A: it is marked under the old name
        {3, "gain stage", false},  // the description changes no result
    };
    // Records 1 and 2 are rebuilt for every case. A formula or name that differs in any character,
    // a trailing blank included, marks A and B (which uses A) as not calculated, and B's status
    // reads Incomplete in column 1. C uses neither and keeps its state. Enter on untouched text,
    // or a new description, marks nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "(unchanged)");
        AddRecord(1, "A", "X*2");
        AddRecord(2, "B", "A+Y");
        ws.Work[1].Description.clear();
        grid.ShowDocument();
        grid.Click(1, c.col);
        if (c.typed) grid.BoxEdited(c.typed);
        grid.BoxKey(GridKey::Enter);
        EXPECT_EQ(ws.Work[1].CalcState, c.changed ? Calculated::No : Calculated::ByStandardCalc);
        EXPECT_EQ(ws.Work[2].CalcState, c.changed ? Calculated::No : Calculated::ByStandardCalc);
        EXPECT_EQ(ws.Work[3].CalcState, Calculated::ByStandardCalc);
        EXPECT_EQ(ws.Work[2].Status, c.changed ? "Incomplete" : "OK");
        EXPECT_EQ(view.Cell(2, 1), ws.Work[2].Status);
        grid.BoxKey(GridKey::Esc);
    }
}

TEST_F(WorksheetGridTest, UndefinedTermsAreAddedWithoutTouchingTheUsersClipboard) {
    // Record A and its note are copied first; adding the unknown terms must leave that clipboard
    // intact, as the insert at row 6 shows.
    WorkCopy(ws, notes, 1);  // the user's copied record and its note
    // Choice 1 adds P as a Worksheet record and choice 2 adds Q to the variables library, in the
    // order the terms appear in the formula.
    ui.choices = {Chose(1), Chose(2)};
    Type(3, 4, "P+Q");
    ASSERT_EQ(ui.transcript.size(), 2u);
    EXPECT_EQ(ui.transcript[0].kind, "choice");
    EXPECT_EQ(ui.transcript[0].title, "Undefined Term: P");
    EXPECT_EQ(ui.transcript[0].text, "Add P to Worksheet|Add P to Variables Library|");
    EXPECT_EQ(ui.transcript[1].title, "Undefined Term: Q");
    EXPECT_EQ(ui.transcript[1].text, "Add Q to Worksheet|Add Q to Variables Library|");
    EXPECT_EQ(ui.yields, 1);

    EXPECT_EQ(ws.Work[3].Formula, "P+Q");
    // P goes in the first empty Worksheet row, 4, with two leading blanks, no high limit, no note
    // and status Incomplete. Q is inserted at the top of the library, pushing X down to 2, and has
    // no minimum entered.
    EXPECT_EQ(ws.Work[4].Name, "  P");
    EXPECT_EQ(ws.Work[4].Status, "Incomplete");
    EXPECT_EQ(ws.Work[4].MaxLimit, NoHighLimitValue);
    EXPECT_EQ(notes.Note(NoteTable::Work, 4), "");
    EXPECT_EQ(view.Cell(4, 2), "  P");
    EXPECT_EQ(ws.Var[1].Name, "Q");
    EXPECT_EQ(ws.Var[1].Minimum, NoLowLimitValue);
    EXPECT_EQ(ws.Var[2].Name, "X");
    EXPECT_EQ(events.Lines("inserted"),
              (std::vector<std::string>{"inserted Work 4 1", "inserted Var 1 1"}));

    grid.BoxKey(GridKey::Esc);
    grid.SelectCell(6, 2);
    grid.InsertRecord();
    // Row 6 receives the record copied before the terms were added, with its sensitivity text and
    // note.
    EXPECT_EQ(ws.Work[6].Name, "A");
    EXPECT_EQ(ws.Work[6].SensitivityText, Sensitivity);
    EXPECT_EQ(notes.Note(NoteTable::Work, 6), "note of A");
}

TEST_F(WorksheetGridTest, CancellingTheTermQuestionAsksNoMore) {
    // With no scripted choice the first question is cancelled. Q is never asked about and nothing
    // is added, but the formula is still stored.
    Type(3, 4, "P+Q");
    EXPECT_EQ(ui.transcript.size(), 1u);
    EXPECT_EQ(ui.yields, 0);
    EXPECT_EQ(ws.Work[4].Name, "");
    EXPECT_EQ(ws.Var[1].Name, "X");
    EXPECT_EQ(ws.Work[3].Formula, "P+Q");
}

TEST_F(WorksheetGridTest, KnownTermsRaiseNoQuestion) {
    Type(3, 4, "A*Y+X");
    EXPECT_TRUE(ui.transcript.empty());
}

TEST_F(WorksheetGridTest, EnterOnTheLastRowAddsABlankRowOnlyAfterAUsedOne) {
    // A record is copied so the test can show that the added row does not come from the clipboard.
    WorkCopy(ws, notes, 1);
    const int last = ws.Work.Rows();
    struct Case {
        const char* lastName;
        int rowsAfter;
        int cursorRow;
    } cases[] = {{"", last, last}, {"Z", last + 1, last + 1}};
    // Cases run in order. With the last row blank, Enter stays on it; once it holds Z, Enter adds
    // one row and moves to its name column.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastName);
        ws.Work[last].Name = c.lastName;
        ws.Work[last].Formula = *c.lastName ? "X" : "";
        grid.ShowDocument();
        grid.Click(last, 9);
        grid.BoxKey(GridKey::Enter);
        EXPECT_EQ(ws.Work.Rows(), c.rowsAfter);
        EXPECT_EQ(view.rowCount, c.rowsAfter);
        EXPECT_EQ(std::make_pair(grid.Row(), grid.Col()), std::make_pair(c.cursorRow, 2));
        // The new row is blank and has no note, whatever the user copied.
        EXPECT_EQ(ws.Work[c.cursorRow].Name, c.cursorRow == last ? c.lastName : "");
        EXPECT_EQ(notes.Note(NoteTable::Work, c.cursorRow), "");
        grid.BoxKey(GridKey::Esc);
    }
    EXPECT_EQ(ws.Work[last + 1].Name, "");
    EXPECT_EQ(ws.Clipboard.Name, std::optional<std::string>("A"));
}

TEST_F(WorksheetGridTest, F9RemovesALimitAsAChange) {
    struct Case {
        int col;
        bool inBox;
        bool wasSet;
    } cases[] = {{9, false, true}, {9, true, true}, {5, false, false}, {5, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.col);
        ws.Work.Saved = 1;
        ws.Work[1].SensitivityText = Sensitivity;
        ws.Work[1].MaxLimit = 5;
        grid.ShowRow(1);
        grid.SelectCell(1, c.col);
        if (c.inBox) grid.Click(1, c.col);
        // Saved is reset after the cell is opened as well, because opening marks the Worksheet
        // changed.
        ws.Work.Saved = 1;
        (c.inBox ? static_cast<void>(grid.BoxKey(GridKey::F9))
                 : static_cast<void>(grid.GridKeyPress(GridKey::F9)));
        // F9 closes any box and empties the limit in that column; column 9 held 5, column 5 held
        // no limit. Only a limit actually removed marks the Worksheet and marks the sensitivity
        // text obsolete. The row is reported changed either way.
        EXPECT_FALSE(grid.BoxOpen());
        EXPECT_EQ(ws.Work[1].MaxLimit, c.col == 9 ? NoHighLimitValue : 5);
        EXPECT_EQ(ws.Work[1].MinLimit, NoLowLimitValue);
        EXPECT_EQ(view.Cell(1, c.col), "");
        EXPECT_EQ(view.Colour(1, c.col), CellWhite);
        EXPECT_EQ(ws.Work.Saved, c.wasSet ? 0 : 1);
        EXPECT_EQ(ws.Work[1].SensitivityText.find("Obsolete") != std::string::npos, c.wasSet);
        EXPECT_FALSE(events.Lines("changed Work 1").empty());
    }
}

TEST_F(WorksheetGridTest, DoubleClickEmptiesOnlyALimit) {
    // Double-clicking a limit cell empties it and moves on to column 9. In the formula cell, the
    // box stays open with the formula.
    ws.Work[1].MinLimit = 1;
    grid.ShowRow(1);
    grid.Click(1, 5);
    grid.BoxDoubleClick();
    EXPECT_EQ(ws.Work[1].MinLimit, NoLowLimitValue);
    EXPECT_EQ(grid.Col(), 9);
    grid.BoxKey(GridKey::Esc);
    grid.Click(1, 4);
    grid.BoxDoubleClick();
    EXPECT_TRUE(grid.BoxOpen());
    EXPECT_EQ(grid.BoxText(), "X*2");
}

TEST_F(WorksheetGridTest, CellCopyAndPaste) {
    // Shift+Ins appends the clipboard text to the cell with the trailing line break dropped: X*2
    // plus +Y gives X*2+Y. It stores the result without leaving a box open and marks the record
    // for recalculation. Ctrl+Ins copies the cell text, or the box text when a box is open.
    view.clipboard = "+Y\r\n";
    grid.SelectCell(1, 4);
    grid.GridKeyPress(GridKey::ShiftIns);
    EXPECT_EQ(ws.Work[1].Formula, "X*2+Y");
    EXPECT_EQ(view.Cell(1, 4), "X*2+Y");
    EXPECT_FALSE(grid.BoxOpen());
    EXPECT_EQ(ws.Work[1].CalcState, Calculated::No);

    grid.SelectCell(2, 2);
    grid.GridKeyPress(GridKey::CtrlIns);
    EXPECT_EQ(view.clipboard, "B");
    grid.Click(3, 3);
    grid.BoxEdited("typed");
    grid.BoxKey(GridKey::CtrlIns);
    EXPECT_EQ(view.clipboard, "typed");

    // A paste that makes a bad name is refused like typing it.
    ui.transcript.clear();
    grid.BoxKey(GridKey::Esc);
    // Pasting -1 onto B builds B-1, which the name rules refuse; the box opens with it as if it
    // had been typed.
    view.clipboard = "-1";
    grid.SelectCell(2, 2);
    grid.GridKeyPress(GridKey::ShiftIns);
    EXPECT_EQ(ws.Work[2].Name, "B");
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{"WORKSHEET: Invalid character(s)"});
    ASSERT_TRUE(view.box.has_value());
    EXPECT_EQ(view.box->Text, "B-1");
}

TEST_F(WorksheetGridTest, EveryWayOfClosingTheBoxKeepsTheLastKeystroke) {
    struct Case {
        const char* how;
        void (*close)(WorksheetGrid&);
        int row;  // where the typed record is afterwards
    } cases[] = {
        {"scroll or focus loss", [](WorksheetGrid& g) { g.CloseEditBox(); }, 3},
        {"Insert Record", [](WorksheetGrid& g) { g.InsertRecord(); }, 4},
        {"Copy Record", [](WorksheetGrid& g) { g.CopyRecord(); }, 3},
        {"a click elsewhere", [](WorksheetGrid& g) { g.Click(5, 3); }, 3},
        {"number format", [](WorksheetGrid& g) { g.ChooseNumberFormat(NumberFormat::Digits9); }, 3},
    };
    // Two BoxEdited calls stand for successive keystrokes, and each way of closing must store the
    // later text. Insert Record pushes the typed record down to row 4, so the blank inserted at
    // row 3 is cut again to restore the rows.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        ws.Work[3].Description.clear();
        grid.ShowDocument();
        grid.Click(3, 3);
        grid.BoxEdited("supply rai");
        grid.BoxEdited("supply rail");
        c.close(grid);
        EXPECT_EQ(ws.Work[c.row].Description, "supply rail");
        EXPECT_EQ(view.Cell(c.row, 3), "supply rail");
        if (c.row == 4) {
            grid.SelectCell(3, 2);
            grid.CutRecord();
        }
    }
}

TEST_F(WorksheetGridTest, CutAndInsertMoveRecordsWithTheirNotes) {
    grid.SelectCell(1, 2);
    // Cutting row 1 moves B and C up and leaves row 3 blank, while the row count stays 20.
    // Inserting at row 3 brings A back with its note.
    grid.CutRecord();
    EXPECT_EQ(ws.Work[1].Name, "B");
    EXPECT_EQ(view.Cell(1, 2), "B");
    EXPECT_EQ(view.Cell(3, 2), "");
    EXPECT_EQ(ws.Work.Rows(), 20);
    grid.SelectCell(3, 2);
    grid.InsertRecord();
    EXPECT_EQ(ws.Work[3].Name, "A");
    EXPECT_EQ(view.Cell(3, 2), "A");
    EXPECT_EQ(notes.Note(NoteTable::Work, 3), "note of A");
    EXPECT_EQ(ws.Work.Saved, 0);
}

TEST_F(WorksheetGridTest, CutOfAReferencedRecordMarksTheRecordsUsingIt) {
    struct Row {
        int cut;
        const char* firstAfter;
        bool firstIncomplete;  // record 1 afterwards
    } rows[] = {
        {1, "B", true},   // B = A+Y loses A
        {3, "A", false},  // nobody uses C
    };
    // Cutting A leaves B, now row 1, with an unknown term and marks it; cutting C marks nobody.
    // Inserting the cut record back restores it with the calc state it was cut with.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.cut);
        for (int n = 1; n <= 3; ++n) ws.Work[n].CalcState = Calculated::ByStandardCalc;
        grid.SelectCell(r.cut, 2);
        grid.CutRecord();
        EXPECT_EQ(ws.Work[1].Name, r.firstAfter);
        EXPECT_EQ(ws.Work[1].CalcState == Calculated::No, r.firstIncomplete);
        grid.SelectCell(r.cut, 2);
        grid.InsertRecord();
        EXPECT_EQ(ws.Work[r.cut].CalcState, Calculated::ByStandardCalc) << "cut as it was";
    }
}

// A = X*2, B = A+Y and C = Y: a record inserted under a name in use takes it over in every
// formula when it comes before the record of that name, and always from a variable.
TEST_F(WorksheetGridTest, InsertUnderANameInUseMarksTheRecordsUsingIt) {
    struct Row {
        const char* name;
        int at;
        std::vector<std::string> incomplete;  // of A, B and C
    } rows[] = {
        {"A", 1, {"B"}},       // B's A is now the new record
        {" A", 1, {"B"}},      // the blanks typed before a name do not count
        {"A", 2, {}},          // the old A comes first and stays B's A
        {"Y", 4, {"B", "C"}},  // a record comes before the variable Y
        {"D", 1, {}},          // a new name takes nothing over
    };
    // Each case puts a record named r.name with formula 2 on the clipboard, inserts it at r.at and
    // lists the other records marked not calculated, then cuts it again. Y at row 4 comes after
    // all three records but still takes Y over from the variable, so both B and C are marked.
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.name) + " at " + std::to_string(r.at));
        for (int n = 1; n <= 3; ++n) ws.Work[n].CalcState = Calculated::ByStandardCalc;
        ws.Clipboard = RecordClipboard{};
        ws.Clipboard.Name = r.name;
        ws.Clipboard.Formula = "2";
        ws.Clipboard.CalcState = Calculated::ByStandardCalc;
        grid.SelectCell(r.at, 2);
        grid.InsertRecord();
        ASSERT_EQ(ws.Work[r.at].Name, r.name);
        EXPECT_EQ(ws.Work[r.at].CalcState, Calculated::ByStandardCalc) << "inserted as copied";
        std::vector<std::string> incomplete;
        for (int n = 1; n <= ws.Work.Count(); ++n)
            if (n != r.at && ws.Work[n].CalcState == Calculated::No)
                incomplete.push_back(ws.Work[n].Name);
        EXPECT_EQ(incomplete, r.incomplete);
        grid.SelectCell(r.at, 2);
        grid.CutRecord();
    }
}

TEST_F(WorksheetGridTest, LongTextGrowsItsRowByHeaderSteps) {
    struct Case {
        int col;
        size_t chars;
        int width;
    } cases[] = {{4, 300, 3645}, {3, 300, 1830}, {4, 10, 3645}, {2, 80, 915}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chars);
        ws.Work[3].Description.clear();
        ws.Work[3].Formula.clear();
        grid.ShowDocument();
        Type(3, c.col, std::string(c.chars, 'w'), GridKey::Esc);
        // Rows grow in steps of 240 twips to fit chars x 23000 / width. For 300 characters,
        // formula width 3645 needs 1893 and gives 1920, and description width 1830 needs 3771 and
        // gives 3840. 10 characters need only 63 and get one step of 240. 80 characters in name
        // width 915 need 2011 and give 2160.
        const double need = static_cast<double>(c.chars) * 23000 / c.width;
        const int h = grid.RowHeight(3);
        EXPECT_GE(h, need);
        EXPECT_LT(h, std::max(need, 240.0) + 240);
        EXPECT_EQ(h % 240, 0);
        EXPECT_EQ(view.heights[3], h);
    }
}

TEST_F(WorksheetGridTest, NarrowColumnGrowsTheBoxWhileTyping) {
    grid.Click(1, 2);
    grid.BoxEdited("1234567");  // 7 x 120 twips fit in 915
    EXPECT_EQ(view.box->Height, 240);
    // Eight characters need 960 twips, more than the 915 width, so the box grows to two lines of
    // 240.
    grid.BoxEdited("12345678");
    EXPECT_EQ(view.box->Height, 480);
}

TEST_F(WorksheetGridTest, NumberFormatMenu) {
    struct Case {
        double precision;
        NumberFormat checked;
    } start[] = {{0, NumberFormat::Digits5},
                 {0.0001, NumberFormat::Digits3},
                 {1, NumberFormat::Digits9},
                 {0.5, NumberFormat::Digits5}};
    // Precision 0 and 0.5 both check Digits5, 0.0001 checks Digits3 and 1 checks Digits9. Reading
    // the check leaves the precision as it was.
    for (const auto& c : start) {
        ws.DisplayPrecision = c.precision;
        EXPECT_EQ(grid.CheckedNumberFormat(), c.checked) << c.precision;
        EXPECT_EQ(ws.DisplayPrecision, c.precision);  // looking does not change it
    }
    // Column 8 of row 2 shows Maximum. 12.34567 rounds to 12.346 under Digits3 and shows in full
    // under the other two formats.
    ws.Work[2].Maximum = 12.34567;
    struct Shown {
        NumberFormat format;
        const char* text;
    } shown[] = {{NumberFormat::Digits3, "12.346"},
                 {NumberFormat::Digits9, "12.34567"},
                 {NumberFormat::Digits5, "12.34567"}};
    for (const auto& s : shown) {
        grid.ChooseNumberFormat(s.format);
        EXPECT_EQ(grid.CheckedNumberFormat(), s.format);
        EXPECT_EQ(view.Cell(2, 8), s.text);
    }
}

TEST_F(WorksheetGridTest, RowChangeRefreshesTheViewsThatFollowTheRecord) {
    ws.Prefs.ShowNotes = 1;
    ws.Prefs.ShowResults = 1;
    // Moving onto a new row recaptions the Worksheet, Results and Notes windows in that order and
    // reports the row changed. A move within the same row recaptions nothing.
    grid.SelectCell(2, 3);
    EXPECT_EQ(events.Lines("caption"),
              (std::vector<std::string>{"caption Worksheet: Analysis Summary for B",
                                        "caption Results: Results for Analysis B",
                                        "caption Notes: NOTES for B"}));
    EXPECT_FALSE(events.Lines("changed Work 2").empty());
    events.lines.clear();
    grid.SelectCell(2, 4);
    EXPECT_TRUE(events.Lines("caption").empty());
    // Row 7 is blank, so the Notes caption drops the name; once the cursor reaches it, Count
    // reports 7.
    grid.SelectCell(7, 4);
    EXPECT_EQ(events.Lines("caption").back(), "caption Notes: NOTES");
    EXPECT_EQ(ws.Work.Count(), 7);
}

}  // namespace
}  // namespace tolvane
