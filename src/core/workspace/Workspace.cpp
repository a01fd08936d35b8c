/*
 * Gives the three tables of each new Workspace their default file names.
 */
#include "workspace/Workspace.h"

namespace tolvane {

Workspace::Workspace() {
    Work.FileName = "NewWork.TV";
    Var.FileName = "NewVar.VAR";
    Eq.FileName = "NewEq.EQ";
}

}  // namespace tolvane
