#pragma once
// The Equations Library's record grid: the shared editing cycle with the library's rules. A
// name shows each of its faults as it is found, a formula needs balanced parentheses, and the
// notes frame follows the record under the cursor.

#include "windows/RecordGrid.h"
#include "workspace/RecordNotes.h"

namespace tolvane {

class EquationsGrid : public RecordGrid {
  public:
    EquationsGrid(Workspace& ws, Ui& ui, WorkspaceEvents& events, GridView& view);

    // Edit > Cut Record, Copy Record, Insert Record on the record under the cursor, with its
    // note. The clipboard's text part and note are the Worksheet's too: a copied equation can
    // be inserted as a Worksheet record. The notes box's edit must be stored before.
    void CopyRecord(RecordNotes& notes);
    void CutRecord(RecordNotes& notes);
    void InsertRecord(RecordNotes& notes);

  protected:
    bool LeaveEntry(int row, int col, std::string& entry, bool changed) override;
    void LeaveAny(int row, int col) override;
    void RowFollowUp(int row) override;

  private:
    void ShowNotesCaption(int row);
    void AfterRecordMove();
};

}  // namespace tolvane
