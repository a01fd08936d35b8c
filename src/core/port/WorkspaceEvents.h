#pragma once
// What the windows learn from the core: a record changed, rows came or went, a document was
// shown or saved, a caption follows the record, a window is wanted. The desktop program
// implements it (each window controller draws again what concerns it); tolvane-cli and the
// tests that do not care pass a NoWorkspaceEvents, the tests that do a recording fake.
//
// Who holds it: the three things that change the Workspace on the user's behalf hold it beside
// the Ui port, given when they are made: a calculation run (CalcRun), a file session
// (FileSession) and the status updater (StatusUpdater).
//
// Everything runs on the caller's thread. A calculation runs to its end inside the call that
// started it (its helper threads never call out); the user can act meanwhile only through
// Ui::Yield(), where the progress window's buttons may change the cancel word. So the events
// come in order, on the thread of the event loop, in the middle of the operation that makes
// them: a handler may read the Workspace at once, and must not change it.

#include <string_view>

#include "port/Window.h"

namespace tolvane {

enum class Table { Work, Var, Eq };

enum class Document { Worksheet, Variables, Equations };

// Which views of a record show something new; combined with |.
enum class RecordView : unsigned {
    Cells = 1,    // its row of the grid, the status colour included
    Picture = 2,  // the distribution picture
    Results = 4,  // the Results window's text and sensitivity panel
    Graph = 8,    // the Graph window
    Notes = 16,   // the note shown for it
    All = 31,
};

constexpr RecordView operator|(RecordView a, RecordView b) {
    return static_cast<RecordView>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool Shows(RecordView views, RecordView view) {
    return (static_cast<unsigned>(views) & static_cast<unsigned>(view)) != 0;
}

// The edit box of the window that started a status update shows this on yellow meanwhile.
inline constexpr std::string_view UpdatingText = "Updating...";

class WorkspaceEvents {
  public:
    virtual ~WorkspaceEvents() = default;

    // The record at row of table changed.
    virtual void RecordChanged(Table table, int row, RecordView views) = 0;
    // count records were put in at row `at` (the records from there down moved down by count),
    // or taken out from row `at` (the records below moved up). A calculation inserts the
    // worst-case records of a record below it; a status update removes those of records that
    // became Incomplete.
    virtual void RowsInserted(Table table, int at, int count) = 0;
    virtual void RowsRemoved(Table table, int at, int count) = 0;

    // A document was loaded, made new, appended to or imported into: its window shows the whole
    // table, its caption and its first record again.
    virtual void DocumentShown(Document document) = 0;
    // A document was written to its file (by a Backup too): its caption names the file.
    virtual void DocumentSaved(Document document) = 0;

    // The caption of a window that follows the record being worked: the Worksheet's summary
    // frame, the Results window, the notes window.
    virtual void FollowingCaption(Window window, std::string_view text) = 0;

    // Before a Worksheet or an Equations Library is saved, the note being edited goes to its
    // temporary file, so that the save takes it along.
    virtual void StoreCurrentNote(Document document) = 0;

    // While on, the edit box of the window (Worksheet or Variables) shows UpdatingText on
    // yellow; when off, its former text on white again.
    virtual void Updating(Window window, bool on) = 0;

    // The window is wanted on the screen (the Variables window, when a Worksheet load or save
    // needs its library).
    virtual void ShowWindow(Window window) = 0;

    // The data-entry help follows the grid being worked: the column the cursor went to in the
    // grid of kind ("Work", "Var", "Eq"), or a text of its own (the undefined-term question).
    // Only the help window listens, so the others need not say they do not.
    virtual void HelpColumn(std::string_view kind, int col) { (void)kind, (void)col; }
    virtual void HelpText(std::string_view text) { (void)text; }
};

}  // namespace tolvane
