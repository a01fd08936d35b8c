#pragma once
// The Variables window "VARIABLES LIBRARY": the File menu and the record grid of the Variables
// Library, with the frame that names the selected variable. Its commands run the core's file
// commands; it hears of every change to the library through the core's events.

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
class VariablesGrid;
class VariablesPictureController;
class StoredRecordNotes;
}  // namespace tolvane

namespace tolvane::ui {

class RecordGridWidget;
class VariablesPictureWidget;

class VariablesWindow : public QMainWindow, public WorkspaceEvents {
    Q_OBJECT
  public:
    VariablesWindow(FileSession& session, Ui& ui, QWidget* parent = nullptr);
    ~VariablesWindow() override;

    // Opening: the place from the settings, then an empty library (File > New), left unchanged.
    void Open();
    // The window's width follows the grid's columns.
    void FitWidthToGrid();

    // The menu command of that object name ("VarSave", "VarExit", ...), for tests and the
    // screenshots; nullptr when there is none.
    QAction* Command(const QString& name) const;
    RecordGridWidget* Grid() const { return grid_; }
    VariablesGrid& GridController() const { return *gridController_; }
    VariablesPictureWidget* Picture() const { return picture_; }
    QString FrameCaption() const;

    std::function<void()> closed;  // after the window has closed

    // WorkspaceEvents
    void RecordChanged(Table table, int row, RecordView views) override;
    void RowsInserted(Table table, int at, int count) override;
    void RowsRemoved(Table table, int at, int count) override;
    void DocumentShown(Document document) override;
    void DocumentSaved(Document document) override;
    void FollowingCaption(Window window, std::string_view text) override;
    void StoreCurrentNote(Document) override {}
    void Updating(Window, bool) override {}
    void ShowWindow(Window window) override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // The place from the settings (or the designed one) and the width of the grid.
    void Place();
    void BuildFileMenu();
    QAction* Add(QMenu* menu, const char* name, const QString& caption,
                 std::function<void(FileSession&)> command, const QKeySequence& shortcut = {});
    void ShowCaption();

    FileSession& session_;
    Workspace& ws_;
    QGroupBox* frame_;
    RecordGridWidget* grid_;
    VariablesPictureWidget* picture_;
    std::unique_ptr<StoredRecordNotes> recordNotes_;
    std::unique_ptr<VariablesGrid> gridController_;
    std::unique_ptr<VariablesPictureController> pictureController_;
    std::map<QString, QAction*> commands_;
    bool exiting_ = false;  // the close was asked for by File > Exit
    bool placed_ = false;   // placed and fitted to the grid once
};

}  // namespace tolvane::ui
