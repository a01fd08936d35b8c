#include "stats/StatusUpdate.h"

#include <string>

#include "formula/ExpandFormula.h"
#include "stats/RecordStatus.h"
#include "workspace/RecordClipboard.h"
#include "workspace/RecordNames.h"
#include "workspace/Restore.h"

namespace tolvane {

namespace {

// Sets the status word of a row and tells the windows when it changed.
void RestatusRow(Workspace& ws, WorkspaceEvents& events, int r) {
    std::string before = ws.Work[r].Status;
    SetRecordStatus(ws, r);
    if (ws.Work[r].Status != before) events.RecordChanged(Table::Work, r, RecordView::Cells);
}

}  // namespace

// One scan-only expansion of every formula. The expansion itself marks at most one record
// through the changed variable and one through a reference, and says so by leaving -1 in the
// switch it used.
bool StatusUpdater::RunPass() {
    FormulaContext ctx{ws_, ui_, {}};
    for (int r = 1; r <= ws_.Work.Count(); ++r) {
        ws_.Calc.Reset(ws_.Var.Rows());
        ws_.Calc.VarValue[0] = 1;
        ws_.Calc.CalcRec = r;
        std::string text = ws_.Work[r].Formula;
        if (text.empty()) continue;
        ExpansionState state;
        state.Reset(ws_.Work.Count());
        double value = 0;
        ExpandFormula(ctx, state, text, value, 0);
    }
    ws_.Calc.VarValue[0] = 0;
    return ws_.ChangedVar == -1 || ws_.RecordPropagation == -1;
}

void StatusUpdater::WorkUpdateStatus(Window from, int& thisRow) {
    Restore busy(ws_.Busy.StatusUpdate);
    Restore calcRec(ws_.Calc.CalcRec);
    Restore cancel(ws_.CancelWord);
    Restore changedVar(ws_.ChangedVar);
    Restore propagation(ws_.RecordPropagation);
    ws_.Busy.StatusUpdate = true;
    Window window = from == Window::Variables ? Window::Variables : Window::Worksheet;
    events_.Updating(window, true);

    // A switch left "used up" by an earlier run would make every pass look productive.
    const int entryVar = ws_.ChangedVar < 0 ? 0 : ws_.ChangedVar;
    if (ws_.RecordPropagation < 0) ws_.RecordPropagation = 0;
    ws_.ChangedVar = entryVar;
    // Every productive pass marks one more record, so this many passes always suffice.
    const int maxPasses = ws_.Work.Count() + 1;
    for (int pass = 0; pass < maxPasses && RunPass(); ++pass) {
        ws_.Work.Saved = 0;
        ws_.ChangedVar = entryVar;
        ws_.RecordPropagation = 1;
    }
    RemoveWorstCaseRecords(thisRow);
    events_.Updating(window, false);
}

int StatusUpdater::FindWorstCaseRecord(int parent) const {
    const std::string& name = ws_.Work[parent].Name;
    if (name.empty()) return 0;
    for (int k = ws_.Work.Count(); k >= 1; --k) {
        const std::string& candidate = ws_.Work[k].Name;
        if (candidate == name + "_MIN" || candidate == name + "_MAX") return k;
    }
    return 0;
}

// One record goes at a time and the search starts again from the bottom, because every
// removal moves the records below it up.
void StatusUpdater::RemoveWorstCaseRecords(int& thisRow) {
    bool removedAny = false;
    for (bool removed = true; removed;) {
        removed = false;
        ws_.Work.MaxCalc();
        for (int r = ws_.Work.Count(); r >= 1 && !removed; --r) {
            if (ws_.Work[r].CalcState != Calculated::No) continue;
            int k = FindWorstCaseRecord(r);
            if (k == 0) continue;
            WorkDeleteRecord(ws_, notes_, k);
            events_.RowsRemoved(Table::Work, k, 1);
            if (k <= thisRow && thisRow > 1) --thisRow;
            removed = removedAny = true;
        }
    }
    ws_.Work.MaxCalc();
    if (removedAny && ws_.NotesOpen) events_.RecordChanged(Table::Work, thisRow, RecordView::Notes);
}

void StatusUpdater::SetAllStatus() {
    for (int r = 1; r <= ws_.Work.Count(); ++r) RestatusRow(ws_, events_, r);
}

void StatusUpdater::VariableChanged(int var, int& thisRow) {
    ws_.ChangedVar = var;
    WorkUpdateStatus(Window::Variables, thisRow);
    ws_.ChangedVar = 0;
    SetAllStatus();
}

void StatusUpdater::RecordChanged(int row, int& thisRow) {
    ws_.Work[row].CalcState = Calculated::No;
    ws_.RecordPropagation = 1;
    ws_.ChangedVar = 0;
    if (!ws_.Busy.StatusUpdate) WorkUpdateStatus(Window::Worksheet, thisRow);
    ws_.RecordPropagation = 0;
    ws_.ChangedVar = 0;
    SetAllStatus();
}

bool StatusUpdater::MarkAllRecordsIncomplete(int& thisRow) {
    if (ui_.Message("WORKSHEET", MarkAllQuestion, Buttons::YesNo, Icon::None) != Answer::Yes)
        return false;
    for (int r = 1; r <= ws_.Work.Count(); ++r) {
        ws_.Work[r].CalcState = Calculated::No;
        RestatusRow(ws_, events_, r);
    }
    if (ws_.Prefs.MakeMinMaxOn)
        for (int r = 1; r <= ws_.Work.Count(); ++r)
            if (IsWorstCaseName(ws_.Work[r].Name)) WorkUpdateStatus(Window::Worksheet, thisRow);
    return true;
}

void MarkAllRowsIncomplete(Workspace& ws, WorkspaceEvents& events) {
    for (int r = 1; r <= ws.Work.Rows(); ++r) {
        ws.Work[r].CalcState = Calculated::No;
        RestatusRow(ws, events, r);
    }
}

bool MarkWork(Workspace& ws, Ui& ui, WorkspaceEvents& events) {
    ui.Beep();
    if (ui.Message("VARIABLES", LibraryMismatchQuestion, Buttons::YesNo, Icon::None) != Answer::Yes)
        return false;
    MarkAllRowsIncomplete(ws, events);
    return true;
}

}  // namespace tolvane
