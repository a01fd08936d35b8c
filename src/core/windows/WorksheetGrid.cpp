#include "windows/WorksheetGrid.h"

#include "calc/CalcRecord.h"
#include "calc/CalcRun.h"
#include "formula/EntryRules.h"
#include "formula/FormulaTokens.h"
#include "stats/RecordDistribution.h"
#include "stats/RecordStatus.h"
#include "stats/StatusUpdate.h"
#include "windows/GridCells.h"
#include "windows/LimitChange.h"
#include "workspace/FormatValue.h"
#include "workspace/NumberText.h"
#include "workspace/RecordClipboard.h"
#include "workspace/RecordNames.h"

namespace tolvane {
namespace {

constexpr int NameCol = 2, FormulaCol = 4, MinLimitCol = 5, MaxLimitCol = 9;

bool IsLimit(int col) {
    return col == MinLimitCol || col == MaxLimitCol;
}

std::string TrailingBlanksRemoved(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

}  // namespace

WorksheetGrid::WorksheetGrid(Workspace& ws, Ui& ui, WorkspaceEvents& events, RecordNotes& notes,
                             GridView& view)
    : RecordGrid(GridKind::Worksheet(), ws, ui, events, view), notes_(notes) {}

int WorksheetGrid::ForcedColumn(int col) const {
    if (col < NameCol) return NameCol;
    if (col > MaxLimitCol) return MaxLimitCol;
    if (col == 6 || col == 7) return MaxLimitCol;
    if (col == 8) return MinLimitCol;
    return col;
}

int WorksheetGrid::NextColumn(int col) const {
    return col + 1 > MinLimitCol ? MaxLimitCol : col + 1;
}

bool WorksheetGrid::MayOpen(int row) {
    if (row < 1) return false;
    if (!IsWorstCaseName(ws_.Work[row].Name)) return true;
    ui_.Beep();
    ui_.Message("WORKSHEET", MinMaxEditMessage, Buttons::OK, Icon::None);
    return false;
}

void WorksheetGrid::LeaveAny(int row, int col) {
    (void)row;
    if (col >= NameCol) events_.StoreCurrentNote(Document::Worksheet);
}

// The checks run before anything is stored. A limit is worked out as a formula and must give a
// number; a name typed now may not hold the separators of the results texts.
bool WorksheetGrid::CheckEntry(int col, std::string& s, bool changed) {
    EntryCheck check;
    if (IsLimit(col)) {
        if (changed && !s.empty()) {
            FormulaContext ctx{ws_, ui_, {}};
            std::string number;
            if (TryEvaluateNumberEntry(ctx, s, number))
                s = number;
            else
                check.Refuse(OnlyNumberMessage);
        }
    } else {
        check = CheckWorksheetEntry(col, s);
        if (col == NameCol && changed) CheckNameSeparators(s, check);
    }
    if (!check.Refused()) return true;
    caretPos_ = check.CaretPos;
    ShowPendingMessage(ui_, "WORKSHEET", check);
    return false;
}

bool WorksheetGrid::LeaveEntry(int row, int col, std::string& entry, bool changed) {
    (void)row;
    std::string s = TrailingBlanksRemoved(entry);
    if (!CheckEntry(col, s, changed)) return false;
    if (changed) Commit(col, col == 3 ? entry : s);
    if (col == FormulaCol) AskUndefinedTerms(row_);
    return true;
}

// The status update runs while the record still holds its former Name, so the records that
// used the old name are the ones marked.
void WorksheetGrid::Commit(int col, const std::string& text) {
    ws_.Work.Saved = 0;
    if (IsLimit(col)) {
        const LimitSide side = col == MinLimitCol ? LimitSide::Min : LimitSide::Max;
        const double none = col == MinLimitCol ? ws_.NoLowLimit : ws_.NoHighLimit;
        ChangeLimit(ws_, row_, side, text.empty() ? none : NumberValue(text), Today());
    }
    if (col == NameCol || col == FormulaCol) {
        StatusUpdater updater(ws_, ui_, events_, notes_);
        int row = row_;
        updater.RecordChanged(row, row);
        rowsRemoved_ += row_ - row;
        row_ = row;
        // Status words changed further down, and worst-case records may have gone.
        RedrawRows(1);
    }
    if (!IsLimit(col)) StoreCell(ws_, Table::Work, row_, col, text);
    ShowRow(row_);
    WorkScreenUpdate(row_);
}

void WorksheetGrid::AskUndefinedTerms(int row) {
    const int changedVar = ws_.ChangedVar, propagation = ws_.RecordPropagation;
    ws_.ChangedVar = ws_.RecordPropagation = 0;
    ws_.Calc.Reset(ws_.Var.Rows());
    ws_.Calc.CalcRec = row;
    CalcRun run(ws_, ui_, events_);
    AnalyseFormula(run);
    ws_.ChangedVar = changedVar;
    ws_.RecordPropagation = propagation;
    if (!run.Expansion.CircularName.empty()) EnterCircular(ws_, ui_, run.Expansion, row);
    const std::vector<std::string> terms = SplitUndefinedTerms(run.Expansion.UndefinedTerms);
    if (!terms.empty()) events_.HelpText(UndefinedTermsHelp());
    for (const std::string& term : terms) {
        switch (AskUndefinedTerm(ui_, term)) {
            case UndefinedTermChoice::Cancelled:
                return;
            case UndefinedTermChoice::AddToWorksheet:
                AddRecord(row + 1, term);
                break;
            case UndefinedTermChoice::AddToVariables:
                AddVariable(term);
                break;
        }
    }
    ui_.Yield();
}

// The clipboard is the user's: the new record is a blank one of its own, without a note.
void WorksheetGrid::AddRecord(int at, const std::string& term) {
    WorkInsertBlank(ws_, notes_, at, "  " + term);
    RedrawRows(at);
    // The notes window keeps track of which record its note belongs to.
    events_.RowsInserted(Table::Work, at, 1);
    MoveCursor(row_, col_);
}

void WorksheetGrid::AddVariable(const std::string& term) {
    VarInsertBlank(ws_, 1, term);
    events_.RowsInserted(Table::Var, 1, 1);
}

std::string WorksheetGrid::Title(int row) {
    std::string_view name = TrimmedName(ws_.Work[row].Name);
    if (name.empty()) return CellText(ws_, Table::Work, row, 0);
    return std::string(name);
}

void WorksheetGrid::WorkScreenUpdate(int row) {
    if (row < 1 || row > ws_.Work.Rows()) return;
    const std::string title = Title(row);
    events_.FollowingCaption(Window::Worksheet, "Analysis Summary for " + title);
    if (ws_.Prefs.ShowResults)
        events_.FollowingCaption(Window::Results, "Results for Analysis " + title);
    SetRecordStatus(ws_, row);
    // Works out the probability outside the limits afresh, which settles the status word.
    (void)RecordDistribution(ws_, row);
    ShowRow(row);
    events_.RecordChanged(Table::Work, row, RecordView::All);
}

void WorksheetGrid::RowFollowUp(int row) {
    WorkScreenUpdate(row);
    if (!ws_.Prefs.ShowNotes) return;
    std::string_view name = TrimmedName(ws_.Work[row].Name);
    events_.FollowingCaption(Window::Notes,
                             name.empty() ? "NOTES" : "NOTES for " + std::string(name));
}

// Removing a limit is a limit change like any other: the Worksheet is changed and the optimum
// values no longer hold.
void WorksheetGrid::F9(bool inBox) {
    if (inBox) {
        if (!IsLimit(col_)) return;
        Esc();
        if (editState_ != Idle) return;
    }
    view_.SetCellColour(row_, col_, EditCyan);
    const WorksheetRecord& w = ws_.Work[row_];
    const bool min = col_ == MinLimitCol;
    const double none = min ? ws_.NoLowLimit : ws_.NoHighLimit;
    if (IsLimit(col_) && (min ? w.MinLimit : w.MaxLimit) != none)
        ChangeLimit(ws_, row_, min ? LimitSide::Min : LimitSide::Max, none, Today());
    WorkScreenUpdate(row_);
    view_.SetCellColour(row_, col_, CellColour(ws_, Table::Work, row_, col_));
}

void WorksheetGrid::BoxDoubleClick() {
    if (!BoxOpen() || !IsLimit(col_) || ws_.Busy.Any()) return;
    BoxEdited("");
    Enter();
}

void WorksheetGrid::CopyRecord() {
    CloseEditBox();
    WorkCopy(ws_, notes_, row_);
}

// The records that use the cut record are marked while it is still there to be found; the
// record itself goes to the clipboard as it was, to be inserted again with its results.
void WorksheetGrid::CutRecord() {
    CloseEditBox();
    if (editState_ != Idle) return;
    if (!TrimmedName(ws_.Work[row_].Name).empty()) {
        const Calculated state = ws_.Work[row_].CalcState;
        const std::string status = ws_.Work[row_].Status;
        StatusUpdater updater(ws_, ui_, events_, notes_);
        int row = row_;
        updater.RecordChanged(row, row);
        row_ = row;
        ws_.Work[row_].CalcState = state;
        ws_.Work[row_].Status = status;
    }
    WorkCut(ws_, notes_, row_);
    RedrawRows(row_);
    MoveCursor(row_, col_);
    WorkScreenUpdate(row_);
}

// A record inserted under a name in use takes that name over in every formula, as the first
// record of a name comes before a variable of that name and before later records of it: the
// records that used the name need calculating again, found while the name still means what it
// meant. The record that loses the name keeps its own state.
void WorksheetGrid::MarkUsersOfATakenName(std::string_view name) {
    if (name.empty()) return;
    StatusUpdater updater(ws_, ui_, events_, notes_);
    int row = row_;
    if (int taken = FindRecord(ws_, name); taken >= row_) {
        const Calculated state = ws_.Work[taken].CalcState;
        const std::string status = ws_.Work[taken].Status;
        updater.RecordChanged(taken, row);
        // Removed worst-case records may have moved it; it is still the first of its name.
        taken = FindRecord(ws_, name);
        ws_.Work[taken].CalcState = state;
        ws_.Work[taken].Status = status;
    } else if (int var = FindVariable(ws_, name); taken == 0 && var != 0) {
        updater.VariableChanged(var, row);
    }
    row_ = row;
}

void WorksheetGrid::InsertRecord() {
    CloseEditBox();
    if (editState_ != Idle) return;
    MarkUsersOfATakenName(TrimmedName(ws_.Clipboard.Name.value_or("")));
    WorkInsert(ws_, notes_, row_);
    RedrawRows(row_);
    MoveCursor(row_, col_);
    WorkScreenUpdate(row_);
}

void WorksheetGrid::ChooseNumberFormat(NumberFormat format) {
    CloseEditBox();
    switch (format) {
        case NumberFormat::Digits3:
            ws_.DisplayPrecision = Precision3;
            break;
        case NumberFormat::Digits5:
            ws_.DisplayPrecision = Precision5;
            break;
        case NumberFormat::Digits9:
            ws_.DisplayPrecision = Precision9;
            break;
    }
    for (int r = 1; r <= ws_.Work.Rows(); ++r) ShowRow(r);
    events_.RecordChanged(Table::Work, row_, RecordView::All);
}

NumberFormat WorksheetGrid::CheckedNumberFormat() const {
    switch (DisplayDecimals(ws_.DisplayPrecision)) {
        case 3:
            return NumberFormat::Digits3;
        case 9:
            return NumberFormat::Digits9;
        default:
            return NumberFormat::Digits5;
    }
}

void WorksheetGrid::RecordChangedElsewhere(int row) {
    ShowRow(row);
}

void WorksheetGrid::RowsChangedElsewhere(int from) {
    RedrawRows(from);
}

}  // namespace tolvane
