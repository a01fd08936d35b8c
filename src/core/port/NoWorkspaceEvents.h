#pragma once
// The events for a program without windows (tolvane-cli) and for tests that do not look at
// them: every event is dropped. A listener that wants only a few derives from it.

#include "port/WorkspaceEvents.h"

namespace tolvane {

class NoWorkspaceEvents : public WorkspaceEvents {
  public:
    void RecordChanged(Table, int, RecordView) override {}
    void RowsInserted(Table, int, int) override {}
    void RowsRemoved(Table, int, int) override {}
    void DocumentShown(Document) override {}
    void DocumentSaved(Document) override {}
    void FollowingCaption(Window, std::string_view) override {}
    void StoreCurrentNote(Document) override {}
    void Updating(Window, bool) override {}
    void ShowWindow(Window) override {}
};

}  // namespace tolvane
