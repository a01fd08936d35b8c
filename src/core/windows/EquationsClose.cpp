/*
 * Closes the Equations library through CloseLibrary, and deletes its temporary notes only when the
 * close went ahead.
 */
#include "windows/EquationsClose.h"

#include "files/FileCommands.h"

namespace tolvane {

bool CloseEquations(FileSession& s, LibraryCloseBy by) {
    if (!CloseLibrary(s, {s.ws.Eq, s.ws.EqOpen, "EQUATIONS", "Save Equations File?", EqSave}, by))
        return false;
    s.notes.DeleteTemps(NoteKind::Eq);
    return true;
}

}  // namespace tolvane
