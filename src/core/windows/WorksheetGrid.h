#pragma once
// The Worksheet's record grid: the shared editing cycle with the Worksheet's rules. Only the
// Name, Description, Formula and the two limits open; the calculated columns are stepped over;
// worst-case records cannot be edited; F9 and a double click remove a limit; a changed Name or
// Formula makes the record and everything that uses it Incomplete; a formula's undefined terms
// can be added on the spot as records or variables. Also the record clipboard commands, the
// refresh of every view of a record and the number-format menu.

#include "windows/RecordGrid.h"
#include "workspace/RecordNotes.h"

namespace tolvane {

inline constexpr std::string_view MinMaxEditMessage =
    "Can't edit Min/Max records. Please edit the originating record.";

enum class NumberFormat { Digits3, Digits5, Digits9 };

class WorksheetGrid : public RecordGrid {
  public:
    WorksheetGrid(Workspace& ws, Ui& ui, WorkspaceEvents& events, RecordNotes& notes,
                  GridView& view);

    void BoxDoubleClick() override;

    // Refreshes every view of the record: its status, its distribution, the windows that follow
    // it.
    void WorkScreenUpdate(int row);

    // Edit menu.
    void CopyRecord();
    void CutRecord();
    void InsertRecord();

    // View menu: the format of the numbers shown; the item to check.
    void ChooseNumberFormat(NumberFormat format);
    NumberFormat CheckedNumberFormat() const;

    // Another part of the program changed the Worksheet.
    void RecordChangedElsewhere(int row);
    void RowsChangedElsewhere(int from);

  protected:
    int ForcedColumn(int col) const override;
    bool MayOpen(int row) override;
    bool LeaveEntry(int row, int col, std::string& entry, bool changed) override;
    void LeaveAny(int row, int col) override;
    void RowFollowUp(int row) override;
    int NextColumn(int col) const override;
    void F9(bool inBox) override;

  private:
    bool CheckEntry(int col, std::string& s, bool changed);
    void Commit(int col, const std::string& text);
    void AskUndefinedTerms(int row);
    void AddRecord(int at, const std::string& term);
    void AddVariable(const std::string& term);
    void MarkUsersOfATakenName(std::string_view name);
    std::string Title(int row);

    RecordNotes& notes_;
};

}  // namespace tolvane
