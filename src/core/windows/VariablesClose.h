#pragma once
// Closing the Variables window. File > Exit offers a changed library for saving with Yes, No
// and Cancel; the close box with Yes and No. Cancel, a save dialog left without a name and a
// failed save keep the window open with its changes, whichever way the close was asked for.

#include "files/FileSession.h"

namespace tolvane {

enum class VariablesCloseBy { ExitCommand, CloseBox };

// Returns whether the window closes. When it does, the library counts as closed (VarOpen 0);
// it stays in memory.
bool CloseVariables(FileSession& s, VariablesCloseBy by);

}  // namespace tolvane
