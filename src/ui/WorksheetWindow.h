#pragma once
// The Worksheet window "WORKSHEET": the menus, the distribution picture band and the record
// grid of the Worksheet. Its commands run the core's file commands, calculation and window
// settings; it hears of every change to the Worksheet through the core's events.

#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>

#include "files/FileSession.h"
#include "port/WorkspaceEvents.h"
#include "windows/CalculateMenu.h"

class QAction;
class QMenu;

namespace tolvane {
class WorksheetGrid;
class WorksheetPictureController;
class WorkNotesController;
class StoredRecordNotes;
class ResultsController;
class GraphController;
}  // namespace tolvane

namespace tolvane::ui {

class QtUi;
class RecordGridWidget;
class WorksheetPictureWidget;
class WorkNotesWindow;
class ResultsWindow;
class GraphWindow;

class WorksheetWindow : public QMainWindow, public WorkspaceEvents {
    Q_OBJECT
  public:
    WorksheetWindow(FileSession& session, QtUi& ui, QWidget* parent = nullptr);
    ~WorksheetWindow() override;

    // Opening: the check marks from the settings, then an empty Worksheet (File > New).
    void Open();

    // The record under the grid's cursor (1 before the grid has one).
    int CurrentRow() const;
    // Puts the grid's cursor on the record's Name.
    void SetCurrentRow(int row);

    // The menu command of that object name ("CalcThis", "WorkSave", ...), for tests and the
    // screenshots; nullptr when there is none.
    QAction* Command(const QString& name) const;
    WorksheetPictureWidget* Picture() const { return picture_; }
    RecordGridWidget* Grid() const { return grid_; }
    WorksheetGrid& GridController() const { return *gridController_; }
    WorkNotesWindow* Notes() const { return notes_.get(); }
    ResultsWindow* Results() const { return results_.get(); }
    GraphWindow* Graph() const { return graph_.get(); }

    // What the program does around the window.
    std::function<void()> closed;                       // after the window has closed
    std::function<void()> minimizeAll;                  // View > Minimize All Windows
    std::function<void()> showVariables;                // View > Variables Library
    std::function<void()> showEquations;                // View > Equations Library
    std::function<void(int, int)> showVariable;         // a variable's cell, found by a search
    std::function<void()> saveWindowSettings;           // View > Window Preferences
    std::function<void(const QString&)> statusChanged;  // for the tests: the status line

    // WorkspaceEvents
    void RecordChanged(Table table, int row, RecordView views) override;
    void RowsInserted(Table table, int at, int count) override;
    void RowsRemoved(Table table, int at, int count) override;
    void DocumentShown(Document document) override;
    void DocumentSaved(Document document) override;
    void FollowingCaption(Window window, std::string_view text) override;
    void StoreCurrentNote(Document document) override;
    void Updating(Window window, bool on) override;
    void ShowWindow(Window window) override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildMenus();
    void BuildFileMenu();
    void BuildEditMenu();
    void SearchAndReplace();
    void BuildViewMenu();
    void BuildCalculateMenu();
    void BuildToolsMenu();
    QAction* Add(QMenu* menu, const char* name, const QString& caption,
                 std::function<void()> command, const QKeySequence& shortcut = {});
    QAction* AddChecked(QMenu* menu, const char* name, const QString& caption,
                        std::function<void()> command);
    void Run(const std::function<void(FileSession&)>& command);
    void Calculate(CalcScope scope);
    void UpdateChecks();
    void ShowCaption();
    void FollowRow(int row);
    void BuildResultsAndGraph();

    FileSession& session_;
    Workspace& ws_;
    QtUi& ui_;
    CalculateMenu calculate_;
    WorksheetPictureWidget* picture_;
    std::unique_ptr<WorksheetPictureController> pictureController_;
    std::unique_ptr<WorkNotesWindow> notes_;
    std::unique_ptr<WorkNotesController> notesController_;
    std::unique_ptr<StoredRecordNotes> recordNotes_;
    std::unique_ptr<ResultsWindow> results_;
    std::unique_ptr<ResultsController> resultsController_;
    std::unique_ptr<GraphWindow> graph_;
    std::unique_ptr<GraphController> graphController_;
    RecordGridWidget* grid_;
    std::unique_ptr<WorksheetGrid> gridController_;
    std::map<QString, QAction*> commands_;
};

}  // namespace tolvane::ui
