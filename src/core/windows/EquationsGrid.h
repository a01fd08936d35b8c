#pragma once
// The Equations Library's record grid: the shared editing cycle with the library's rules. A
// name shows each of its faults as it is found, a formula needs balanced parentheses, and the
// notes frame follows the record under the cursor.

#include "windows/RecordGrid.h"

namespace tolvane {

class EquationsGrid : public RecordGrid {
  public:
    EquationsGrid(Workspace& ws, Ui& ui, WorkspaceEvents& events, GridView& view);

  protected:
    bool LeaveEntry(int row, int col, std::string& entry, bool changed) override;
    void LeaveAny(int row, int col) override;
    void RowFollowUp(int row) override;

  private:
    void ShowNotesCaption(int row);
};

}  // namespace tolvane
