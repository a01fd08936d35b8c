#pragma once
// Closing the Equations window (see CloseLibrary). A closed window's library is gone: the next
// opening starts a new one, so its temporary notes are deleted.

#include "windows/LibraryClose.h"

namespace tolvane {

bool CloseEquations(FileSession& s, LibraryCloseBy by);

}  // namespace tolvane
