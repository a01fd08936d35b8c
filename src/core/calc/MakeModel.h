#pragma once
// Make Model: a calculated Worksheet record becomes a Static variable at the top of the
// Variables Library, with the record's range and the shape of its result distribution.

#include "port/Ui.h"
#include "workspace/Workspace.h"

namespace tolvane {

// Asks first; returns the new variable's row (1), or 0 when the user cancelled or r is no
// record.
int MakeModel(Workspace& ws, Ui& ui, int r);

}  // namespace tolvane
