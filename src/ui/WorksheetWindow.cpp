/*
 * Builds and drives the Worksheet main window: the picture band above the record grid, each paired
 * with its controller, plus separate notes, results and graph windows whose controllers follow the
 * current record. Every menu command is made by Add, which closes the grid's edit box before the
 * command and refreshes the check marks after it, and is kept by object name so Command can find
 * it again. The core's events are filtered to the Worksheet's table, document or window and passed
 * on to the controllers. FollowRow is the one path that moves the picture, notes, results and
 * graph together onto a record.
 */
#include "ui/WorksheetWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QVBoxLayout>

#include "app/WindowLayout.h"
#include "calc/MakeModel.h"
#include "files/AppendDocument.h"
#include "files/FileCommands.h"
#include "files/StoredRecordNotes.h"
#include "files/TextImport.h"
#include "stats/StatusUpdate.h"
#include "ui/DesktopReports.h"
#include "ui/GraphWindow.h"
#include "ui/QtText.h"
#include "ui/QtUi.h"
#include "ui/RecordGridWidget.h"
#include "ui/ResultsWindow.h"
#include "ui/ScreenUnits.h"
#include "ui/WindowPlacement.h"
#include "ui/WorkNotesWindow.h"
#include "ui/WorksheetPictureWidget.h"
#include "windows/GraphController.h"
#include "windows/GridKind.h"
#include "windows/ResultsController.h"
#include "windows/SearchReplace.h"
#include "windows/WorkNotesController.h"
#include "windows/WorksheetClose.h"
#include "windows/WorksheetGrid.h"
#include "windows/WorksheetPictureController.h"
#include "workspace/FormatValue.h"

namespace tolvane::ui {

namespace {

// The settings' rectangle of the Worksheet window.
constexpr int WorksheetRect = 7;

}  // namespace

// Order matters: the grid controller takes a reference to recordNotes_, so the notes store is made
// before it. The menus are built last, after every controller exists.
WorksheetWindow::WorksheetWindow(FileSession& session, QtUi& ui, QWidget* parent)
    : QMainWindow(parent),
      session_(session),
      ws_(session.ws),
      ui_(ui),
      calculate_(session.ws, ui, session.events) {
    setWindowTitle("WORKSHEET");
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(Pixels(50), 0, Pixels(50), Pixels(50));
    // The picture widget and the grid are owned by the central widget through Qt parenting; only
    // their controllers are held in unique_ptrs.
    picture_ = new WorksheetPictureWidget(central);
    pictureController_ =
        std::make_unique<WorksheetPictureController>(ws_, ui_, session.events, *picture_);
    picture_->SetController(pictureController_.get());
    layout->addWidget(picture_);
    recordNotes_ = std::make_unique<StoredRecordNotes>(session.notes);
    grid_ = new RecordGridWidget(GridKind::Worksheet(), central);
    gridController_ =
        std::make_unique<WorksheetGrid>(ws_, ui_, session.events, *recordNotes_, *grid_);
    grid_->SetController(gridController_.get());
    layout->addWidget(grid_, 1);
    setCentralWidget(central);
    // The grid reports caption changes, and they become the window title directly.
    connect(grid_, &RecordGridWidget::captionChanged, this, &QWidget::setWindowTitle);
    // The picture picks the column; the row is always the current record, clamped to 1 by
    // CurrentRow.
    picture_->selectLimitColumn = [this](int column) {
        gridController_->SelectCell(CurrentRow(), column);
    };
    picture_->focusGrid = [this] { grid_->FocusGrid(); };

    // The notes, results and graph windows have no Qt parent, so they live exactly as long as
    // their unique_ptrs.
    notes_ = std::make_unique<WorkNotesWindow>();
    notesController_ = std::make_unique<WorkNotesController>(ws_, session.notes, *notes_);
    notes_->SetController(notesController_.get());
    // This keeps View > Notes in step when the notes window opens or closes by itself. Command
    // returns nullptr until BuildMenus has run, hence the check.
    notes_->menuChecked = [this](bool on) {
        if (QAction* a = Command("WorkNotes")) a->setChecked(on);
    };
    BuildResultsAndGraph();
    BuildMenus();
}

void WorksheetWindow::BuildResultsAndGraph() {
    results_ = std::make_unique<ResultsWindow>();
    resultsController_ = std::make_unique<ResultsController>(ws_, ui_, *results_);
    results_->SetController(resultsController_.get());
    results_->menuChecked = [this](bool on) {
        if (QAction* a = Command("WorksheetResults")) a->setChecked(on);
    };
    // Escape in the results window hands the focus back to the grid, but only while the Worksheet
    // window is visible.
    results_->escape = [this] {
        if (isVisible()) grid_->FocusGrid();
    };
    graph_ = std::make_unique<GraphWindow>();
    graphController_ = std::make_unique<GraphController>(ws_, *graph_);
    graph_->SetController(graphController_.get());
    graph_->menuChecked = [this](bool on) {
        if (QAction* a = Command("WorkGraph")) a->setChecked(on);
    };
}

// The grid's controller goes before the grid: the edit box losing the focus while the window
// closes must not reach it.
WorksheetWindow::~WorksheetWindow() {
    grid_->SetController(nullptr);
}

// The action is recorded in commands_ under name. A second Add with the same name replaces the
// earlier entry, so Command finds only the latest action.
QAction* WorksheetWindow::Add(QMenu* menu, const char* name, const QString& caption,
                              std::function<void()> command, const QKeySequence& shortcut) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    if (!shortcut.isEmpty()) a->setShortcut(shortcut);
    // Every command finds the entry being typed already in its record.
    connect(a, &QAction::triggered, this, [this, command] {
        gridController_->CloseEditBox();
        command();
        // Check marks are re-read from the state after every command. For example, choosing
        // Quick-Calc clears Standard Calc's mark, even though Qt toggled only the action that was
        // clicked.
        UpdateChecks();
    });
    commands_[name] = a;
    return a;
}

