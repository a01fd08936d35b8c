#pragma once
// The Variables window's distribution picture: drawn for the selected variable, its Peaking and
// Skew scroll bars storing the variable's Peaking and Skew as they move.

#include "port/Ui.h"
#include "port/WorkspaceEvents.h"
#include "workspace/RecordNotes.h"

namespace tolvane {

class Workspace;
class VariablesGrid;
class VariablesPictureView;

class VariablesPictureController {
  public:
    VariablesPictureController(Workspace& ws, Ui& ui, WorkspaceEvents& events, RecordNotes& notes,
                               VariablesGrid& grid, VariablesPictureView& view);

    // Draws variable row's picture (a row outside the table: nothing).
    void Show(int row);
    int Row() const { return row_; }

    // The user moved a scroll bar to position.
    void PeakingScrolled(int position);
    void SkewScrolled(int position);

  private:
    void Scrolled(int col, double value);

    Workspace& ws_;
    Ui& ui_;
    WorkspaceEvents& events_;
    RecordNotes& notes_;
    VariablesGrid& grid_;
    VariablesPictureView& view_;
    int row_ = 0;
    bool scrollLock_ = false;  // raised while the program itself sets the scroll bars
};

}  // namespace tolvane
