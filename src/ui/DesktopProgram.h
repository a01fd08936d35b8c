#pragma once
// The desktop program: the Workspace and its ports, the start-up window and the windows it
// opens. Lives from the start-up to the confirmed exit.

#include <QString>
#include <filesystem>
#include <memory>

#include "files/FileSession.h"
#include "ui/EventFanOut.h"
#include "ui/QtUi.h"
#include "workspace/Workspace.h"

namespace tolvane::ui {

class EquationsWindow;
class HelpWindows;
class StartupWindow;
class VariablesWindow;
class WorksheetWindow;

class DesktopProgram {
  public:
    explicit DesktopProgram(const QString& version);
    ~DesktopProgram();

    // The start-up: the program folder and its settings, then the start-up window. False when
    // the folder cannot be used (the user has been told).
    bool Start(const std::filesystem::path& programFolder);

    // The start-up window's WorkSheet button.
    void OpenWorksheet();
    // The library windows: shown again as they were left, or opened (the Equations window with
    // a new library, as every opening of it starts one).
    void OpenVariables();
    void OpenEquations();
    // The Worksheet window with the file loaded (a file opened from the desktop).
    bool OpenFile(const QString& path);

    // View > Minimize All Windows and Window Preferences > Save Window Settings.
    void MinimizeAll();
    void SaveWindowSettings();

    // Whether the user confirmed the exit; the event loop has been told to end.
    bool Exited() const { return exited_; }

    Workspace& Ws() { return ws_; }
    QtUi& Ui() { return ui_; }
    FileSession& Session() { return session_; }
    StartupWindow& Startup() { return *startup_; }
    WorksheetWindow* Worksheet() { return worksheet_.get(); }
    VariablesWindow& Variables() { return *variables_; }
    EquationsWindow& Equations() { return *equations_; }
    HelpWindows& Help() { return *help_; }

  private:
    bool QueryExit();
    void RecordWindowClosed();

    Workspace ws_;
    QtUi ui_{ws_};
    EventFanOut events_;
    FileSession session_{ws_, ui_, events_};
    std::unique_ptr<HelpWindows> help_;
    std::unique_ptr<StartupWindow> startup_;
    std::unique_ptr<WorksheetWindow> worksheet_;
    std::unique_ptr<VariablesWindow> variables_;
    std::unique_ptr<EquationsWindow> equations_;
    bool exited_ = false;
};

}  // namespace tolvane::ui
