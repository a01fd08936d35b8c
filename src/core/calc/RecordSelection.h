#pragma once
// Which Worksheet records a calculation takes: a record found by its name, and every record
// marked to be calculated again.

#include <string_view>

#include "workspace/Workspace.h"

namespace tolvane {

// The row of the first record whose Name, without its leading blanks, is name; 0 when there is
// none.
int FindRecordByName(const Workspace& ws, std::string_view name);

// Every record with a name and a formula, the worst-case records aside, becomes "Incomplete",
// so that an All Records run calculates it. Returns how many were marked.
int MarkAllForCalculation(Workspace& ws);

}  // namespace tolvane
