#pragma once
// The worksheet notes window: its note box follows the record under the Worksheet's cursor,
// whether or not the window is shown; the window's caption names that record, and View > Notes
// shows and hides it.

#include <functional>
#include <string>

#include "windows/NoteBoxController.h"

namespace tolvane {

class Workspace;
class NotesStore;
class NotesView;

class WorkNotesController {
  public:
    WorkNotesController(Workspace& ws, const NotesStore& store, NotesView& view);

    // View > Notes: shows the window with the note of currentRow, or hides it.
    void Toggle(int currentRow);
    // See NoteBoxController; the caption follows the box's record.
    void Follow(int row);
    void DocumentShown(int row);
    void RowsInserted(int at, int count) { box_.RowsInserted(at, count); }
    void RowsRemoved(int at, int count) { box_.RowsRemoved(at, count); }
    void Store() { box_.Store(); }

    // Events of the box and the window.
    void BoxChanged() { box_.BoxChanged(); }
    void BoxTouched() { box_.BoxTouched(); }
    void EscPressed() { box_.EscPressed(); }
    void FocusLost() { box_.FocusLost(); }
    void Closed();  // the close box

    // Edit > Fonts for Worksheet Notes.
    void Fonts() { box_.Fonts(); }

    int BoxRow() const { return box_.BoxRow(); }
    bool Changed() const { return box_.Changed(); }
    NoteBoxController& Box() { return box_; }

  private:
    void ShowCaption();

    Workspace& ws_;
    NotesView& view_;
    NoteBoxController box_;
    bool checked_ = false;  // View > Notes carries its check mark: the window is shown

  public:
    // The date stamp a change gives the Worksheet; tests fix it.
    std::function<std::string()>& today = box_.today;
};

}  // namespace tolvane
