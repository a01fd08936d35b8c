/*
 * Forwards each record-notes operation to the notes store, with the table mapped to a note kind;
 * erasing writes an empty temporary note.
 */
#include "files/StoredRecordNotes.h"

namespace tolvane {
namespace {

// Every table other than Work maps to Eq.
NoteKind KindOf(RecordNotes::Table table) {
    return table == RecordNotes::Table::Work ? NoteKind::Work : NoteKind::Eq;
}

}  // namespace

void StoredRecordNotes::Move(Table table, int s, int d) {
    store_.Move(KindOf(table), s, d);
}

void StoredRecordNotes::CopyToClipboard(Table table, int n) {
    store_.CopyToClipboard(KindOf(table), n);
}

void StoredRecordNotes::PasteFromClipboard(Table table, int n) {
    store_.PasteFromClipboard(KindOf(table), n);
}

void StoredRecordNotes::Erase(Table table, int n) {
    store_.WriteTemp(KindOf(table), n, "");
}

}  // namespace tolvane
