#pragma once
// The one-record clipboard of the three record windows, and the record operations built on it:
// Copy, Cut, Insert and Delete. Insert is also how every other procedure makes a new record:
// it fills the clipboard and inserts it.
//
// The Worksheet and the Equations Library share the text part and the clipboard note, so an
// equation can be inserted into the Worksheet and the other way round. A field nobody has set
// since start-up is distinct from an empty one: Insert gives it a default of its own.

#include <optional>
#include <string>
#include <string_view>

#include "workspace/RecordNotes.h"
#include "workspace/Records.h"

namespace tolvane {

class Workspace;

struct RecordClipboard {
    // Text part.
    std::optional<std::string> Status, Name, Description, Formula;
    // Worksheet part.
    std::optional<double> MinLimit, Minimum, Average, Maximum, MaxLimit, OutsideProb, Estimate,
        ResultPeaking;
    std::optional<Calculated> CalcState;
    std::optional<double> Typical;
    std::optional<std::string> ResultsText, SensitivityText, GraphText;

    struct VariablePart {
        std::optional<std::string> Name, Description;
        std::optional<double> Minimum, Maximum;
        std::optional<int> Scale, Samples;
        std::optional<double> Peaking, Skew;
        std::optional<std::string> Type;
        bool operator==(const VariablePart&) const = default;
    } Variable;

    // A name the next inserted variable takes instead of the clipboard's own, once.
    std::string NewVarName;

    bool operator==(const RecordClipboard&) const = default;
};

// The clipboard parts set to a blank record of their table.
void WorkClear(Workspace& ws);
void VarClear(Workspace& ws);

// Record moves: every field of record `from` copied into record `to`; notes go along.
void MoveWorkRecord(Workspace& ws, RecordNotes& notes, int from, int to);
void MoveEqRecord(Workspace& ws, RecordNotes& notes, int from, int to);
void MoveVarRecord(Workspace& ws, int from, int to);

// Copy Record. An equation's note is taken from its stored note, so the Equations window
// stores what its notes box shows before it copies.
void WorkCopy(Workspace& ws, RecordNotes& notes, int r);
void EqCopy(Workspace& ws, RecordNotes& notes, int r);
void VarCopy(Workspace& ws, int r);

// Delete the record r: the records below move up, the spare record into the last row, and the
// table loses a row unless it is at its minimum.
void WorkDeleteRecord(Workspace& ws, RecordNotes& notes, int r);
void EqDeleteRecord(Workspace& ws, RecordNotes& notes, int r);
void VarDeleteRecord(Workspace& ws, int r);

// Cut Record: Copy, then Delete.
void WorkCut(Workspace& ws, RecordNotes& notes, int r);
void EqCut(Workspace& ws, RecordNotes& notes, int r);
void VarCut(Workspace& ws, int r);

// Insert Record before record r. The table grows by a row when its last row is in use; records
// from r to the record count move down one; record r takes the clipboard. Beyond the record
// count nothing moves and record r is overwritten.
void WorkInsert(Workspace& ws, RecordNotes& notes, int r);
void EqInsert(Workspace& ws, RecordNotes& notes, int r);
void VarInsert(Workspace& ws, int r);

// A blank record named `name`, without a note, inserted before record r the way Insert Record
// does it (r may be the row just past the last, which then grows the table), leaving the
// clipboard and its note to the user: the program's own new records go through these.
void WorkInsertBlank(Workspace& ws, RecordNotes& notes, int r, std::string_view name);
void VarInsertBlank(Workspace& ws, int r, std::string_view name);

}  // namespace tolvane
