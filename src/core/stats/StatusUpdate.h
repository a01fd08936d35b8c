#pragma once
// Records that depend on a changed variable or a changed record become "Incomplete" again,
// through any number of record references, and the worst-case (_MIN/_MAX) records of
// Incomplete records are removed. Also the two "mark everything" commands: Mark All Records
// Incomplete, and MarkWork when the Variables Library under a Worksheet is not the one saved
// with it.

#include <string_view>

#include "port/Ui.h"
#include "port/WorkspaceEvents.h"
#include "workspace/RecordNotes.h"
#include "workspace/Workspace.h"

namespace tolvane {

// The windows hear of every record whose status word changed, of every worst-case record
// removed (RowsRemoved, one at a time) and of the "Updating..." time of the window that started
// the update.
class StatusUpdater {
  public:
    StatusUpdater(Workspace& ws, Ui& ui, WorkspaceEvents& events, RecordNotes& notes)
        : ws_(ws), ui_(ui), events_(events), notes_(notes) {}

    // The update itself, driven by Ws.ChangedVar and Ws.RecordPropagation: passes over every
    // formula until one marks nothing, then the removal of the worst-case records of Incomplete
    // records. from is the window that started it (Variables, else Worksheet); thisRow is the
    // Worksheet's current row, moved up by one for every record removed at or above it. Both
    // switches are as they were on return.
    void WorkUpdateStatus(Window from, int& thisRow);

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
    WorkspaceEvents& events_;
    RecordNotes& notes_;
};

inline constexpr std::string_view MarkAllQuestion =
    "Do you want to mark the Worksheet records as incomplete?";
inline constexpr std::string_view LibraryMismatchQuestion =
    "The loaded Variables Library is not identical to the Variables Library saved with the "
    "Worksheet. Do you want to mark the Worksheet records as incomplete?";

// Every Worksheet row needs calculating again; the rows whose status word changed are told.
void MarkAllRowsIncomplete(Workspace& ws, WorkspaceEvents& events);

// The Variables Library loaded under a Worksheet is not the one saved with it: asks, and on Yes
// every Worksheet row needs calculating again. Returns whether the user said Yes.
bool MarkWork(Workspace& ws, Ui& ui, WorkspaceEvents& events);

}  // namespace tolvane
