/*
 * Offers to save a changed Worksheet, then marks it closed and deletes its temporary notes.
 */
#include "windows/WorksheetClose.h"

#include "files/FileCommands.h"

namespace tolvane {

bool CloseWorksheet(FileSession& s) {
    Workspace& ws = s.ws;
    if (ws.Work.Saved == 0) {
        Answer a = s.ui.Message("WORKSHEET", "Save Worksheet?", Buttons::YesNoCancel, Icon::None);
        if (a == Answer::Cancel) return false;
        if (a == Answer::Yes) {
            WorkSave(s);
            // Saved still at 0 means the save did not happen, so the window stays open.
            if (ws.Work.Saved == 0) return false;
        }
        ws.Work.Saved = 1;
    }
    ws.WorkOpen = 0;
    s.notes.DeleteTemps(NoteKind::Work);
    return true;
}

}  // namespace tolvane
