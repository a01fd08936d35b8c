#include "windows/WorkNotesController.h"

#include "files/NotesStore.h"
#include "files/RtfReader.h"
#include "files/RtfWriter.h"
#include "windows/NotesView.h"
#include "workspace/DateStamps.h"
#include "workspace/RecordNames.h"
#include "workspace/Workspace.h"

namespace tolvane {

WorkNotesController::WorkNotesController(Workspace& ws, const NotesStore& store, NotesView& view)
    : today([] { return GeneralDate(Now()); }), ws_(ws), store_(store), view_(view) {}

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
    Store();
    Load(row);
}

void WorkNotesController::DocumentShown(int row) {
    changed_ = false;
    Load(row);
}

void WorkNotesController::RowsInserted(int at, int count) {
    if (row_ >= at) row_ += count;
}

void WorkNotesController::RowsRemoved(int at, int count) {
    if (row_ >= at + count) {
        row_ -= count;
    } else if (row_ >= at) {
        row_ = 0;  // the record is gone, and its note with it
        changed_ = false;
    }
}

void WorkNotesController::Store() {
    if (!changed_) return;
    if (row_ >= 1 && row_ <= ws_.Work.Rows())
        store_.WriteTemp(NoteKind::Work, row_, WriteRtf(view_.Note()));
    changed_ = false;
}

void WorkNotesController::BoxChanged() {
    if (loading_) return;
    changed_ = true;
    // Whatever made the change (typing, a paste with the mouse, a dropped text, the fonts
    // command), the Worksheet now holds something unsaved.
    MarkWorksheetChanged();
}

void WorkNotesController::BoxTouched() {
    MarkWorksheetChanged();
}

void WorkNotesController::Closed() {
    Store();
    checked_ = false;
    if (ws_.WorkOpen) {
        view_.SetMenuChecked(false);
        ws_.Prefs.ShowNotes = 0;
    }
    ws_.NotesOpen = 0;
}

void WorkNotesController::Fonts() {
    std::optional<RtfFormat> chosen = view_.AskFont(view_.SelectionFormat());
    if (!chosen) return;
    view_.FormatSelection(*chosen);
    BoxChanged();
}

void WorkNotesController::Load(int row) {
    bool valid = row >= 1 && row <= ws_.Work.Rows();
    loading_ = true;
    view_.SetNote(valid ? ReadRtf(store_.ReadTemp(NoteKind::Work, row)) : RtfDocument{});
    loading_ = false;
    changed_ = false;
    row_ = valid ? row : 0;
    std::string name = valid ? ws_.Work[row].Name : std::string();
    std::string_view shown = TrimmedName(name);
    view_.SetCaption(shown.empty() ? std::string("NOTES") : "NOTES for " + std::string(shown));
}

void WorkNotesController::MarkWorksheetChanged() {
    ws_.Work.Saved = 0;
    ws_.Work.Stamp = today();
}

}  // namespace tolvane