QAction* WorksheetWindow::AddChecked(QMenu* menu, const char* name, const QString& caption,
                                     std::function<void()> command) {
    // Checked commands get no shortcut. Qt flips the mark on each trigger, and UpdateChecks then
    // resets the marks it knows about from the workspace.
    QAction* a = Add(menu, name, caption, std::move(command));
    a->setCheckable(true);
    return a;
}

// Returns nullptr for an unknown name. UpdateChecks dereferences the result without checking, so
// it relies on every name it uses having been added.
QAction* WorksheetWindow::Command(const QString& name) const {
    auto it = commands_.find(name);
    return it == commands_.end() ? nullptr : it->second;
}

// Adapts a core file command, which takes the session, to a menu lambda.
void WorksheetWindow::Run(const std::function<void(FileSession&)>& command) {
    command(session_);
}

void WorksheetWindow::BuildMenus() {
    BuildFileMenu();
    BuildEditMenu();
    BuildViewMenu();
    BuildCalculateMenu();
    BuildToolsMenu();
}

void WorksheetWindow::BuildFileMenu() {
    QMenu* m = menuBar()->addMenu("&File");
    Add(
        m, "WorkNew", "&New", [this] { Run(WorkNew); }, QKeySequence::New);
    Add(
        m, "WorkLoad", "&Open", [this] { Run(WorkLoad); }, QKeySequence::Open);
    Add(
        m, "WorkSave", "&Save", [this] { Run(WorkSave); }, QKeySequence::Save);
    Add(m, "WorkBackup", "&Backup", [this] { Run(WorkBackup); });
    Add(m, "WorkErase", "&Delete", [this] { Run(WorkErase); });
    Add(m, "WorkAppendFile", "&Append", [this] { Run(WorkAppend); });
    // Any nonzero value of RawDataOn becomes 0 and 0 becomes 1. The mark in UpdateChecks shows
    // only the value 1.
    AddChecked(m, "SaveDataText", "&Export Text File",
               [this] { ws_.Prefs.RawDataOn = ws_.Prefs.RawDataOn ? 0 : 1; });
    Add(m, "WorkImport", "&Import Text File", [this] { Run(WorkImport); });
    m->addSeparator();
    // The current record is read before printing and selected again afterwards through
    // SetCurrentRow, which also makes every view follow it.
    Add(m, "WorkPrint", "&Print", [this] {
        notesController_->Store();
        gridController_->CloseEditBox();
        int row = CurrentRow();
        PrintWorksheet(session_, row);
        SetCurrentRow(row);
        grid_->FocusGrid();
    });
    Add(m, "WCAReport", "&WCA Report Template", [this] {
        SaveWcaTemplate(session_);
        grid_->FocusGrid();
    });
    m->addSeparator();
    Add(m, "WorkExit", "E&xit", [this] { close(); });
}

