#pragma once
// Closing the Worksheet window, by File > Exit or by its close box: a changed Worksheet is
// offered for saving first, and the window closes only when it was saved or the user said No.
// Cancel, a save dialog left without a name and a failed save leave the window open with its
// changes.

#include "files/FileSession.h"

namespace tolvane {

// Returns whether the window closes. When it does, the Worksheet counts as closed (WorkOpen 0)
// and the temporary notes of its records are deleted.
bool CloseWorksheet(FileSession& s);

}  // namespace tolvane
