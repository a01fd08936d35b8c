#pragma once
// Edit > Search and Replace: a term looked for in the Worksheet's names, descriptions, formulas
// and notes and in the Variables Library's names and descriptions, one kind of field at a time,
// each occurrence offered for replacement and replaced only when confirmed twice. A replaced
// name or formula makes the records that use it Incomplete; a replaced note keeps its
// formatting around the replacement. Cancel at any question ends the search where it is.

#include <functional>
#include <string>

#include "files/NotesStore.h"
#include "port/Ui.h"
#include "port/WorkspaceEvents.h"
#include "workspace/RecordNotes.h"

namespace tolvane {

class Workspace;

class SearchReplace {
  public:
    SearchReplace(Workspace& ws, Ui& ui, WorkspaceEvents& events, const NotesStore& store,
                  RecordNotes& notes);

    // Runs the search; startRow is the Worksheet row selected when it began, selected again when
    // the search walks to its end.
    void Run(int startRow);

    // Where an occurrence was found: the record (table, row) and the grid column of the field
    // (notes: 0), for the windows to select. Also how the start row is selected again.
    std::function<void(Table, int row, int col)> showPlace;
    // After the search, ended or cancelled: the Worksheet's grid takes the focus.
    std::function<void()> focusGrid;

    enum class Field { WorkName, WorkDescription, WorkFormula, WorkNotes, VarName, VarDescription };

  private:
    bool SearchField(Field field, int row);
    std::string FieldText(Field field, int row) const;
    void Apply(Field field, int row, const std::string& text, size_t at);
    void StoreText(Field field, int row, const std::string& text);

    Workspace& ws_;
    Ui& ui_;
    WorkspaceEvents& events_;
    const NotesStore& store_;
    RecordNotes& notes_;
    std::string term_;
    std::string replacement_;
    bool replacementAsked_ = false;
    bool found_ = false;
};

}  // namespace tolvane