void WorksheetWindow::BuildEditMenu() {
    QMenu* m = menuBar()->addMenu("&Edit");
    // Wraps a WorksheetGrid member so the open note is stored before the record changes hands, and
    // the notes then follow whatever record is current afterwards.
    auto records = [this](void (WorksheetGrid::*command)()) {
        return [this, command] {
            notesController_->Store();
            ((*gridController_).*command)();
            notesController_->Follow(CurrentRow());
        };
    };
    Add(m, "WorkCut", "Cut Record", records(&WorksheetGrid::CutRecord), QKeySequence("Ctrl+X"));
    Add(m, "WorkCopy", "Copy Record", records(&WorksheetGrid::CopyRecord), QKeySequence("Ctrl+C"));
    Add(m, "WorkInsert", "Insert Record", records(&WorksheetGrid::InsertRecord),
        QKeySequence("Ctrl+V"));
    // A disabled hint entry. It bypasses Add, so it is not in commands_ and runs nothing.
    QAction* hint = m->addAction("Use Ctrl-Ins/Shift-Ins to Copy/Paste Cells");
    hint->setEnabled(false);
    m->addSeparator();
    Add(m, "WorkFonts", "&Fonts for Worksheet Notes", [this] { notesController_->Fonts(); });
    // A fresh StoredRecordNotes over the session's notes is built for the updater. The grid is
    // redrawn only when the updater reports that it changed something, and the row is selected
    // again either way.
    Add(m, "WorkMark", "&Mark All Records Incomplete", [this] {
        notesController_->Store();
        StoredRecordNotes notes(session_.notes);
        StatusUpdater updater(ws_, ui_, session_.events, notes);
        gridController_->CloseEditBox();
        int row = CurrentRow();
        if (updater.MarkAllRecordsIncomplete(row)) gridController_->ShowDocument();
        SetCurrentRow(row);
    });
    Add(m, "WorkSearch", "&Search and Replace", [this] { SearchAndReplace(); });
}

// Each occurrence is shown where it is: its record selected in its window, on its field.
void WorksheetWindow::SearchAndReplace() {
    notesController_->Store();
    gridController_->CloseEditBox();
    SearchReplace search(ws_, ui_, session_.events, session_.notes, *recordNotes_);
    // Hits in the Variables table go to the showVariable callback, if one is set. A Worksheet hit
    // selects its row on column 2 first; a column above 0 then moves the cursor onto the field
    // that matched.
    search.showPlace = [this](Table table, int row, int col) {
        if (table == Table::Var) {
            if (showVariable) showVariable(row, col);
            return;
        }
        SetCurrentRow(row);
        if (col > 0) gridController_->SelectCell(row, col);
    };
    search.focusGrid = [this] { grid_->setFocus(); };
    // The search starts from the current record.
    search.Run(CurrentRow());
}

void WorksheetWindow::BuildViewMenu() {
    QMenu* m = menuBar()->addMenu("&View");
    AddChecked(m, "WorksheetResults", "&Results",
               [this] { resultsController_->Toggle(CurrentRow()); });
    AddChecked(m, "WorkGraph", "&Graphs", [this] {
        graphController_->Toggle(CurrentRow());
        graph_->FocusSliderWhenTall();
    });
    AddChecked(m, "WorkNotes", "&Notes", [this] { notesController_->Toggle(CurrentRow()); });
    // The two libraries' windows, which the start-up window is not always at hand to open.
    Add(m, "WorkShowVar", "&Variables Library", [this] {
        if (showVariables) showVariables();
    });
    Add(m, "WorkShowEq", "&Equations Library", [this] {
        if (showEquations) showEquations();
    });
    m->addSeparator();
    QMenu* format = m->addMenu("&Format Displayed/Printed Numbers");
    auto* group = new QActionGroup(this);
    const struct {
        const char* name;
        const char* caption;
        NumberFormat format;
    } formats[] = {{"ScaleLow", "&3 digits to right of decimal point", NumberFormat::Digits3},
                   {"ScaleStd", "&5 digits to right of decimal point", NumberFormat::Digits5},
                   {"ScaleHigh", "&9 digits to right of decimal point", NumberFormat::Digits9}};
    for (const auto& f : formats) {
        // Each action captures its own NumberFormat by value, so the three entries choose 3, 5 and
        // 9 digits.
        NumberFormat chosen = f.format;
        // The action group makes the three format entries exclusive, so only one is checked at a
        // time.
        group->addAction(AddChecked(format, f.name, f.caption, [this, chosen] {
            gridController_->ChooseNumberFormat(chosen);
        }));
    }
    m->addSeparator();
    QMenu* prefs = m->addMenu("&Window Preferences");
    Add(prefs, "WindowSet", "&Save Window Settings", [this] {
        if (saveWindowSettings) saveWindowSettings();
    });
    Add(prefs, "WorkDefault", "Restore &Default Window Settings",
        [this] { WorkDefault(ws_, ui_); });
    Add(m, "WorkWinMin", "&Minimize All Windows", [this] {
        if (minimizeAll) minimizeAll();
    });
}

