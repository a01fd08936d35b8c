/*
 * Fits the Equations rules into RecordGrid's editing cycle. LeaveEntry checks a left cell, then
 * stores it and marks the library unsaved. The record commands close the edit box and move the
 * record with its note. AfterRecordMove then redraws and makes the notes follow the record now
 * under the cursor.
 */
#include "windows/EquationsGrid.h"

#include "formula/EntryRules.h"
#include "windows/GridCells.h"
#include "workspace/NumberText.h"
#include "workspace/RecordClipboard.h"

namespace tolvane {

EquationsGrid::EquationsGrid(Workspace& ws, Ui& ui, WorkspaceEvents& events, GridView& view)
    : RecordGrid(GridKind::Equations(), ws, ui, events, view) {}

void EquationsGrid::LeaveAny(int row, int col) {
    (void)row, (void)col;
    // The note being edited is stored whenever any cell is left.
    events_.StoreCurrentNote(Document::Equations);
}

bool EquationsGrid::LeaveEntry(int row, int col, std::string& entry, bool changed) {
    int caret = 0;
    int state = CheckEquationsEntry(ui_, col, entry, caret);
    // The name's separators are checked only in column 1, only for a changed entry, and only when
    // the general check did not already refuse it; the caret then goes to the separator fault.
    if (state != Refused && col == 1 && changed) {
        EntryCheck separators;
        CheckNameSeparators(entry, separators);
        if (separators.Refused()) {
            caret = separators.CaretPos;
            ShowPendingMessage(ui_, "EQUATIONS", separators);
            state = Refused;
        }
    }
    if (state == Refused) {
        // caretPos_ tells the grid where to put the caret back. Returning false keeps the entry
        // open.
        caretPos_ = caret;
        return false;
    }
    // An unchanged entry is accepted without marking the library unsaved.
    if (!changed) return true;
    ws_.Eq.Saved = 0;
    StoreCell(ws_, Table::Eq, row, col, entry);
    ShowRow(row);
    ShowNotesCaption(row);
    return true;
}

void EquationsGrid::ShowNotesCaption(int row) {
    const std::string& name = ws_.Eq[row].Name;
    // An unnamed equation is captioned by its row number.
    events_.FollowingCaption(Window::Equations, "Notes for Equation " +
                                                    (name.empty() ? NumberText(row) : name) +
                                                    "  (press CTL-N or click to edit)");
}

void EquationsGrid::CopyRecord(RecordNotes& notes) {
    CloseEditBox();
    EqCopy(ws_, notes, row_);
}

void EquationsGrid::CutRecord(RecordNotes& notes) {
    CloseEditBox();
    // If closing the edit box leaves an edit pending, for example a refused entry, the cut is not
    // done.
    if (editState_ != Idle) return;
    EqCut(ws_, notes, row_);
    AfterRecordMove();
}

void EquationsGrid::InsertRecord(RecordNotes& notes) {
    CloseEditBox();
    if (editState_ != Idle) return;
    EqInsert(ws_, notes, row_);
    AfterRecordMove();
}

// The notes box shows the note of the record now under the cursor, not the one it held.
void EquationsGrid::AfterRecordMove() {
    MarkChanged();
    RedrawRows(row_);
    MoveCursor(row_, col_);
    RowFollowUp(row_);
}

void EquationsGrid::RowFollowUp(int row) {
    ShowNotesCaption(row);
    // Listeners are told that this row's Notes view changed.
    events_.RecordChanged(Table::Eq, row, RecordView::Notes);
}

}  // namespace tolvane
