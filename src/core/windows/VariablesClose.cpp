#include "windows/VariablesClose.h"

#include "files/FileCommands.h"

namespace tolvane {

bool CloseVariables(FileSession& s, VariablesCloseBy by) {
    Workspace& ws = s.ws;
    if (ws.Var.Saved == 0) {
        Buttons buttons =
            by == VariablesCloseBy::ExitCommand ? Buttons::YesNoCancel : Buttons::YesNo;
        Answer a = s.ui.Message("VARIABLES", "Save Variables File?", buttons, Icon::None);
        if (a == Answer::Cancel) return false;
        if (a == Answer::Yes) {
            VarSave(s);
            if (ws.Var.Saved == 0) return false;
        }
        ws.Var.Saved = 1;
    }
    ws.VarOpen = 0;
    return true;
}

}  // namespace tolvane
