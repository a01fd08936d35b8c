#pragma once
// A note box that always holds the note of the record under its window's cursor (a Worksheet or
// an Equations record): an edit goes back only to the record it was made for. Loading a note is
// not an edit; storing writes the box only when the user changed it.
//
// Whoever moves, copies or deletes records calls Store() first (the clipboard and the record
// moves read the notes files), and Follow(row) afterwards.

#include <functional>
#include <string>

#include "files/NotesStore.h"

namespace tolvane {

class Workspace;
class NoteBoxView;
struct DocumentState;

class NoteBoxController {
  public:
    NoteBoxController(Workspace& ws, const NotesStore& store, NoteKind kind, NoteBoxView& view);

    // The cursor is on row, or the records moved under it: the box takes row's note, after an
    // edit not yet stored went to the record it belongs to.
    void Follow(int row);
    // Another document was loaded or made new: edits of the one before are gone with it.
    void DocumentShown(int row);
    // Records were put in or taken out above the box's record: its edit follows the record.
    void RowsInserted(int at, int count);
    void RowsRemoved(int at, int count);

    // The box's note goes to its record's temporary note when the user changed it.
    void Store();

    // Events of the box.
    void BoxChanged();  // any change of the contents, the controller's own loads included
    void BoxTouched();  // a click or a key in the box
    void EscPressed() { Store(); }
    void FocusLost() { Store(); }

    // The fonts command of the box's window.
    void Fonts();

    int BoxRow() const { return row_; }
    bool Changed() const { return changed_; }

    // The date stamp a change gives the document; tests fix it.
    std::function<std::string()> today;

  private:
    void Load(int row);
    bool Valid(int row) const;
    DocumentState& Document();
    void MarkDocumentChanged();

    Workspace& ws_;
    const NotesStore& store_;
    NoteKind kind_;
    NoteBoxView& view_;
    int row_ = 0;  // the record whose note the box holds; 0: none
    bool changed_ = false;
    bool loading_ = false;
};

}  // namespace tolvane
