/*
 * Fills and shows the Results window for one Worksheet record. It keeps Prefs.ShowResults,
 * ResultsOpen and the menu check in step with the window being shown or hidden.
 */
#include "windows/ResultsController.h"

#include "windows/GridCells.h"
#include "windows/ResultsView.h"
#include "workspace/RecordNames.h"
#include "workspace/Workspace.h"

namespace tolvane {

ResultsController::ResultsController(Workspace& ws, Ui& ui, ResultsView& view)
    : ws_(ws), ui_(ui), view_(view) {}

ResultsContent MakeResultsContent(Workspace& ws, Ui& ui, int row) {
    ResultsContent c;
    const WorksheetRecord& r = ws.Work[row];
    std::string_view name = TrimmedName(r.Name);
    // A blank name falls back to the text of the record's column 0 cell.
    c.Caption = "Results for Analysis " +
                (name.empty() ? CellText(ws, Table::Work, row, 0) : std::string(name));
    c.Solutions = r.ResultsText;
    c.Picture = MakeResultsPicture(ws, ui, row);
    c.Panel = MakeSensitivityPanel(ws, row);
    return c;
}

void ResultsController::Show(int row) {
    if (row < 1 || row > ws_.Work.Rows()) return;
    // The row is kept even while the window is off, so Row() still names the last record asked
    // for.
    row_ = row;
    if (ws_.Prefs.ShowResults == 0) return;
    view_.ShowResults(MakeResultsContent(ws_, ui_, row));
}

void ResultsController::Toggle(int row) {
    if (ws_.Prefs.ShowResults == 1) {
        ws_.Prefs.ShowResults = 0;
        ws_.ResultsOpen = 0;
        view_.SetMenuChecked(false);
        view_.SetShown(false);
        return;
    }
    Open(row);
}

void ResultsController::Open(int row) {
    ws_.Prefs.ShowResults = 1;
    ws_.ResultsOpen = 1;
    view_.SetMenuChecked(true);
    view_.SetShown(true);
    Show(row);
}

void ResultsController::Closed() {
    // With WorkOpen other than 1, the close box leaves Prefs.ShowResults and the menu check as
    // they are.
    if (ws_.WorkOpen != 1) return;
    ws_.Prefs.ShowResults = 0;
    view_.SetMenuChecked(false);
}

}  // namespace tolvane
