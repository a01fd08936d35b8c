#pragma once
// The data-entry help window: one small window that shows a short text about the grid column
// being edited, in whichever of the three record windows the user works. Each record window
// has its own wish to see it (ShowEntryHelp, ShowVarEntryHelp, ShowEqEntryHelp), toggled from
// its Help menu; F1 shows it at once.

#include <string>
#include <string_view>

#include "windows/EntryHelpView.h"
#include "workspace/Workspace.h"

namespace tolvane {

class EntryHelp {
  public:
    EntryHelp(Workspace& ws, EntryHelpView& view);

    // The column's help replaces the text; a column without help leaves the text in place.
    // kind is the grid's code: "Work", "Var" or "Eq".
    void HelpMessage(std::string_view kind, int col);
    // A text of its own (the undefined-term question's explanation).
    void SetText(std::string_view text);
    const std::string& Text() const { return text_; }

    // Whether the window of kind wants the help shown with it: its Help menu's check mark.
    bool Wanted(std::string_view kind) const;
    // Help > Data Entry Help Window in the window of kind, whose grid is at column col.
    void Toggle(std::string_view kind, int col);
    // F1, and the opening of a record window that wants the help: shown with the column's text.
    void Show(std::string_view kind, int col);
    // A record window became active: the help follows its column when that window wants it.
    void Activated(std::string_view kind, int col);
    // A record window closed: the help goes when none of the three is open any more.
    void RecordWindowClosed();
    // The user closed the help window itself: no window wants it any more, so that no check
    // mark claims a window that is not there.
    void Closed();

  private:
    int* Wish(std::string_view kind);
    void Hide();

    Workspace& ws_;
    EntryHelpView& view_;
    std::string text_;
};

}  // namespace tolvane
