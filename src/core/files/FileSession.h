#pragma once
// What the document procedures and the file commands work with: the Workspace, the two ports,
// the notes on disk, the clock of the date stamps and what a load does when the Variables
// Library under a Worksheet has changed.

#include <functional>
#include <string>

#include "files/NotesStore.h"
#include "port/Ui.h"
#include "port/WorkspaceEvents.h"
#include "workspace/DateStamps.h"
#include "workspace/Workspace.h"

namespace tolvane {

// What a load does when the Variables Library under a Worksheet is not the one saved with it,
// or is too old to store the variables' types.
enum class LibraryMismatch {
    Ask,   // asks, and on Yes every Worksheet record needs calculating again (the windows)
    Mark,  // every record needs calculating again, without a question (nobody to ask)
    Keep,  // the records keep their results (a listing that only shows the files)
};

struct FileSession {
    FileSession(Workspace& workspace, Ui& port, WorkspaceEvents& views)
        : ws(workspace), ui(port), events(views), notes(workspace) {}

    Workspace& ws;
    Ui& ui;
    WorkspaceEvents& events;
    NotesStore notes;
    LibraryMismatch onLibraryMismatch = LibraryMismatch::Ask;
    // The texts of the date stamps; tests fix them.
    std::function<std::string()> today = [] { return GeneralDate(Now()); };
    std::function<std::string()> saveStampNow = [] { return LibrarySaveStamp(Now()); };
};

}  // namespace tolvane
