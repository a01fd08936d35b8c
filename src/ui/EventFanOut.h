#pragma once
// The core's events reach every window that listens: the Worksheet window, and whatever the
// next windows add. A window that closes stops listening.

#include <algorithm>
#include <vector>

#include "port/WorkspaceEvents.h"

namespace tolvane::ui {

class EventFanOut final : public WorkspaceEvents {
  public:
    void Listen(WorkspaceEvents* w) { listeners_.push_back(w); }
    void Forget(WorkspaceEvents* w) { std::erase(listeners_, w); }

    void RecordChanged(Table t, int row, RecordView v) override {
        for (auto* w : Copy()) w->RecordChanged(t, row, v);
    }
    void RowsInserted(Table t, int at, int count) override {
        for (auto* w : Copy()) w->RowsInserted(t, at, count);
    }
    void RowsRemoved(Table t, int at, int count) override {
        for (auto* w : Copy()) w->RowsRemoved(t, at, count);
    }
    void DocumentShown(Document d) override {
        for (auto* w : Copy()) w->DocumentShown(d);
    }
    void DocumentSaved(Document d) override {
        for (auto* w : Copy()) w->DocumentSaved(d);
    }
    void FollowingCaption(Window win, std::string_view text) override {
        for (auto* w : Copy()) w->FollowingCaption(win, text);
    }
    void StoreCurrentNote(Document d) override {
        for (auto* w : Copy()) w->StoreCurrentNote(d);
    }
    void Updating(Window win, bool on) override {
        for (auto* w : Copy()) w->Updating(win, on);
    }
    void ShowWindow(Window win) override {
        for (auto* w : Copy()) w->ShowWindow(win);
    }
    void HelpColumn(std::string_view kind, int col) override {
        for (auto* w : Copy()) w->HelpColumn(kind, col);
    }
    void HelpText(std::string_view text) override {
        for (auto* w : Copy()) w->HelpText(text);
    }

  private:
    // A listener may stop listening while it is told something.
    std::vector<WorkspaceEvents*> Copy() const { return listeners_; }
    std::vector<WorkspaceEvents*> listeners_;
};

}  // namespace tolvane::ui
