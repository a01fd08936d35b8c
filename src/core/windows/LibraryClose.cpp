/*
 * Checks doc.Saved before and after an optional save. Yes closes only if w.save set Saved, No
 * marks the document saved, and a close that goes ahead sets open to 0.
 */
#include "windows/LibraryClose.h"

namespace tolvane {

bool CloseLibrary(FileSession& s, const LibraryWindow& w, LibraryCloseBy by) {
    if (w.doc.Saved == 0) {
        Buttons buttons = by == LibraryCloseBy::ExitCommand ? Buttons::YesNoCancel : Buttons::YesNo;
        Answer a = s.ui.Message(w.title, w.question, buttons, Icon::None);
        if (a == Answer::Cancel) return false;
        if (a == Answer::Yes) {
            w.save(s);
            if (w.doc.Saved == 0) return false;
        }
        w.doc.Saved = 1;
    }
    w.open = 0;
    return true;
}

}  // namespace tolvane