void WorksheetWindow::BuildCalculateMenu() {
    QMenu* m = menuBar()->addMenu("&Calculate");
    Add(m, "CalcThis", "&This Record", [this] { Calculate(CalcScope::ThisRecord); });
    Add(m, "CalcAll", "&All Records", [this] { Calculate(CalcScope::AllRecords); });
    m->addSeparator();
    AddChecked(m, "StdCalc", "&Standard Calc", [this] { calculate_.Choose(CalcMethod::Standard); });
    AddChecked(m, "QCalc", "&Quick-Calc", [this] { calculate_.Choose(CalcMethod::Quick); });
    AddChecked(m, "QScan", "Q-Calc/Sca&n", [this] { calculate_.Choose(CalcMethod::Scan); });
    m->addSeparator();
    AddChecked(m, "WorkMakeMinMax", "&Make Min/Max Equations",
               [this] { calculate_.ToggleMakeMinMax(); });
}

void WorksheetWindow::BuildToolsMenu() {
    QMenu* m = menuBar()->addMenu("&Tools");
    Add(m, "WorkALERTthreshold", "Set &ALERT Threshhold",
        [this] { pictureController_->SetAlertThreshold(); });
    Add(m, "WorkModel", "&Make Model", [this] {
        gridController_->CloseEditBox();
        MakeModel(ws_, ui_, CurrentRow());
    });
}

// The edit box is closed first so a half-typed entry is part of the calculation. The raw grid row,
// not the clamped one, decides the reselect: Row() of 0 skips SelectCell but still follows record
// 1.
void WorksheetWindow::Calculate(CalcScope scope) {
    gridController_->CloseEditBox();
    int row = gridController_->Row();
    notesController_->Store();
    calculate_.Calculate(scope, row);
    if (row >= 1) gridController_->SelectCell(row, 2);
    FollowRow(CurrentRow());
    graph_->FocusSliderWhenTall();
    grid_->FocusGrid();
}

// Each mark is recomputed from the current state. A preference such as ShowResults of 2 leaves its
// entry unchecked, because only 1 counts as on.
void WorksheetWindow::UpdateChecks() {
    CalculateChecks c = calculate_.Checks();
    Command("StdCalc")->setChecked(c.Standard);
    Command("QCalc")->setChecked(c.Quick);
    Command("QScan")->setChecked(c.Scan);
    Command("WorkMakeMinMax")->setChecked(c.MakeMinMax);
    Command("SaveDataText")->setChecked(ws_.Prefs.RawDataOn == 1);
    Command("WorksheetResults")->setChecked(ws_.Prefs.ShowResults == 1);
    Command("WorkGraph")->setChecked(ws_.Prefs.ShowGraphs == 1);
    NumberFormat f = gridController_->CheckedNumberFormat();
    Command("ScaleLow")->setChecked(f == NumberFormat::Digits3);
    Command("ScaleStd")->setChecked(f == NumberFormat::Digits5);
    Command("ScaleHigh")->setChecked(f == NumberFormat::Digits9);
}

// The window is placed from the settings rectangle, given precision 5 when none is set and marked
// saved just before File > New runs. The results and graph windows open only after show(), and
// only when their preference is 1.
void WorksheetWindow::Open() {
    ws_.WorkOpen = 1;
    PlaceWindow(*this, ws_.Prefs, WorksheetRect);
    if (ws_.DisplayPrecision == 0) ws_.DisplayPrecision = Precision5;
    UpdateChecks();
    ws_.Work.Saved = 1;
    WorkNew(session_);
    show();
    if (ws_.Prefs.ShowResults == 1) resultsController_->Open(CurrentRow());
    if (ws_.Prefs.ShowGraphs == 1) graphController_->Open(CurrentRow());
}

