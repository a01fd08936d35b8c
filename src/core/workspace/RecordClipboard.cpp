/*
 * Copy, Cut, Insert and Delete for the Worksheet, Equations and Variables tables, all going
 * through the single clipboard in the Workspace. DeleteRecord and MakeRoom are written once for
 * any table and take a move callback. For the Worksheet and Equations tables that callback also
 * moves the record's note. Insert first makes room at r and then fills record r from the
 * clipboard, giving a default to any field that was never set.
 */
#include "workspace/RecordClipboard.h"

#include "workspace/Workspace.h"

namespace tolvane {
namespace {

using Table = RecordNotes::Table;

template <class Record>
bool IsRow(const RecordTable<Record>& table, int r) {
    // Rows are numbered from 1.
    return r >= 1 && r <= table.Rows();
}

// Records r to Rows move up one; the spare record, which holds defaults, moves into the last
// row. The table then loses a row, down to its minimum.
template <class Record, class Move>
void DeleteRecord(RecordTable<Record>& table, int r, Move move) {
    if (!IsRow(table, r)) return;
    // The loop runs one step past the last row so that the spare record is moved in. With 5 rows
    // and r 2, records 3, 4, 5 and 6 move into 2, 3, 4 and 5.
    for (int i = r; i <= table.Rows(); ++i) move(i + 1, i);
    table.ShrinkAfterRemove();
    table.Saved = 0;
}

// Grows the table when its last row is in use, then moves records r to the record count down
// by one. Returns false when r is no row of the table.
template <class Record, class Move>
bool MakeRoom(RecordTable<Record>& table, int r, Move move) {
    if (!IsRow(table, r)) return false;
    table.GrowIfLastRowUsed();
    int count = table.MaxCalc();
    // Records are moved from the bottom up, so each one is copied before the record above it is
    // written over it. With count 4 and r 2: 4 goes to 5, 3 to 4 and 2 to 3, and record r stays as
    // it was until the caller overwrites it. When r is past count, the loop does not run.
    for (int i = count + 1; i >= r + 1; --i) move(i - 1, i);
    return true;
}

}  // namespace

void WorkClear(Workspace& ws) {
    RecordClipboard& c = ws.Clipboard;
    // Every field gets a value here, so after a clear no Insert default applies.
    c.Status = "Incomplete";
    c.Name = c.Description = c.Formula = "";
    c.MinLimit = ws.NoLowLimit;
    c.Minimum = c.Average = c.Maximum = 0;
    c.MaxLimit = ws.NoHighLimit;
    c.OutsideProb = c.Estimate = 0;
    c.ResultPeaking = 2.8;
    c.CalcState = Calculated::No;
    c.Typical = 0;
    c.ResultsText = c.SensitivityText = c.GraphText = "";
}

void VarClear(Workspace& ws) {
    RecordClipboard::VariablePart& v = ws.Clipboard.Variable;
    v.Name = v.Description = "";
    v.Minimum = v.Maximum = ws.NoLowLimit;
    v.Scale = 0;
    v.Samples = 2;
    v.Peaking = 2.8;
    v.Skew = 0.5;
    v.Type = "Stat";
}

void MoveWorkRecord(Workspace& ws, RecordNotes& notes, int from, int to) {
    ws.Work[to] = ws.Work[from];
    notes.Move(Table::Work, from, to);
}

void MoveEqRecord(Workspace& ws, RecordNotes& notes, int from, int to) {
    ws.Eq[to] = ws.Eq[from];
    notes.Move(Table::Eq, from, to);
}

void MoveVarRecord(Workspace& ws, int from, int to) {
    ws.Var[to] = ws.Var[from];
}

void WorkCopy(Workspace& ws, RecordNotes& notes, int r) {
    if (!IsRow(ws.Work, r)) return;
    const WorksheetRecord& w = ws.Work[r];
    RecordClipboard& c = ws.Clipboard;
    c.Status = w.Status;
    c.Name = w.Name;
    c.Description = w.Description;
    c.Formula = w.Formula;
    c.MinLimit = w.MinLimit;
    c.Minimum = w.Minimum;
    c.Average = w.Average;
    c.Maximum = w.Maximum;
    c.MaxLimit = w.MaxLimit;
    c.OutsideProb = w.OutsideProb;
    c.Estimate = w.Estimate;
    c.ResultPeaking = w.ResultPeaking;
    c.CalcState = w.CalcState;
    c.Typical = w.Typical;
    c.ResultsText = w.ResultsText;
    c.SensitivityText = w.SensitivityText;
    c.GraphText = w.GraphText;
    notes.CopyToClipboard(Table::Work, r);
}

void EqCopy(Workspace& ws, RecordNotes& notes, int r) {
    if (!IsRow(ws.Eq, r)) return;
    // The worksheet part is cleared first, so that numbers and result texts from an earlier
    // Worksheet copy do not travel with the equation when it is inserted into the Worksheet.
    WorkClear(ws);
    const EquationRecord& e = ws.Eq[r];
    RecordClipboard& c = ws.Clipboard;
    c.Status = "Incomplete";
    c.Name = e.Name;
    c.Description = e.Description;
    c.Formula = e.Formula;
    notes.CopyToClipboard(Table::Eq, r);
}

void VarCopy(Workspace& ws, int r) {
    if (!IsRow(ws.Var, r)) return;
    const VariableRecord& v = ws.Var[r];
    RecordClipboard::VariablePart& c = ws.Clipboard.Variable;
    c.Name = v.Name;
    c.Description = v.Description;
    c.Minimum = v.Minimum;
    c.Maximum = v.Maximum;
    c.Scale = v.Scale;
    c.Samples = v.Samples;
    c.Peaking = v.Peaking;
    c.Skew = v.Skew;
    c.Type = v.Type;
}

void WorkDeleteRecord(Workspace& ws, RecordNotes& notes, int r) {
    DeleteRecord(ws.Work, r, [&](int from, int to) { MoveWorkRecord(ws, notes, from, to); });
}

void EqDeleteRecord(Workspace& ws, RecordNotes& notes, int r) {
    DeleteRecord(ws.Eq, r, [&](int from, int to) { MoveEqRecord(ws, notes, from, to); });
}

void VarDeleteRecord(Workspace& ws, int r) {
    DeleteRecord(ws.Var, r, [&](int from, int to) { MoveVarRecord(ws, from, to); });
}

void WorkCut(Workspace& ws, RecordNotes& notes, int r) {
    if (!IsRow(ws.Work, r)) return;
    // The copy has to come first, because Delete overwrites record r with the record below it.
    WorkCopy(ws, notes, r);
    WorkDeleteRecord(ws, notes, r);
}

void EqCut(Workspace& ws, RecordNotes& notes, int r) {
    if (!IsRow(ws.Eq, r)) return;
    EqCopy(ws, notes, r);
    EqDeleteRecord(ws, notes, r);
}

void VarCut(Workspace& ws, int r) {
    if (!IsRow(ws.Var, r)) return;
    VarCopy(ws, r);
    VarDeleteRecord(ws, r);
}

void WorkInsert(Workspace& ws, RecordNotes& notes, int r) {
    auto move = [&](int from, int to) { MoveWorkRecord(ws, notes, from, to); };
    if (!MakeRoom(ws.Work, r, move)) return;
    RecordClipboard& c = ws.Clipboard;
    // Unset Status and limits have their defaults stored in the clipboard itself, so they stay set
    // for later inserts. The other unset fields are defaulted only in the record, through
    // value_or.
    if (!c.Status) c.Status = "Incomplete";
    if (!c.MinLimit) c.MinLimit = ws.NoLowLimit;
    if (!c.MaxLimit) c.MaxLimit = ws.NoHighLimit;
    WorksheetRecord& w = ws.Work[r];
    w.Status = *c.Status;
    w.Name = c.Name.value_or("");
    w.Description = c.Description.value_or("");
    w.Formula = c.Formula.value_or("");
    w.MinLimit = *c.MinLimit;
    w.Minimum = c.Minimum.value_or(0);
    w.Average = c.Average.value_or(0);
    w.Maximum = c.Maximum.value_or(0);
    w.MaxLimit = *c.MaxLimit;
    w.OutsideProb = c.OutsideProb.value_or(0);
    w.Estimate = c.Estimate.value_or(0);
    w.ResultPeaking = c.ResultPeaking.value_or(0);
    w.CalcState = c.CalcState.value_or(Calculated::No);
    w.Typical = c.Typical.value_or(0);
    w.ResultsText = c.ResultsText.value_or("");
    w.SensitivityText = c.SensitivityText.value_or("");
    w.GraphText = c.GraphText.value_or("");
    notes.PasteFromClipboard(Table::Work, r);
    ws.Work.Saved = 0;
}

void EqInsert(Workspace& ws, RecordNotes& notes, int r) {
    auto move = [&](int from, int to) { MoveEqRecord(ws, notes, from, to); };
    if (!MakeRoom(ws.Eq, r, move)) return;
    const RecordClipboard& c = ws.Clipboard;
    EquationRecord& e = ws.Eq[r];
    // Only the text part is read; the clipboard's worksheet fields are left alone.
    e.Name = c.Name.value_or("");
    e.Description = c.Description.value_or("");
    e.Formula = c.Formula.value_or("");
    notes.PasteFromClipboard(Table::Eq, r);
    ws.Eq.Saved = 0;
}

void VarInsert(Workspace& ws, int r) {
    if (!MakeRoom(ws.Var, r, [&](int from, int to) { MoveVarRecord(ws, from, to); })) return;
    RecordClipboard& clip = ws.Clipboard;
    RecordClipboard::VariablePart& c = clip.Variable;
    if (!clip.NewVarName.empty()) {
        c.Name = clip.NewVarName;
        // Cleared after use, so the name applies to one insert only.
        clip.NewVarName.clear();
    }
    VariableRecord& v = ws.Var[r];
    v.Name = c.Name.value_or("");
    v.Description = c.Description.value_or("");
    // An unnamed variable always has its clipboard Minimum and Maximum set to NoLowLimit, which
    // then carry into later inserts.
    if (v.Name.empty()) c.Minimum = c.Maximum = ws.NoLowLimit;
    v.Minimum = c.Minimum.value_or(0);
    v.Maximum = c.Maximum.value_or(0);
    // Like WorkInsert's Status, these defaults are written into the clipboard, not only into the
    // record.
    if (!c.Scale) c.Scale = 0;
    if (!c.Samples) c.Samples = 2;
    if (!c.Peaking) c.Peaking = 2.8;
    if (!c.Skew) c.Skew = 0.5;
    if (!c.Type) c.Type = "Stat";
    v.Scale = *c.Scale;
    v.Samples = *c.Samples;
    v.Peaking = *c.Peaking;
    v.Skew = *c.Skew;
    v.Type = *c.Type;
    ws.Var.Saved = 0;
}

void WorkInsertBlank(Workspace& ws, RecordNotes& notes, int r, std::string_view name) {
    // The row just past the last exists only once the table has grown. When GrowIfLastRowUsed
    // returns false, nothing is inserted.
    if (r == ws.Work.Rows() + 1 && !ws.Work.GrowIfLastRowUsed()) return;
    auto move = [&](int from, int to) { MoveWorkRecord(ws, notes, from, to); };
    if (!MakeRoom(ws.Work, r, move)) return;
    // The record is reset whole, so nothing is left in it from the record that was moved down.
    ws.Work[r] = WorksheetRecord{};
    ws.Work[r].Name = std::string(name);
    // The note at r is erased so the new blank record has none.
    notes.Erase(Table::Work, r);
    ws.Work.MaxCalc();
    ws.Work.Saved = 0;
}

void VarInsertBlank(Workspace& ws, int r, std::string_view name) {
    if (r == ws.Var.Rows() + 1 && !ws.Var.GrowIfLastRowUsed()) return;
    auto move = [&](int from, int to) { MoveVarRecord(ws, from, to); };
    if (!MakeRoom(ws.Var, r, move)) return;
    ws.Var[r] = VariableRecord{};
    ws.Var[r].Name = std::string(name);
    ws.Var.MaxCalc();
    ws.Var.Saved = 0;
}

}  // namespace tolvane
