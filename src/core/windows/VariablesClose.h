#pragma once
// Closing the Variables window (see CloseLibrary). The library stays in memory.

#include "windows/LibraryClose.h"

namespace tolvane {

using VariablesCloseBy = LibraryCloseBy;

bool CloseVariables(FileSession& s, VariablesCloseBy by);

}  // namespace tolvane