// Clamps the grid's row to at least 1. For example, Row() of 0 or -1 gives 1.
int WorksheetWindow::CurrentRow() const {
    int row = gridController_->Row();
    return row < 1 ? 1 : row;
}

// The argument is clamped and selected on column 2. The views then follow the grid's reading of
// the row, not the argument.
void WorksheetWindow::SetCurrentRow(int row) {
    gridController_->CloseEditBox();
    gridController_->SelectCell(row < 1 ? 1 : row, 2);
    FollowRow(CurrentRow());
}

// The picture, notes and results always follow. The graph is updated only while ShowGraphs is 1.
void WorksheetWindow::FollowRow(int row) {
    pictureController_->Show(row);
    notesController_->Follow(row);
    resultsController_->Show(row);
    if (ws_.Prefs.ShowGraphs == 1) graphController_->Update(row);
}

// The title is the word WORKSHEET, the file name and the stamp, separated by three spaces.
void WorksheetWindow::ShowCaption() {
    setWindowTitle(Q("WORKSHEET   " + ws_.Work.FileName + "   " + ws_.Work.Stamp));
}

// The grid refreshes a changed record whatever its row. The other views refresh only when the
// change is to the current record, and only for the views named in views.
void WorksheetWindow::RecordChanged(Table table, int row, RecordView views) {
    if (table != Table::Work) return;
    if (Shows(views, RecordView::Cells)) gridController_->RecordChangedElsewhere(row);
    if (row != CurrentRow()) return;
    if (Shows(views, RecordView::Picture)) pictureController_->Show(row);
    if (Shows(views, RecordView::Notes)) notesController_->Follow(row);
    if (Shows(views, RecordView::Results)) resultsController_->Show(row);
    if (Shows(views, RecordView::Graph) && ws_.Prefs.ShowGraphs == 1) graphController_->Update(row);
}

// The grid is told where the rows start; the notes also need the count to shift their stored
// entries.
void WorksheetWindow::RowsInserted(Table table, int at, int count) {
    if (table != Table::Work) return;
    gridController_->RowsChangedElsewhere(at);
    notesController_->RowsInserted(at, count);
}

void WorksheetWindow::RowsRemoved(Table table, int at, int count) {
    if (table != Table::Work) return;
    gridController_->RowsChangedElsewhere(at);
    notesController_->RowsRemoved(at, count);
}

// The grid shows the new document first, so that CurrentRow reads the new document's row for the
// views that follow.
void WorksheetWindow::DocumentShown(Document document) {
    if (document != Document::Worksheet) return;
    ShowCaption();
    gridController_->ShowDocument();
    notesController_->DocumentShown(CurrentRow());
    pictureController_->Show(CurrentRow());
    resultsController_->Show(CurrentRow());
    if (ws_.Prefs.ShowGraphs == 1) graphController_->Update(CurrentRow());
}

void WorksheetWindow::DocumentSaved(Document document) {
    if (document == Document::Worksheet) ShowCaption();
}

// One event serves three windows, each identified by its Window value.
void WorksheetWindow::FollowingCaption(Window window, std::string_view text) {
    if (window == Window::Worksheet) picture_->setTitle(Q(text));
    if (window == Window::Notes) notes_->SetCaption(text);
    if (window == Window::Results) results_->setWindowTitle(Q(text));
}

void WorksheetWindow::StoreCurrentNote(Document document) {
    if (document == Document::Worksheet) notesController_->Store();
}

void WorksheetWindow::Updating(Window window, bool on) {
    if (window == Window::Worksheet) grid_->ShowUpdating(on);
}

// Showing windows on request is not handled here; the event is accepted and ignored.
void WorksheetWindow::ShowWindow(Window) {}

// The edit box closes before CloseWorksheet, so a typed entry is counted. If CloseWorksheet
// refuses, the event is ignored and the window stays open. Otherwise the three side windows are
// hidden and the closed callback runs.
void WorksheetWindow::closeEvent(QCloseEvent* event) {
    gridController_->CloseEditBox();
    if (!CloseWorksheet(session_)) {
        event->ignore();
        return;
    }
    notes_->hide();
    results_->hide();
    graph_->hide();
    event->accept();
    if (closed) closed();
}

}  // namespace tolvane::ui
