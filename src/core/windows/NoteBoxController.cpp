/*
 * Ties a rich-text note box to one Worksheet or Equations record. Load fills the box from the
 * record's temporary note, a user edit sets changed_, and Store writes the box back only to the
 * record row_ names. Row insertions and removals shift row_, so a pending edit follows its record.
 * Each user change marks the matching document unsaved with today's stamp.
 */
#include "windows/NoteBoxController.h"

#include "files/RtfReader.h"
#include "files/RtfWriter.h"
#include "windows/NoteBoxView.h"
#include "workspace/DateStamps.h"
#include "workspace/Workspace.h"

namespace tolvane {

NoteBoxController::NoteBoxController(Workspace& ws, const NotesStore& store, NoteKind kind,
                                     NoteBoxView& view)
    : today([] { return GeneralDate(Now()); }), ws_(ws), store_(store), kind_(kind), view_(view) {}

void NoteBoxController::Follow(int row) {
    Store();
    Load(row);
}

void NoteBoxController::DocumentShown(int row) {
    changed_ = false;
    Load(row);
}

void NoteBoxController::RowsInserted(int at, int count) {
    // Rows inserted at or above row_ push its record down by count.
    if (row_ >= at) row_ += count;
}

void NoteBoxController::RowsRemoved(int at, int count) {
    // Rows wholly above the record shift row_ up: row_ 7, at 2, count 3 gives 4.
    if (row_ >= at + count) {
        row_ -= count;
    } else if (row_ >= at) {
        row_ = 0;  // the record is gone, and its note with it
        changed_ = false;
    }
}

void NoteBoxController::Store() {
    if (!changed_) return;
    if (Valid(row_)) store_.WriteTemp(kind_, row_, WriteRtf(view_.Note()));
    changed_ = false;
}

void NoteBoxController::BoxChanged() {
    // SetNote during Load may report a change; loading_ keeps that report from counting as an
    // edit.
    if (loading_) return;
    changed_ = true;
    // Whatever made the change (typing, a paste with the mouse, a dropped text, the fonts
    // command), the document now holds something unsaved.
    MarkDocumentChanged();
}

void NoteBoxController::BoxTouched() {
    MarkDocumentChanged();
}

void NoteBoxController::Fonts() {
    std::optional<RtfFormat> chosen = view_.AskFont(view_.SelectionFormat());
    if (!chosen) return;
    view_.FormatSelection(*chosen);
    BoxChanged();
}

void NoteBoxController::Load(int row) {
    bool valid = Valid(row);
    loading_ = true;
    view_.SetNote(valid ? ReadRtf(store_.ReadTemp(kind_, row)) : RtfDocument{});
    loading_ = false;
    changed_ = false;
    // An invalid row leaves the box empty and row_ 0, so a later Store writes nothing.
    row_ = valid ? row : 0;
}

bool NoteBoxController::Valid(int row) const {
    return row >= 1 && row <= (kind_ == NoteKind::Work ? ws_.Work.Rows() : ws_.Eq.Rows());
}

DocumentState& NoteBoxController::Document() {
    if (kind_ == NoteKind::Work) return ws_.Work;
    return ws_.Eq;
}

void NoteBoxController::MarkDocumentChanged() {
    DocumentState& doc = Document();
    doc.Saved = 0;
    doc.Stamp = today();
}

}  // namespace tolvane
