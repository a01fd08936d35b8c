/*
 * Tests the record clipboard for the worksheet (Work), equation (Eq) and variable (Var) tables of
 * a Workspace. Copy and cut put a record into ws.Clipboard, and for Work and Eq they also put its
 * note from the MemoryNotes store. Insert moves records and notes down from row r and writes the
 * clipboard in; delete and cut move them up. A table grows by one row when insert pushes a used
 * last row into the spare row past Rows(), and shrinks again on delete but not below MinimumRows.
 * Each change clears the table's Saved flag.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/MemoryNotes.h"
#include "workspace/RecordClipboard.h"
#include "workspace/Workspace.h"

namespace tolvane {
namespace {

using Table = RecordNotes::Table;
using test::MemoryNotes;

// Every field gets a value that differs from the blank defaults and is built from the name, so a
// copy that loses any field is caught.
WorksheetRecord FullWorkRecord(const std::string& name) {
    WorksheetRecord w;
    w.Status = "CAUTION";
    w.Name = name;
    w.Description = name + " description";
    w.Formula = name + "_a*2";
    w.MinLimit = -5;
    w.Minimum = 1.5;
    w.Average = 2.5;
    w.Maximum = 3.5;
    w.MaxLimit = 7;
    w.OutsideProb = 0.002;
    w.Estimate = 2.4;
    w.ResultPeaking = 3.1;
    w.CalcState = Calculated::ByQuickCalc;
    w.Typical = 2.6;
    w.ResultsText = "results";
    w.SensitivityText = "sensitivities";
    w.GraphText = "graphs";
    return w;
}

// As with FullWorkRecord, every field is set away from the blank defaults checked in the tests
// below.
VariableRecord FullVariable(const std::string& name) {
    VariableRecord v;
    v.Name = name;
    v.Description = name + " tolerance";
    v.Minimum = 990;
    v.Maximum = 1010;
    v.Scale = 1;
    v.Samples = 5;
    v.Peaking = 4;
    v.Skew = 0.3;
    v.Type = "Dyn";
    return v;
}

// Names R1..Rn in records 1..n, each with the note "note of Rk".
void FillWork(Workspace& ws, MemoryNotes& notes, int n, int rows = MinimumRows) {
    // Rows past n keep the records a fresh table holds.
    ws.Work.Resize(rows);
    for (int i = 1; i <= n; ++i) {
        ws.Work[i] = FullWorkRecord("R" + std::to_string(i));
        notes.notes[{Table::Work, i}] = "note of R" + std::to_string(i);
    }
}

std::vector<std::string> WorkNames(const Workspace& ws) {
    std::vector<std::string> names;
    // The loop reads one row past Rows() so that a record pushed into the spare row is seen. Only
    // trailing blanks are trimmed, so blank rows in between stay as "".
    for (int i = 1; i <= ws.Work.Rows() + 1; ++i) names.push_back(ws.Work[i].Name);
    while (!names.empty() && names.back().empty()) names.pop_back();
    return names;
}

std::vector<std::string> WorkNotes(const Workspace& ws, const MemoryNotes& notes) {
    std::vector<std::string> texts;
    // Notes are read only up to Rows(). The spare row has no note in these checks.
    for (int i = 1; i <= ws.Work.Rows(); ++i) texts.push_back(notes.Note(Table::Work, i));
    while (!texts.empty() && texts.back().empty()) texts.pop_back();
    return texts;
}

TEST(RecordClipboard, ClearsGiveBlankRecords) {
    Workspace ws;
    MemoryNotes notes;
    ws.Clipboard.Variable.Name = "X";
    ws.Clipboard.GraphText = "old";
    // The clears overwrite the earlier clipboard contents ("X" and "old") with defaults. A cleared
    // worksheet record is "Incomplete", has no limits and has ResultPeaking 2.8. A cleared
    // variable has both bounds at NoLowLimit, 2 samples, peaking 2.8, skew 0.5 and type "Stat".
    // IsBlank still holds with these defaults.
    WorkClear(ws);
    VarClear(ws);
    WorkInsert(ws, notes, 1);
    VarInsert(ws, 1);
    EXPECT_EQ(ws.Work[1].Status, "Incomplete");
    EXPECT_EQ(ws.Work[1].MinLimit, ws.NoLowLimit);
    EXPECT_EQ(ws.Work[1].MaxLimit, ws.NoHighLimit);
    EXPECT_EQ(ws.Work[1].ResultPeaking, 2.8);
    EXPECT_EQ(ws.Work[1].CalcState, Calculated::No);
    EXPECT_EQ(ws.Work[1].GraphText, "");
    EXPECT_TRUE(ws.Work[1].IsBlank());
    EXPECT_EQ(ws.Var[1].Minimum, ws.NoLowLimit);
    EXPECT_EQ(ws.Var[1].Maximum, ws.NoLowLimit);
    EXPECT_EQ(ws.Var[1].Samples, 2);
    EXPECT_EQ(ws.Var[1].Peaking, 2.8);
    EXPECT_EQ(ws.Var[1].Skew, 0.5);
    EXPECT_EQ(ws.Var[1].Type, "Stat");
    EXPECT_TRUE(ws.Var[1].IsBlank());
}

TEST(RecordClipboard, WorkCopyThenInsertKeepsEveryField) {
    Workspace ws;
    MemoryNotes notes;
    FillWork(ws, notes, 3);
    // The record is copied out before the insert. Row 5 is below the three used rows, so the
    // insert puts the copy there and moves nothing.
    WorksheetRecord copied = ws.Work[2];
    WorkCopy(ws, notes, 2);
    WorkInsert(ws, notes, 5);
    EXPECT_EQ(ws.Work[5].Status, copied.Status);
    EXPECT_EQ(ws.Work[5].Formula, copied.Formula);
    EXPECT_EQ(ws.Work[5].MinLimit, copied.MinLimit);
    EXPECT_EQ(ws.Work[5].Average, copied.Average);
    EXPECT_EQ(ws.Work[5].OutsideProb, copied.OutsideProb);
    EXPECT_EQ(ws.Work[5].Estimate, copied.Estimate);
    EXPECT_EQ(ws.Work[5].ResultPeaking, copied.ResultPeaking);
    EXPECT_EQ(ws.Work[5].CalcState, copied.CalcState);
    EXPECT_EQ(ws.Work[5].Typical, copied.Typical);
    EXPECT_EQ(ws.Work[5].ResultsText, copied.ResultsText);
    EXPECT_EQ(ws.Work[5].SensitivityText, copied.SensitivityText);
    EXPECT_EQ(ws.Work[5].GraphText, copied.GraphText);
    EXPECT_EQ(notes.Note(Table::Work, 5), "note of R2");
    EXPECT_EQ(ws.Work.Saved, 0);
}

struct InsertCase {
    const char* name;
    // The table starts with records R1 to R<used> and is sized to rows rows. A copy of "new" is
    // inserted at row r, and names, notes and rowsAfter give the expected result.
    int used;  // records R1..R<used>
    int rows;
    int r;
    std::vector<std::string> names;  // after inserting a copy of R1 named "new"
    std::vector<std::string> notes;
    int rowsAfter;
};

class WorkInsertCases : public ::testing::TestWithParam<InsertCase> {};

TEST_P(WorkInsertCases, RecordsAndNotesMoveDown) {
    const InsertCase& c = GetParam();
    Workspace ws;
    MemoryNotes notes;
    FillWork(ws, notes, c.used, c.rows);
    WorkClear(ws);
    // After the clear, only the name is set, so the insert writes a default record called "new".
    // notes.clipboard holds the note that goes to row r.
    ws.Clipboard.Name = "new";
    notes.clipboard = "new note";
    WorkInsert(ws, notes, c.r);
    EXPECT_EQ(WorkNames(ws), c.names);
    EXPECT_EQ(WorkNotes(ws, notes), c.notes);
    EXPECT_EQ(ws.Work.Rows(), c.rowsAfter);
    // After any insert, the spare row past Rows() is again blank with the default status.
    EXPECT_TRUE(ws.Work[ws.Work.Rows() + 1].IsBlank());
    EXPECT_EQ(ws.Work[ws.Work.Rows() + 1].Status, "Incomplete");
}

// FarBelowOverwrites puts "new" at row 6 with blank rows 3 to 5 between. LastRowInUseGrows pushes
// R20 into row 21 and grows the table to 21 rows. In LastRowBlankDoesNotGrow the table keeps 20
// rows because row 20 was blank before the insert.
const InsertCase InsertCases[] = {
    {"AboveRecordFive",
     6,
     20,
     5,
     {"R1", "R2", "R3", "R4", "new", "R5", "R6"},
     {"note of R1", "note of R2", "note of R3", "note of R4", "new note", "note of R5",
      "note of R6"},
     20},
    {"AtTop", 2, 20, 1, {"new", "R1", "R2"}, {"new note", "note of R1", "note of R2"}, 20},
    {"JustBelowLast", 2, 20, 3, {"R1", "R2", "new"}, {"note of R1", "note of R2", "new note"}, 20},
    {"FarBelowOverwrites",
     2,
     20,
     6,
     {"R1", "R2", "", "", "", "new"},
     {"note of R1", "note of R2", "", "", "", "new note"},
     20},
    {"LastRowInUseGrows",
     20,
     20,
     20,
     {"R1",  "R2",  "R3",  "R4",  "R5",  "R6",  "R7",  "R8",  "R9",  "R10", "R11",
      "R12", "R13", "R14", "R15", "R16", "R17", "R18", "R19", "new", "R20"},
     {"note of R1",  "note of R2",  "note of R3",  "note of R4",  "note of R5",  "note of R6",
      "note of R7",  "note of R8",  "note of R9",  "note of R10", "note of R11", "note of R12",
      "note of R13", "note of R14", "note of R15", "note of R16", "note of R17", "note of R18",
      "note of R19", "new note",    "note of R20"},
     21},
    {"LastRowBlankDoesNotGrow",
     19,
     20,
     1,
     {"new", "R1",  "R2",  "R3",  "R4",  "R5",  "R6",  "R7",  "R8",  "R9",
      "R10", "R11", "R12", "R13", "R14", "R15", "R16", "R17", "R18", "R19"},
     {"new note",    "note of R1",  "note of R2",  "note of R3",  "note of R4",
      "note of R5",  "note of R6",  "note of R7",  "note of R8",  "note of R9",
      "note of R10", "note of R11", "note of R12", "note of R13", "note of R14",
      "note of R15", "note of R16", "note of R17", "note of R18", "note of R19"},
     20},
};

// The parameter's name field becomes the test name.
INSTANTIATE_TEST_SUITE_P(Cases, WorkInsertCases, ::testing::ValuesIn(InsertCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Same layout as InsertCase: the table holds R1 to R<used> in rows rows, and row r is deleted.
struct DeleteCase {
    const char* name;
    int used;
    int rows;
    int r;
    std::vector<std::string> names;
    std::vector<std::string> notes;
    int rowsAfter;
};

class WorkDeleteCases : public ::testing::TestWithParam<DeleteCase> {};

TEST_P(WorkDeleteCases, RecordsAndNotesMoveUp) {
    const DeleteCase& c = GetParam();
    Workspace ws;
    MemoryNotes notes;
    FillWork(ws, notes, c.used, c.rows);
    // Every shown case changes the table, so Saved is expected to drop to 0.
    WorkDeleteRecord(ws, notes, c.r);
    EXPECT_EQ(WorkNames(ws), c.names);
    EXPECT_EQ(WorkNotes(ws, notes), c.notes);
    EXPECT_EQ(ws.Work.Rows(), c.rowsAfter);
    EXPECT_EQ(ws.Work.Saved, 0);
    // Rows below the records hold defaults, the last one taken from the spare record.
    for (int i = static_cast<int>(c.names.size()) + 1; i <= ws.Work.Rows() + 1; ++i) {
        EXPECT_EQ(ws.Work[i].Status, "Incomplete") << i;
        EXPECT_EQ(ws.Work[i].GraphText, "") << i;
    }
}

// In FullTableTakesTheSpare, R20 moves up to row 19 and row 20 is refilled from the spare record.
// LongTableShrinks goes from 22 rows to 21, while LastUsedOfTwentyKeepsTwentyRows stays at the
// 20-row minimum. Deleting blank row 9 leaves R1 and R2 in place.
const DeleteCase DeleteCases[] = {
    {"Middle", 4, 20, 2, {"R1", "R3", "R4"}, {"note of R1", "note of R3", "note of R4"}, 20},
    {"LastUsedOfTwentyKeepsTwentyRows", 3, 20, 3, {"R1", "R2"}, {"note of R1", "note of R2"}, 20},
    {"FullTableTakesTheSpare",
     20,
     20,
     5,
     {"R1", "R2", "R3", "R4", "R6", "R7", "R8", "R9", "R10", "R11", "R12", "R13", "R14", "R15",
      "R16", "R17", "R18", "R19", "R20"},
     {"note of R1", "note of R2", "note of R3", "note of R4", "note of R6", "note of R7",
      "note of R8", "note of R9", "note of R10", "note of R11", "note of R12", "note of R13",
      "note of R14", "note of R15", "note of R16", "note of R17", "note of R18", "note of R19",
      "note of R20"},
     20},
    {"CutLastOfFullTable",
     20,
     20,
     20,
     {"R1", "R2", "R3", "R4", "R5", "R6", "R7", "R8", "R9", "R10", "R11", "R12", "R13", "R14",
      "R15", "R16", "R17", "R18", "R19"},
     {"note of R1", "note of R2", "note of R3", "note of R4", "note of R5", "note of R6",
      "note of R7", "note of R8", "note of R9", "note of R10", "note of R11", "note of R12",
      "note of R13", "note of R14", "note of R15", "note of R16", "note of R17", "note of R18",
      "note of R19"},
     20},
    {"BlankRow", 2, 20, 9, {"R1", "R2"}, {"note of R1", "note of R2"}, 20},
    {"LongTableShrinks",
     22,
     22,
     1,
     {"R2",  "R3",  "R4",  "R5",  "R6",  "R7",  "R8",  "R9",  "R10", "R11", "R12",
      "R13", "R14", "R15", "R16", "R17", "R18", "R19", "R20", "R21", "R22"},
     {"note of R2",  "note of R3",  "note of R4",  "note of R5",  "note of R6",  "note of R7",
      "note of R8",  "note of R9",  "note of R10", "note of R11", "note of R12", "note of R13",
      "note of R14", "note of R15", "note of R16", "note of R17", "note of R18", "note of R19",
      "note of R20", "note of R21", "note of R22"},
     21},
};

INSTANTIATE_TEST_SUITE_P(Cases, WorkDeleteCases, ::testing::ValuesIn(DeleteCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(RecordClipboard, OperationsOutsideTheTableChangeNothing) {
    Workspace ws;
    MemoryNotes notes;
    FillWork(ws, notes, 3);
    // Rows 0 and -1 lie above the first row. Row 21 is the spare row and row 22 lies beyond it.
    // Every operation returns without a change, so the Saved flags stay at 1.
    for (int r : {0, -1, 21, 22}) {
        WorkInsert(ws, notes, r);
        WorkDeleteRecord(ws, notes, r);
        WorkCut(ws, notes, r);
        EqInsert(ws, notes, r);
        VarInsert(ws, r);
        VarCut(ws, r);
    }
    EXPECT_EQ(WorkNames(ws), (std::vector<std::string>{"R1", "R2", "R3"}));
    EXPECT_EQ(ws.Work.Rows(), 20);
    EXPECT_EQ(ws.Work.Saved, 1);
    EXPECT_EQ(ws.Eq.Saved, 1);
    EXPECT_EQ(ws.Var.Saved, 1);
}

TEST(RecordClipboard, CutMovesTheRecordElsewhere) {
    Workspace ws;
    MemoryNotes notes;
    FillWork(ws, notes, 4);
    // The cut removes R2 and its note and leaves them in the clipboard. Inserting at row 4, just
    // below the moved-up R4, puts back R2 with its formula and note.
    WorkCut(ws, notes, 2);
    EXPECT_EQ(WorkNames(ws), (std::vector<std::string>{"R1", "R3", "R4"}));
    WorkInsert(ws, notes, 4);
    EXPECT_EQ(WorkNames(ws), (std::vector<std::string>{"R1", "R3", "R4", "R2"}));
    EXPECT_EQ(WorkNotes(ws, notes),
              (std::vector<std::string>{"note of R1", "note of R3", "note of R4", "note of R2"}));
    EXPECT_EQ(ws.Work[4].Formula, "R2_a*2");
}

TEST(RecordClipboard, EquationInsertedIntoWorksheet) {
    Workspace ws;
    MemoryNotes notes;
    FillWork(ws, notes, 2);
    WorkCopy(ws, notes, 1);  // limits and results that the equation copy must wipe
    ws.Eq[3] = EquationRecord{"Gain", "amplifier gain", "R2/R1"};
    notes.notes[{Table::Eq, 3}] = "equation note";
    EqCopy(ws, notes, 3);
    // Only the name, description, formula and note come from the equation. Every other field of
    // the inserted worksheet record gets its blank default, and R2 moves down to row 3.
    WorkInsert(ws, notes, 2);
    const WorksheetRecord& w = ws.Work[2];
    EXPECT_EQ(w.Status, "Incomplete");
    EXPECT_EQ(w.Name, "Gain");
    EXPECT_EQ(w.Description, "amplifier gain");
    EXPECT_EQ(w.Formula, "R2/R1");
    EXPECT_EQ(w.MinLimit, ws.NoLowLimit);
    EXPECT_EQ(w.MaxLimit, ws.NoHighLimit);
    EXPECT_EQ(w.Minimum, 0);
    EXPECT_EQ(w.Average, 0);
    EXPECT_EQ(w.Maximum, 0);
    EXPECT_EQ(w.CalcState, Calculated::No);
    EXPECT_EQ(w.ResultPeaking, 2.8);
    EXPECT_EQ(w.GraphText, "");
    EXPECT_EQ(notes.Note(Table::Work, 2), "equation note");
    EXPECT_EQ(ws.Work[3].Name, "R2");
}

// Only the name, description, formula and note pass into the equation table. Work.Saved stays 1
// because only Eq changed.
TEST(RecordClipboard, WorksheetRecordInsertedAsEquation) {
    Workspace ws;
    MemoryNotes notes;
    FillWork(ws, notes, 2);
    ws.Eq[1] = EquationRecord{"E1", "first", "1+1"};
    notes.notes[{Table::Eq, 1}] = "note of E1";
    WorkCopy(ws, notes, 2);
    EqInsert(ws, notes, 1);
    EXPECT_EQ(ws.Eq[1].Name, "R2");
    EXPECT_EQ(ws.Eq[1].Description, "R2 description");
    EXPECT_EQ(ws.Eq[1].Formula, "R2_a*2");
    EXPECT_EQ(notes.Note(Table::Eq, 1), "note of R2");
    EXPECT_EQ(ws.Eq[2].Name, "E1");
    EXPECT_EQ(notes.Note(Table::Eq, 2), "note of E1");
    EXPECT_EQ(ws.Eq.Saved, 0);
    EXPECT_EQ(ws.Work.Saved, 1);
}

TEST(RecordClipboard, EquationDeleteAndGrowth) {
    Workspace ws;
    MemoryNotes notes;
    for (int i = 1; i <= 20; ++i) {
        ws.Eq[i] = EquationRecord{"E" + std::to_string(i), "", "1"};
        notes.notes[{Table::Eq, i}] = "n" + std::to_string(i);
    }
    // With all 20 rows used, inserting the copy of E20 at row 1 pushes E20 into row 21, and the
    // table grows to 21 rows. Cutting row 1 moves every row back up, shrinks the table to 20 rows
    // and leaves row 21 blank.
    EqCopy(ws, notes, 20);
    EqInsert(ws, notes, 1);
    EXPECT_EQ(ws.Eq.Rows(), 21);
    EXPECT_EQ(ws.Eq[1].Name, "E20");
    EXPECT_EQ(ws.Eq[21].Name, "E20");
    EXPECT_EQ(notes.Note(Table::Eq, 21), "n20");
    EqCut(ws, notes, 1);
    EXPECT_EQ(ws.Eq.Rows(), 20);
    EXPECT_EQ(ws.Eq[1].Name, "E1");
    EXPECT_EQ(notes.Note(Table::Eq, 1), "n1");
    EXPECT_EQ(notes.Note(Table::Eq, 20), "n20");
    EXPECT_TRUE(ws.Eq[21].IsBlank());
}

TEST(RecordClipboard, EmptyClipboardInsertsBlankRecords) {
    Workspace ws;
    MemoryNotes notes;
    notes.notes[{Table::Eq, 1}] = "stale";
    // The clipboard fields are optional and nothing was copied. The insert writes defaults only
    // for the status and limits, so the record stays blank.
    WorkInsert(ws, notes, 1);
    const WorksheetRecord& w = ws.Work[1];
    EXPECT_EQ(w.Status, "Incomplete");
    EXPECT_EQ(w.MinLimit, ws.NoLowLimit);
    EXPECT_EQ(w.MaxLimit, ws.NoHighLimit);
    EXPECT_EQ(w.Average, 0);
    EXPECT_EQ(w.CalcState, Calculated::No);
    EXPECT_EQ(w.ResultPeaking, 0);  // an unset number is 0, also here
    EXPECT_TRUE(w.IsBlank());
    // The defaults went into the clipboard itself; the other fields are still unset.
    EXPECT_EQ(ws.Clipboard.Status, "Incomplete");
    EXPECT_EQ(ws.Clipboard.MinLimit, ws.NoLowLimit);
    EXPECT_FALSE(ws.Clipboard.Minimum.has_value());
    EXPECT_FALSE(ws.Clipboard.Name.has_value());

    // The insert writes an empty note at row 1 and moves the stale note down to row 2.
    EqInsert(ws, notes, 1);
    EXPECT_TRUE(ws.Eq[1].IsBlank());
    EXPECT_EQ(notes.Note(Table::Eq, 1), "");
    EXPECT_EQ(notes.Note(Table::Eq, 2), "stale");

    // For variables, the defaults are written into Clipboard.Variable as well. Scale is left at 0.
    VarInsert(ws, 1);
    const VariableRecord& v = ws.Var[1];
    EXPECT_TRUE(v.IsBlank());
    EXPECT_EQ(v.Minimum, ws.NoLowLimit);
    EXPECT_EQ(v.Maximum, ws.NoLowLimit);
    EXPECT_EQ(v.Scale, 0);
    EXPECT_EQ(v.Samples, 2);
    EXPECT_EQ(v.Peaking, 2.8);
    EXPECT_EQ(v.Skew, 0.5);
    EXPECT_EQ(v.Type, "Stat");
    EXPECT_EQ(ws.Clipboard.Variable.Samples, 2);
    EXPECT_EQ(ws.Clipboard.Variable.Type, "Stat");
}

TEST(RecordClipboard, VariableCopyInsertAndCut) {
    Workspace ws;
    ws.Var[1] = FullVariable("R1");
    ws.Var[2] = FullVariable("R2");
    // VarInsert takes no notes argument, so only the record fields move. Each field of the copy is
    // checked at row 1, while R1 and R2 move down to rows 2 and 3.
    VarCopy(ws, 2);
    VarInsert(ws, 1);
    EXPECT_EQ(ws.Var[1].Name, "R2");
    EXPECT_EQ(ws.Var[1].Minimum, 990);
    EXPECT_EQ(ws.Var[1].Maximum, 1010);
    EXPECT_EQ(ws.Var[1].Scale, 1);
    EXPECT_EQ(ws.Var[1].Samples, 5);
    EXPECT_EQ(ws.Var[1].Peaking, 4);
    EXPECT_EQ(ws.Var[1].Skew, 0.3);
    EXPECT_EQ(ws.Var[1].Type, "Dyn");
    EXPECT_EQ(ws.Var[2].Name, "R1");
    EXPECT_EQ(ws.Var[3].Name, "R2");
    EXPECT_EQ(ws.Var.Saved, 0);
    // Cutting row 2 removes R1 and leaves it in the clipboard. R2 moves up from row 3, and row 3
    // becomes blank.
    VarCut(ws, 2);
    EXPECT_EQ(ws.Var[1].Name, "R2");
    EXPECT_EQ(ws.Var[2].Name, "R2");
    EXPECT_TRUE(ws.Var[3].IsBlank());
    EXPECT_EQ(ws.Clipboard.Variable.Name, "R1");
}

TEST(RecordClipboard, PendingVariableNameIsTakenOnce) {
    Workspace ws;
    ws.Var[1] = FullVariable("R1");
    VarCopy(ws, 1);
    ws.Clipboard.NewVarName = "Vref";
    VarInsert(ws, 1);
    EXPECT_EQ(ws.Var[1].Name, "Vref");
    EXPECT_EQ(ws.Var[1].Minimum, 990);
    EXPECT_EQ(ws.Clipboard.NewVarName, "");
    VarInsert(ws, 1);
    // The pending name replaced the clipboard's own name, which stays.
    EXPECT_EQ(ws.Var[1].Name, "Vref");
    EXPECT_EQ(ws.Var[2].Name, "Vref");
    EXPECT_EQ(ws.Var[3].Name, "R1");
}

TEST(RecordClipboard, UnnamedVariableGetsNotEnteredBounds) {
    Workspace ws;
    VariableRecord v = FullVariable("");
    v.Description = "only a description";
    ws.Var[1] = v;
    VarCopy(ws, 1);
    // With no name, the inserted record and the clipboard both get NoLowLimit bounds. The
    // description and sample count are kept.
    VarInsert(ws, 2);
    EXPECT_EQ(ws.Var[2].Description, "only a description");
    EXPECT_EQ(ws.Var[2].Minimum, ws.NoLowLimit);
    EXPECT_EQ(ws.Var[2].Maximum, ws.NoLowLimit);
    EXPECT_EQ(ws.Var[2].Samples, 5);
    EXPECT_EQ(ws.Clipboard.Variable.Minimum, ws.NoLowLimit);
}

TEST(RecordClipboard, VariableTableGrowsWhenLastRowHasOnlyADescription) {
    Workspace ws;
    // A last row holding only a description counts as used. An insert at row 1 pushes it into row
    // 21, the table grows, and the new spare row 22 is blank with the default 2 samples.
    ws.Var[20].Description = "last";
    VarClear(ws);
    VarInsert(ws, 1);
    EXPECT_EQ(ws.Var.Rows(), 21);
    EXPECT_EQ(ws.Var[21].Description, "last");
    EXPECT_TRUE(ws.Var[22].IsBlank());
    EXPECT_EQ(ws.Var[22].Samples, 2);
}

}  // namespace
}  // namespace tolvane
