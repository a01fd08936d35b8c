#pragma once
// The Equations window "EQUATIONS LIBRARY": the File and Edit menus, the record grid of the
// Equations Library and, above it, the frame with the note of the equation under the cursor.
// Its commands run the core's file commands; it hears of every change to the library through
// the core's events.

#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>

#include "files/FileSession.h"
#include "port/WorkspaceEvents.h"

class QAction;
class QGroupBox;
class QMenu;

namespace tolvane {
class EquationsGrid;
class NoteBoxController;
class StoredRecordNotes;
}  // namespace tolvane

namespace tolvane::ui {

class NoteBox;
class RecordGridWidget;

class EquationsWindow : public QMainWindow, public WorkspaceEvents {
    Q_OBJECT
  public:
    EquationsWindow(FileSession& session, Ui& ui, QWidget* parent = nullptr);
    ~EquationsWindow() override;

    // Opening: the place from the settings, then a new, empty library.
    void Open();
    // The window's width follows the grid's columns.
    void FitWidthToGrid();

    // The menu command of that object name ("EqSave", "EqFonts", ...), for tests and the
    // screenshots; nullptr when there is none.
    QAction* Command(const QString& name) const;
    RecordGridWidget* Grid() const { return grid_; }
    EquationsGrid& GridController() const { return *gridController_; }
    NoteBox* Notes() const { return notes_; }
    NoteBoxController& NotesController() const { return *notesController_; }
    QString FrameCaption() const;

    std::function<void()> closed;  // after the window has closed

    // WorkspaceEvents
    void RecordChanged(Table table, int row, RecordView views) override;
    void RowsInserted(Table table, int at, int count) override;
    void RowsRemoved(Table table, int at, int count) override;
    void DocumentShown(Document document) override;
    void DocumentSaved(Document document) override;
    void FollowingCaption(Window window, std::string_view text) override;
    void StoreCurrentNote(Document document) override;
    void Updating(Window, bool) override {}
    void ShowWindow(Window window) override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildMenus();
    QAction* Add(QMenu* menu, const char* name, const QString& caption,
                 std::function<void()> command, const QKeySequence& shortcut = {});
    void ShowCaption();
    void NotesEscaped();

    FileSession& session_;
    Workspace& ws_;
    QGroupBox* frame_;
    NoteBox* notes_;
    RecordGridWidget* grid_;
    std::unique_ptr<StoredRecordNotes> recordNotes_;
    std::unique_ptr<EquationsGrid> gridController_;
    std::unique_ptr<NoteBoxController> notesController_;
    std::map<QString, QAction*> commands_;
    bool exiting_ = false;  // the close was asked for by File > Exit
};

}  // namespace tolvane::ui
