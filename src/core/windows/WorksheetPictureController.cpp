#include "windows/WorksheetPictureController.h"

#include "port/WorkspaceEvents.h"
#include "stats/AlertThreshold.h"
#include "windows/PictureView.h"
#include "workspace/DateStamps.h"
#include "workspace/Workspace.h"

namespace tolvane {

WorksheetPictureController::WorksheetPictureController(Workspace& ws, Ui& ui,
                                                       WorkspaceEvents& events, PictureView& view)
    : today([] { return GeneralDate(Now()); }), ws_(ws), ui_(ui), events_(events), view_(view) {}

void WorksheetPictureController::Show(int row) {
    if (row < 1 || row > ws_.Work.Rows()) return;
    row_ = row;
    WorksheetPicture picture = MakeWorksheetPicture(ws_, ui_, row);
    scrollLock_ = true;
    view_.ShowPicture(picture);
    scrollLock_ = false;
}

void WorksheetPictureController::LimitScrolled(LimitSide side, int position) {
    if (scrollLock_ || row_ < 1 || row_ > ws_.Work.Rows()) return;
    const WorksheetRecord& r = ws_.Work[row_];
    // An adjuster is shown only over a drawn distribution; a report that comes late (the record
    // was changed meanwhile) must not set a limit from a range that is not there.
    if (!(r.Maximum > r.Minimum)) return;
    ChangeLimit(ws_, row_, side, LimitFromScroll(position, r.Minimum, r.Maximum), today());
    events_.RecordChanged(Table::Work, row_,
                          RecordView::Cells | RecordView::Results | RecordView::Graph);
    Show(row_);
    view_.SelectLimitColumn(LimitColumn(side));
}

void WorksheetPictureController::SetAlertThreshold() {
    tolvane::SetAlertThreshold(ws_, ui_, row_);
    for (int row = 1; row <= ws_.Work.Rows(); ++row)
        events_.RecordChanged(Table::Work, row, RecordView::Cells);
    Show(row_);
    view_.FocusGrid();
}

}  // namespace tolvane
