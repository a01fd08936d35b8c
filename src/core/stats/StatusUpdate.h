#pragma once
// Records that depend on a changed variable or a changed record become "Incomplete" again,
// through any number of record references, and the worst-case (_MIN/_MAX) records of
// Incomplete records are removed. Also the two "mark everything" commands: Mark All Records
// Incomplete, and MarkWork when the Variables Library under a Worksheet is not the one saved
// with it.

#include <functional>
#include <string_view>

#include "port/Ui.h"
#include "workspace/RecordNotes.h"
#include "workspace/Workspace.h"

namespace tolvane {

// What the windows show around an update; each hook may be left empty.
struct StatusUpdateView {
    // window is "Var" or "Work". While updating is true its edit box shows "Updating..." on
    // yellow; afterwards it gets its former text and a white background back.
    std::function<void(std::string_view window, bool updating)> ShowUpdating;
    // The notes window selects this row and shows its notes again after records went.
    std::function<void(int row)> ReloadNotes;
};

class StatusUpdater {
  public:
    StatusUpdater(Workspace& ws, Ui& ui, RecordNotes& notes) : ws_(ws), ui_(ui), notes_(notes) {}

    StatusUpdateView View;
    // Worst-case records removed, in all and at or above the current row. The Worksheet window
    // reads them to move its cursor and sets them back to 0.
    int RowsRemoved = 0;
    int RowsRemovedAbove = 0;

    // The update itself, driven by Ws.ChangedVar and Ws.RecordPropagation: passes over every
    // formula until one marks nothing, then the removal of the worst-case records of Incomplete
    // records. from is "Var" or "Work"; thisRow is the Worksheet's current row, moved up by one
    // for every record removed at or above it. Both switches are as they were on return.
    void WorkUpdateStatus(std::string_view from, int& thisRow);

    // A variable's cell changed (anything but its Description), or its Peaking or Skew.
    void VariableChanged(int var, int& thisRow);
    // A Worksheet record's Name or Formula changed: the record and all records that use it.
    void RecordChanged(int row, int& thisRow);

    // Asks first. Returns whether the user said Yes.
    bool MarkAllRecordsIncomplete(int& thisRow);

  private:
    bool RunPass();
    void RemoveWorstCaseRecords(int& thisRow);
    int FindWorstCaseRecord(int parent) const;
    void SetAllStatus();

    Workspace& ws_;
    Ui& ui_;
    RecordNotes& notes_;
};

inline constexpr std::string_view MarkAllQuestion =
    "Do you want to mark the Worksheet records as incomplete?";
inline constexpr std::string_view LibraryMismatchQuestion =
    "The loaded Variables Library is not identical to the Variables Library saved with the "
    "Worksheet. Do you want to mark the Worksheet records as incomplete?";

// The Variables Library loaded under a Worksheet is not the one saved with it: asks, and on Yes
// every Worksheet row needs calculating again. Returns whether the user said Yes.
bool MarkWork(Workspace& ws, Ui& ui);

}  // namespace tolvane
