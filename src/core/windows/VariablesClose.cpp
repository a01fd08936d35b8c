/*
 * Closes the Variables window by giving CloseLibrary the library's table, open flag, captions and
 * save routine.
 */
#include "windows/VariablesClose.h"

#include "files/FileCommands.h"

namespace tolvane {

bool CloseVariables(FileSession& s, VariablesCloseBy by) {
    return CloseLibrary(s, {s.ws.Var, s.ws.VarOpen, "VARIABLES", "Save Variables File?", VarSave},
                        by);
}

}  // namespace tolvane
