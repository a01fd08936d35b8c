/*
 * Draws the selected variable's distribution picture and turns moves of its scroll bars into new
 * Peaking or Skew values for that variable. Show keeps the row and raises scrollLock_ around the
 * view call, so Scrolled drops the scroll reports the view gives while it sets the bars itself.
 * Scrolled writes the value and refreshes the grid row. It runs a status update when the Worksheet
 * is open, then redraws and marks the Variables table unsaved.
 */
#include "windows/VariablesPictureController.h"

#include "stats/StatusUpdate.h"
#include "stats/VariableDistribution.h"
#include "windows/VariablesGrid.h"
#include "windows/VariablesPictureView.h"
#include "workspace/Workspace.h"

namespace tolvane {

namespace {
constexpr int PeakingCol = 7, SkewCol = 8;
}

VariablesPictureController::VariablesPictureController(Workspace& ws, Ui& ui,
                                                       WorkspaceEvents& events, RecordNotes& notes,
                                                       VariablesGrid& grid,
                                                       VariablesPictureView& view)
    : ws_(ws), ui_(ui), events_(events), notes_(notes), grid_(grid), view_(view) {}

void VariablesPictureController::Show(int row) {
    if (row < 1 || row > ws_.Var.Rows() + 1) return;
    row_ = row;
    // A copy is kept so that a Peaking or Skew that MakeVariablesPicture puts back to its default
    // can be found by comparing.
    const VariableRecord before = ws_.Var[row];
    VariablesPicture picture = MakeVariablesPicture(ws_, row);
    const VariableRecord& v = ws_.Var[row];
    // A Peaking or Skew put back to its default shows in the grid too.
    if (v.Peaking != before.Peaking || v.Skew != before.Skew)
        events_.RecordChanged(Table::Var, row, RecordView::Cells);
    scrollLock_ = true;
    view_.ShowPicture(picture);
    scrollLock_ = false;
}

void VariablesPictureController::PeakingScrolled(int position) {
    Scrolled(PeakingCol, PeakingFromScroll(position));
}

void VariablesPictureController::SkewScrolled(int position) {
    Scrolled(SkewCol, SkewFromScroll(position));
}

void VariablesPictureController::Scrolled(int col, double value) {
    if (scrollLock_ || row_ < 1 || row_ > ws_.Var.Rows()) return;
    // The entry being typed is left first, so its row and the picture's are the same again.
    grid_.CloseEditBox();
    VariableRecord& v = ws_.Var[row_];
    (col == PeakingCol ? v.Peaking : v.Skew) = value;
    grid_.ShowRow(row_);
    if (ws_.WorkOpen) {
        StatusUpdater updater(ws_, ui_, events_, notes_);
        int workRow = 0;
        updater.VariableChanged(row_, workRow);
    }
    Show(row_);
    ws_.Var.Saved = 0;
    grid_.SelectCell(row_, col);
}

}  // namespace tolvane
