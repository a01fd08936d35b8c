/*
 * Builds the desktop program's windows around one Workspace, its Qt port and a file session, and
 * wires them together. The constructor makes the help windows, the start-up window and the hidden
 * Variables and Equations windows at once, and registers each with the event fan-out so that the
 * core's events reach them. The Worksheet window is made only when it is first opened. Start must
 * run after construction before anything is shown. The start-up window's buttons lead to the Open
 * methods, a closing window leads back to the start-up window through RecordWindowClosed, and
 * QueryExit unregisters the listeners and ends the event loop once the session agrees.
 */
#include "ui/DesktopProgram.h"

#include <QApplication>
#include <QFileInfo>

#include "app/ProgramDocuments.h"
#include "app/Startup.h"
#include "app/WindowLayout.h"
#include "files/DocumentFiles.h"
#include "ui/DesktopReports.h"
#include "ui/EntryHelpWindow.h"
#include "ui/EquationsWindow.h"
#include "ui/GraphWindow.h"
#include "ui/HelpWindows.h"
#include "ui/ResultsWindow.h"
#include "ui/StartupWindow.h"
#include "ui/VariablesWindow.h"
#include "ui/WindowPlacement.h"
#include "ui/WorkNotesWindow.h"
#include "ui/WorksheetWindow.h"
#include "windows/EquationsGrid.h"
#include "windows/VariablesGrid.h"
#include "windows/WorksheetGrid.h"

