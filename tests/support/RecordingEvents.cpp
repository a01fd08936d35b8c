/*
 * Turns each WorkspaceEvents callback into one text line so tests can compare the event order as
 * strings. Data-entry help calls go to the separate help list, all others to lines. NameOf gives
 * each table, document and window value its short name, with "?" for a value outside its switch,
 * and joins a set of record views with "|".
 */
#include "support/RecordingEvents.h"

namespace tolvane::test {

std::string NameOf(Table table) {
    switch (table) {
        case Table::Work:
            return "Work";
        case Table::Var:
            return "Var";
        case Table::Eq:
            return "Eq";
    }
    // Reached only for a value that none of the cases covers, such as one cast from an
    // out-of-range integer.
    return "?";
}

std::string NameOf(Document document) {
    switch (document) {
        case Document::Worksheet:
            return "Worksheet";
        case Document::Variables:
            return "Variables";
        case Document::Equations:
            return "Equations";
    }
    return "?";
}

std::string NameOf(Window window) {
    switch (window) {
        case Window::Startup:
            return "Startup";
        case Window::Worksheet:
            return "Worksheet";
        case Window::Variables:
            return "Variables";
        case Window::Equations:
            return "Equations";
        case Window::Results:
            return "Results";
        case Window::Graph:
            return "Graph";
        case Window::Notes:
            return "Notes";
    }
    return "?";
}

std::string NameOf(RecordView views) {
    // Fixes the order of the views in the output, so a set with Picture and Cells always reads
    // "Cells|Picture".
    static constexpr struct {
        RecordView view;
        const char* name;
    } Names[] = {{RecordView::Cells, "Cells"},
                 {RecordView::Picture, "Picture"},
                 {RecordView::Results, "Results"},
                 {RecordView::Graph, "Graph"},
                 {RecordView::Notes, "Notes"}};
    std::string out;
    for (const auto& n : Names)
        if (Shows(views, n.view)) out += (out.empty() ? "" : "|") + std::string(n.name);
    return out;
}

// Keeps the recorded order. The prefix is matched only at the start of a line, so "removed" does
// not pick up a caption whose text contains that word.
std::vector<std::string> RecordingEvents::Lines(std::string_view prefix) const {
    std::vector<std::string> out;
    for (const std::string& line : lines)
        if (std::string_view(line).starts_with(prefix)) out.push_back(line);
    return out;
}

void RecordingEvents::RecordChanged(Table table, int row, RecordView views) {
    lines.push_back("changed " + NameOf(table) + " " + std::to_string(row) + " " + NameOf(views));
}

// Both numbers are written in decimal; two rows inserted at row 5 of the variables table give
// "inserted Var 5 2".
void RecordingEvents::RowsInserted(Table table, int at, int count) {
    lines.push_back("inserted " + NameOf(table) + " " + std::to_string(at) + " " +
                    std::to_string(count));
}

void RecordingEvents::RowsRemoved(Table table, int at, int count) {
    lines.push_back("removed " + NameOf(table) + " " + std::to_string(at) + " " +
                    std::to_string(count));
}

void RecordingEvents::DocumentShown(Document document) {
    lines.push_back("shown " + NameOf(document));
}

void RecordingEvents::DocumentSaved(Document document) {
    lines.push_back("saved " + NameOf(document));
}

// The caption text follows the colon and blank as given, so it may contain blanks of its own.
void RecordingEvents::FollowingCaption(Window window, std::string_view text) {
    lines.push_back("caption " + NameOf(window) + ": " + std::string(text));
}

void RecordingEvents::StoreCurrentNote(Document document) {
    lines.push_back("store-note " + NameOf(document));
}

void RecordingEvents::Updating(Window window, bool on) {
    lines.push_back("updating " + NameOf(window) + (on ? " on" : " off"));
}

void RecordingEvents::ShowWindow(Window window) {
    lines.push_back("show-window " + NameOf(window));
}

// Help calls go to help rather than lines, so they never shift the positions of the window events
// that tests compare.
void RecordingEvents::HelpColumn(std::string_view kind, int col) {
    help.push_back("column " + std::string(kind) + " " + std::to_string(col));
}

void RecordingEvents::HelpText(std::string_view text) {
    help.push_back("text " + std::string(text));
}

}  // namespace tolvane::test
