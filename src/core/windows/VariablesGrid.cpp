#include "windows/VariablesGrid.h"

#include "stats/StatusUpdate.h"
#include "windows/GridCells.h"
#include "workspace/FormatValue.h"
#include "workspace/NumberText.h"
#include "workspace/RecordClipboard.h"

namespace tolvane {
namespace {

constexpr int NameCol = 1, DescriptionCol = 2, MinCol = 3, MaxCol = 4, ScaleCol = 5, TypeCol = 9;

std::string TrailingBlanksRemoved(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

}  // namespace

VariablesGrid::VariablesGrid(Workspace& ws, Ui& ui, WorkspaceEvents& events, RecordNotes& notes,
                             GridView& view)
    : RecordGrid(GridKind::Variables(), ws, ui, events, view), notes_(notes) {}

// Scale and Type are chosen, not typed: the choice goes into the box and Enter takes it.
void VariablesGrid::Opened() {
    opened_ = ws_.Var[row_];
    if (col_ != ScaleCol && col_ != TypeCol) return;
    ChoiceFlags c = col_ == ScaleCol ? ui_.AskChoice("Enter Variable's Scaling Factor:", "Linear",
                                                     "Log", "", ChoiceMode::Options)
                                     : ui_.AskChoice("Enter Type of Variable:", "Static", "Dynamic",
                                                     "", ChoiceMode::Options);
    if (c.ChoiceCancel || (!c.Choice1 && !c.Choice2)) return;
    if (col_ == ScaleCol) BoxEdited(c.Choice1 ? "LIN" : "LOG");
    if (col_ == TypeCol) BoxEdited(c.Choice1 ? "Stat" : "Dyn");
    Enter();
}

void VariablesGrid::RestoreOpened(int row, int col) {
    if (row < 1 || row > ws_.Var.Rows()) return;
    VariableRecord& v = ws_.Var[row];
    switch (col) {
        case MaxCol:
            v.Maximum = opened_.Maximum;
            break;
        case ScaleCol:
            v.Scale = opened_.Scale;
            break;
        case 6:
            v.Samples = opened_.Samples;
            break;
        default:
            break;
    }
}

// The conversions before anything is stored. A bound is a formula that must give a number, and
// is stored as that number in full (the cell shows it formatted).
bool VariablesGrid::Converted(int row, int col, std::string& s, bool changed, EntryCheck& check) {
    if ((col == MinCol || col == MaxCol) && changed && !s.empty()) {
        FormulaContext ctx{ws_, ui_, {}};
        std::string number;
        if (!TryEvaluateNumberEntry(ctx, s, number)) {
            check.Refuse(OnlyNumberMessage);
            return false;
        }
        s = number;
        if (col == MaxCol &&
            MaximumBelowMinimum(s, ws_.Var[row].Minimum, ws_.DisplayPrecision, check))
            return false;
        // A LOG variable keeps positive bounds, whichever is typed after the Scale was picked.
        if (ws_.Var[row].Scale == 1 && !(NumberValue(s) > 0)) {
            check.Refuse(LogScaleMessage);
            return false;
        }
    }
    if (col == ScaleCol) s = ConvertScaleEntry(s);
    if (col == 7) s = ConvertPeakingEntry(s);
    if (col == 8) s = ConvertSkewEntry(s);
    return true;
}

bool VariablesGrid::LeaveEntry(int row, int col, std::string& entry, bool changed) {
    std::string s = TrailingBlanksRemoved(entry);
    EntryCheck check;
    if (Converted(row, col, s, changed, check)) {
        if (col == ScaleCol || col == 6) {
            const VariableRecord& v = ws_.Var[row];
            check = CheckVariablesEntry(col, s, v.Minimum, v.Maximum);
        } else if (col != MinCol && col != MaxCol) {
            check = CheckVariablesEntry(col, s, 0, 0);
        }
        if (col == NameCol && changed) CheckNameSeparators(s, check);
    }
    if (check.Refused() && check.Replacement) {
        // A replacement is stored at once, so record and cell agree while the user decides.
        entry = *check.Replacement;
        if (entry != CellText(ws_, Table::Var, row, col))
            Commit(row, col, col == MaxCol ? NumberText(ws_.Var[row].Minimum) : entry);
    }
    if (check.Refused()) {
        caretPos_ = check.CaretPos;
        ShowPendingMessage(ui_, "VARIABLES", check);
        return false;
    }
    if (changed || s != CellText(ws_, Table::Var, row, col))
        Commit(row, col, col == DescriptionCol ? entry : s);
    return true;
}

// The Worksheet records that use the variable are marked while it still has its former name;
// a new name is looked for afterwards too, as the records using it now get this variable.
void VariablesGrid::Commit(int row, int col, const std::string& text) {
    ws_.Var.Saved = 0;
    if (col != DescriptionCol) MarkUsers(row);
    StoreCell(ws_, Table::Var, row, col, text);
    if (col == NameCol) MarkUsers(row);
    ShowRow(row);
    events_.RecordChanged(Table::Var, row, RecordView::Cells | RecordView::Picture);
}

void VariablesGrid::MarkUsers(int row) {
    if (!ws_.WorkOpen || ws_.Var[row].Name.empty()) return;
    StatusUpdater updater(ws_, ui_, events_, notes_);
    int workRow = 0;
    updater.VariableChanged(row, workRow);
}

void VariablesGrid::CopyRecord() {
    CloseEditBox();
    VarCopy(ws_, row_);
}

void VariablesGrid::CutRecord() {
    CloseEditBox();
    if (editState_ != Idle) return;
    MarkUsers(row_);
    VarCut(ws_, row_);
    AfterRecordMove();
}

// A name the Library already has takes over the formulas that use it when it comes first, and
// a new name gives an undefined term its value: either way those records need calculating.
void VariablesGrid::InsertRecord() {
    CloseEditBox();
    if (editState_ != Idle) return;
    VarInsert(ws_, row_);
    MarkUsers(row_);
    AfterRecordMove();
}

void VariablesGrid::AfterRecordMove() {
    MarkChanged();
    RedrawRows(row_);
    MoveCursor(row_, col_);
    RowFollowUp(row_);
}

void VariablesGrid::RowFollowUp(int row) {
    const std::string& name = ws_.Var[row].Name;
    events_.FollowingCaption(Window::Variables, "Probability Distribution for Variable " +
                                                    (name.empty() ? NumberText(row) : name) +
                                                    "  (press CTL-N or click to edit)");
    events_.RecordChanged(Table::Var, row, RecordView::Picture);
}

}  // namespace tolvane
