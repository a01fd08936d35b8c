#pragma once
// What the document procedures and the file commands work with: the Workspace, the Ui port,
// the notes on disk, and the few things only the windows or other parts of the program know
// (each hook may be left empty).

#include <functional>
#include <string>
#include <string_view>

#include "files/NotesStore.h"
#include "port/Ui.h"
#include "workspace/DateStamps.h"
#include "workspace/Workspace.h"

namespace tolvane {

struct FileHooks {
    std::function<std::string()> Today = [] { return GeneralDate(Now()); };
    std::function<std::string()> SaveStampNow = [] { return LibrarySaveStamp(Now()); };
    // Marks every Worksheet record for recalculation (the library changed under it).
    std::function<void()> MarkWork;
    // The status word of one Worksheet record, set again after a load.
    std::function<void(int row)> SetRecordStatus;
    // A document of the kind (".TV", ".VAR", ".EQ") was loaded or made new: the windows show it.
    std::function<void(std::string_view kind)> DocumentShown;
    // The notes box's current note goes to its temporary file before a save.
    std::function<void()> StoreCurrentWorkNote;
    std::function<void()> StoreCurrentEqNote;
    // The Variables window is opened (a Worksheet load or save needs its library).
    std::function<void()> ShowVariablesWindow;
};

struct FileSession {
    FileSession(Workspace& workspace, Ui& port) : ws(workspace), ui(port), notes(workspace) {}

    Workspace& ws;
    Ui& ui;
    NotesStore notes;
    FileHooks hooks;
};

}  // namespace tolvane