namespace tolvane::ui {

namespace {

// The settings' rectangles of the windows of this program.
constexpr int EntryHelpRect = 1;
constexpr int ResultsRect = 2;
constexpr int StartupRect = 4;
constexpr int GraphRect = 5;
constexpr int WorksheetRect = 7;
constexpr int NotesRect = 9;
// The Equations window places itself with its own constant of the same value, so both numbers must
// stay equal.
constexpr int EquationsRect = 3;
constexpr int VariablesRect = 6;

}  // namespace

DesktopProgram::DesktopProgram(const QString& version)
    : help_(std::make_unique<HelpWindows>(ws_)),
      startup_(std::make_unique<StartupWindow>(version)) {
    // The help entry window is registered here and forgotten again in the destructor and in
    // QueryExit.
    events_.Listen(&help_->Entry());
    help_->manual = [this] { OpenProgramDocument(ws_, ui_, ManualDocument, OpenWithDesktop); };
    // The start-up window asks this object whether it may exit; QueryExit answers false when the
    // session refuses.
    startup_->queryExit = [this] { return QueryExit(); };
    StartupWindow* s = startup_.get();
    QObject::connect(s, &StartupWindow::worksheetWanted, [this] { OpenWorksheet(); });
    QObject::connect(s, &StartupWindow::equationsWanted, [this] { OpenEquations(); });
    QObject::connect(s, &StartupWindow::variablesWanted, [this] { OpenVariables(); });
    QObject::connect(s, &StartupWindow::welcomeWanted,
                     [this] { OpenProgramDocument(ws_, ui_, WelcomeDocument, OpenWithDesktop); });
    QObject::connect(s, &StartupWindow::manualWanted,
                     [this] { OpenProgramDocument(ws_, ui_, ManualDocument, OpenWithDesktop); });
    // The Qt port learns which widget stands for each window, so that the core's requests for a
    // window reach it.
    ui_.SetWindow(Window::Startup, startup_.get());
    // Made at once, hidden: a Worksheet loaded or started brings its library and shows it.
    variables_ = std::make_unique<VariablesWindow>(session_, ui_);
    events_.Listen(variables_.get());
    ui_.SetWindow(Window::Variables, variables_.get());
    // Closing the Variables window tells the help controller and brings the start-up window back.
    variables_->closed = [this] { RecordWindowClosed(); };
    // The column callback reads the grid's current column each time it is called, not once when
    // the menu is added.
    help_->AddMenu(*variables_, "Var", [this] { return variables_->GridController().Col(); });
    equations_ = std::make_unique<EquationsWindow>(session_, ui_);
    events_.Listen(equations_.get());
    ui_.SetWindow(Window::Equations, equations_.get());
    equations_->closed = [this] { RecordWindowClosed(); };
    help_->AddMenu(*equations_, "Eq", [this] { return equations_->GridController().Col(); });
}

// Unregistering in the body, before the members are destroyed, keeps the fan-out from holding
// pointers to windows that are gone. worksheet_ may never have been made. After QueryExit, these
// calls find nothing to remove.
DesktopProgram::~DesktopProgram() {
    events_.Forget(&help_->Entry());
    if (worksheet_) events_.Forget(worksheet_.get());
    events_.Forget(variables_.get());
    events_.Forget(equations_.get());
}

bool DesktopProgram::Start(const std::filesystem::path& programFolder) {
    // When the program folder cannot be used, nothing is shown.
    if (!StartUp(ws_, ui_, programFolder)) return false;
    // Helper threads kept on processors of their own calculate faster here, as on the command line.
    ws_.PinWorkers = true;
    // The start-up window takes its place from the settings' rectangle 4 before it is first shown.
    PlaceWindow(*startup_, ws_.Prefs, StartupRect);
    help_->Place();
    startup_->show();
    startup_->activateWindow();
    return true;
}

void DesktopProgram::OpenWorksheet() {
    // An open Worksheet window is only brought forward; it is not opened again.
    if (ws_.WorkOpen == 1 && worksheet_) {
        worksheet_->raise();
        worksheet_->activateWindow();
        return;
    }
    // The window is made once and kept after it closes, so the listener and the callbacks below
    // are wired only once.
    if (!worksheet_) {
        worksheet_ = std::make_unique<WorksheetWindow>(session_, ui_);
        events_.Listen(worksheet_.get());
        ui_.SetWindow(Window::Worksheet, worksheet_.get());
        ui_.SetWindow(Window::Notes, worksheet_->Notes());
        ui_.SetWindow(Window::Results, worksheet_->Results());
        ui_.SetWindow(Window::Graph, worksheet_->Graph());
        worksheet_->closed = [this] { RecordWindowClosed(); };
        help_->AddMenu(*worksheet_, "Work", [this] { return worksheet_->GridController().Col(); });
        worksheet_->minimizeAll = [this] { MinimizeAll(); };
        worksheet_->saveWindowSettings = [this] { SaveWindowSettings(); };
        worksheet_->showVariables = [this] { OpenVariables(); };
        worksheet_->showEquations = [this] { OpenEquations(); };
        worksheet_->showVariable = [this](int row, int col) {
            OpenVariables();
            variables_->GridController().SelectCell(row, col);
        };
        // The Notes, Results and Graph windows are placed from the settings only when they are
        // made; later openings leave them where the user moved them.
        PlaceWindow(*worksheet_->Notes(), ws_.Prefs, NotesRect);
        PlaceWindow(*worksheet_->Results(), ws_.Prefs, ResultsRect);
        // The Graph window keeps the size its graphs give it; only its place is taken.
        const QSize graphSize = worksheet_->Graph()->size();
        PlaceWindow(*worksheet_->Graph(), ws_.Prefs, GraphRect);
        worksheet_->Graph()->resize(graphSize);
    }
    worksheet_->Open();
    // With the ShowNotes preference at 1, the WorkNotes menu command is triggered as if the user
    // had chosen it.
    if (ws_.Prefs.ShowNotes == 1) worksheet_->Command("WorkNotes")->trigger();
    help_->WindowOpened("Work", worksheet_->GridController().Col());
    worksheet_->activateWindow();
}

void DesktopProgram::OpenVariables() {
    // The window keeps its library while closed (a Worksheet's library among them); an empty
    // one is simply started afresh.
    if (ws_.Var.Count() <= 1 && ws_.Var[1].IsBlank() && ws_.Var.Saved == 1) {
        variables_->Open();
    } else {
        ws_.VarOpen = 1;
        variables_->show();
    }
    help_->WindowOpened("Var", variables_->GridController().Col());
    variables_->raise();
    variables_->activateWindow();
}

void DesktopProgram::OpenEquations() {
    // Only a window that is both flagged open and visible is brought forward; any other case runs
    // Open, which starts a new library through EqNew.
    if (ws_.EqOpen == 1 && equations_->isVisible()) {
        equations_->raise();
        equations_->activateWindow();
        return;
    }
    equations_->Open();
    help_->WindowOpened("Eq", equations_->GridController().Col());
    equations_->activateWindow();
}

bool DesktopProgram::OpenFile(const QString& path) {
    // The Worksheet window is opened first, so that it exists to show the loaded document.
    OpenWorksheet();
    // QFileInfo resolves a relative path against the current directory.
    QString full = QFileInfo(path).absoluteFilePath();
    return LoadDocument(session_, ".TV", full.toStdString());
}

void DesktopProgram::MinimizeAll() {
    ui_.DisableWindows();
    if (ws_.HelpOpen == 1) help_->Entry().showMinimized();
    if (startup_->isVisible()) startup_->showMinimized();
    if (worksheet_) {
        if (worksheet_->Results()->isVisible()) worksheet_->Results()->showMinimized();
        if (worksheet_->Graph()->isVisible()) worksheet_->Graph()->showMinimized();
        if (worksheet_->Notes()->isVisible()) worksheet_->Notes()->showMinimized();
        if (ws_.WorkOpen == 1) worksheet_->showMinimized();
    }
    ui_.EnableWindows();
}

void DesktopProgram::SaveWindowSettings() {
    std::vector<WindowState> windows;
    // Each entry records the rectangle number, the open flag, the minimized state and the place in
    // twips. A null widget adds nothing.
    auto add = [&windows](int rect, bool open, const QWidget* w) {
        if (!w) return;
        windows.push_back({rect, open, w->isMinimized(), TwipsOf(PlaceOf(*w))});
    };
    // The start-up window is always saved as open.
    add(StartupRect, true, startup_.get());
    add(EntryHelpRect, ws_.HelpOpen == 1, &help_->Entry());
    if (worksheet_) {
        add(WorksheetRect, ws_.WorkOpen == 1, worksheet_.get());
        add(ResultsRect, ws_.ResultsOpen == 1, worksheet_->Results());
        add(GraphRect, ws_.GraphOpen == 1, worksheet_->Graph());
        add(NotesRect, ws_.NotesOpen == 1, worksheet_->Notes());
    }
    add(VariablesRect, ws_.VarOpen == 1, variables_.get());
    add(EquationsRect, ws_.EqOpen == 1, equations_.get());
    // WindowSet receives only the windows that exist, in the order added above.
    WindowSet(ws_, ui_, windows);
}

void DesktopProgram::RecordWindowClosed() {
    help_->Entry().Controller().RecordWindowClosed();
    startup_->show();
    startup_->raise();
}

bool DesktopProgram::QueryExit() {
    // When the session refuses, nothing changes and the program keeps running.
    if (!tolvane::QueryExit(session_)) return false;
    exited_ = true;
    // From here on, the windows hear no more of the core's events.
    events_.Forget(&help_->Entry());
    if (worksheet_) events_.Forget(worksheet_.get());
    events_.Forget(variables_.get());
    events_.Forget(equations_.get());
    // exited_ is set before the event loop is asked to end, so Exited already reports the exit.
    QCoreApplication::quit();
    return true;
}

}  // namespace tolvane::ui
