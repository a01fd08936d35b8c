#pragma once
// The Worksheet's distribution picture: drawn for the selected record, its limit adjusters
// moving the record's limits, and the ALERT threshold that changes every status word.

#include <functional>
#include <string>

#include "windows/LimitChange.h"

namespace tolvane {

class Workspace;
class Ui;
class WorkspaceEvents;
class PictureView;

class WorksheetPictureController {
  public:
    WorksheetPictureController(Workspace& ws, Ui& ui, WorkspaceEvents& events, PictureView& view);

    // Draws record row's picture (0 or a row outside the table: nothing).
    void Show(int row);
    int Row() const { return row_; }

    // The user moved a limit adjuster to position (0..100).
    void LimitScrolled(LimitSide side, int position);

    // Tools > Set ALERT Threshold.
    void SetAlertThreshold();

    // The date stamp a change gives the Worksheet; tests fix it.
    std::function<std::string()> today;

  private:
    Workspace& ws_;
    Ui& ui_;
    WorkspaceEvents& events_;
    PictureView& view_;
    int row_ = 0;
    bool scrollLock_ = false;  // raised while the program itself sets the adjusters
};

}  // namespace tolvane
