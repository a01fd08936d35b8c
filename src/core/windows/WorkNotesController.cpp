/*
 * Wraps a NoteBoxController for Worksheet notes and keeps the window's shown state, the View >
 * Notes check mark, Prefs.ShowNotes and NotesOpen in step. It retitles the window after the box
 * follows a record. Toggle and Closed store the box's note before the window goes away.
 */
#include "windows/WorkNotesController.h"

#include "windows/NotesView.h"
#include "workspace/RecordNames.h"
#include "workspace/Workspace.h"

namespace tolvane {

WorkNotesController::WorkNotesController(Workspace& ws, const NotesStore& store, NotesView& view)
    : ws_(ws), view_(view), box_(ws, store, NoteKind::Work, view) {}

void WorkNotesController::Toggle(int currentRow) {
    // The check mark decides, not the preference: a start-up with the notes window wanted sets
    // the preference before the window is first shown.
    if (checked_) {
        Store();
        checked_ = false;
        view_.SetMenuChecked(false);
        ws_.Prefs.ShowNotes = 0;
        view_.SetShown(false);
        ws_.NotesOpen = 0;
        return;
    }
    checked_ = true;
    view_.SetMenuChecked(true);
    ws_.Prefs.ShowNotes = 1;
    view_.SetShown(true);
    ws_.NotesOpen = 1;
    Follow(currentRow);
}

void WorkNotesController::Follow(int row) {
    box_.Follow(row);
    ShowCaption();
}

void WorkNotesController::DocumentShown(int row) {
    box_.DocumentShown(row);
    ShowCaption();
}

void WorkNotesController::Closed() {
    Store();
    checked_ = false;
    // When the Worksheet is not open, the check mark and the ShowNotes preference are left as they
    // were.
    if (ws_.WorkOpen) {
        view_.SetMenuChecked(false);
        ws_.Prefs.ShowNotes = 0;
    }
    ws_.NotesOpen = 0;
}

void WorkNotesController::ShowCaption() {
    const int row = box_.BoxRow();
    std::string name = row >= 1 ? ws_.Work[row].Name : std::string();
    std::string_view shown = TrimmedName(name);
    // No record (row 0) or a name that trims to nothing gives the plain caption "NOTES".
    view_.SetCaption(shown.empty() ? std::string("NOTES") : "NOTES for " + std::string(shown));
}

}  // namespace tolvane
