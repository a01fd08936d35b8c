#pragma once
// WorkspaceEvents for tests: every event is written down as one line, in order, for the test
// to compare with what the windows should have heard.

#include <string>
#include <string_view>
#include <vector>

#include "port/WorkspaceEvents.h"

namespace tolvane::test {

class RecordingEvents : public WorkspaceEvents {
  public:
    // "changed Work 3 Cells|Picture", "inserted Work 2 1", "removed Work 4 1",
    // "shown Worksheet", "saved Variables", "caption Results: text", "store-note Equations",
    // "updating Variables on", "show-window Variables".
    std::vector<std::string> lines;
    // What the data-entry help was told, kept apart: "column Var 9", "text ...".
    std::vector<std::string> help;

    // The lines that start with prefix, e.g. "removed" or "caption".
    std::vector<std::string> Lines(std::string_view prefix) const;

    void RecordChanged(Table table, int row, RecordView views) override;
    void RowsInserted(Table table, int at, int count) override;
    void RowsRemoved(Table table, int at, int count) override;
    void DocumentShown(Document document) override;
    void DocumentSaved(Document document) override;
    void FollowingCaption(Window window, std::string_view text) override;
    void StoreCurrentNote(Document document) override;
    void Updating(Window window, bool on) override;
    void ShowWindow(Window window) override;
    void HelpColumn(std::string_view kind, int col) override;
    void HelpText(std::string_view text) override;
};

std::string NameOf(Table table);
std::string NameOf(Document document);
std::string NameOf(Window window);
std::string NameOf(RecordView views);  // the views joined by "|"

}  // namespace tolvane::test
