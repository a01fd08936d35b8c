#pragma once
// The Variables Library's record grid: the shared editing cycle with the library's rules. The
// bounds may be typed as formulas and must work out to numbers, a Maximum below the Minimum is
// replaced by the Minimum, Scale and Type are picked from a choice rather than typed, a LOG
// scale needs positive bounds and a variable at least two samples; a changed variable makes the
// Worksheet records that use it Incomplete.

#include "formula/EntryRules.h"
#include "windows/RecordGrid.h"
#include "workspace/RecordNotes.h"

namespace tolvane {

class VariablesGrid : public RecordGrid {
  public:
    VariablesGrid(Workspace& ws, Ui& ui, WorkspaceEvents& events, RecordNotes& notes,
                  GridView& view);

    // Edit > Cut Record, Copy Record, Insert Record on the record under the cursor. A cut
    // variable and an inserted one change what the Worksheet's formulas use: the records that
    // use the name become Incomplete (a cut variable is looked for while it is still there).
    void CopyRecord();
    void CutRecord();
    void InsertRecord();

  protected:
    bool LeaveEntry(int row, int col, std::string& entry, bool changed) override;
    void RowFollowUp(int row) override;
    void Opened() override;
    void RestoreOpened(int row, int col) override;

  private:
    bool Converted(int row, int col, std::string& s, bool changed, EntryCheck& check);
    void Commit(int row, int col, const std::string& text);
    void MarkUsers(int row);
    void AfterRecordMove();

    RecordNotes& notes_;
    VariableRecord opened_;  // the record when the box opened
};

}  // namespace tolvane
