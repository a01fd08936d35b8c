/*
 * The Variables Library main window: a group box holding the picture band, the record grid below
 * it, and the File and Edit menus. The constructor makes the note store, the grid controller and
 * the picture controller, ties each to its widget and owns them for the window's life. Each menu
 * action first closes the grid's edit box and then runs its command on the session. The
 * WorkspaceEvents overrides redraw rows, the whole document or captions only for the Var table,
 * the Variables document or the Variables window. Closing goes through CloseVariables, which may
 * refuse.
 */
#include "ui/VariablesWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QMenuBar>
#include <QScrollBar>
#include <QVBoxLayout>

#include "files/AppendDocument.h"
#include "files/FileCommands.h"
#include "files/StoredRecordNotes.h"
#include "files/TextImport.h"
#include "ui/DesktopReports.h"
#include "ui/QtText.h"
#include "ui/RecordGridWidget.h"
#include "ui/ScreenUnits.h"
#include "ui/VariablesPictureWidget.h"
#include "ui/WindowPlacement.h"
#include "windows/GridKind.h"
#include "windows/VariablesClose.h"
#include "windows/VariablesGrid.h"
#include "windows/VariablesPictureController.h"

namespace tolvane::ui {

namespace {

// The settings' rectangle of the Variables window.
constexpr int VariablesRect = 6;

}  // namespace

VariablesWindow::VariablesWindow(FileSession& session, Ui& ui, QWidget* parent)
    : QMainWindow(parent), session_(session), ws_(session.ws) {
    setWindowTitle("VARIABLES LIBRARY");
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    // Left, top, right and bottom margins; the frame touches the menu bar.
    layout->setContentsMargins(Pixels(50), 0, Pixels(50), Pixels(50));
    frame_ = new QGroupBox(central);
    frame_->setObjectName("Frame1");
    frame_->setFixedHeight(Pixels(2080));
    auto* frameLayout = new QVBoxLayout(frame_);
    frameLayout->setContentsMargins(Pixels(50), Pixels(50), Pixels(50), Pixels(50));
    picture_ = new VariablesPictureWidget(frame_);
    picture_->setFixedHeight(Pixels(1740));
    // Captions named by the picture band become the group box's title.
    picture_->frameCaption = [this](const QString& caption) { frame_->setTitle(caption); };
    frameLayout->addWidget(picture_);
    layout->addWidget(frame_);
    // The note store comes before the controllers because both hold a reference to it.
    recordNotes_ = std::make_unique<StoredRecordNotes>(session.notes);
    grid_ = new RecordGridWidget(GridKind::Variables(), central);
    gridController_ =
        std::make_unique<VariablesGrid>(ws_, ui, session.events, *recordNotes_, *grid_);
    grid_->SetController(gridController_.get());
    // The picture controller takes the grid controller, so the grid controller must exist first.
    pictureController_ = std::make_unique<VariablesPictureController>(
        ws_, ui, session.events, *recordNotes_, *gridController_, *picture_);
    picture_->SetController(pictureController_.get());
    layout->addWidget(grid_, 1);
    setCentralWidget(central);
    // Caption changes from the grid become the window title directly.
    connect(grid_, &RecordGridWidget::captionChanged, this, &QWidget::setWindowTitle);
    BuildFileMenu();
}

// The grid's controller goes before the grid: the edit box losing the focus while the window
// closes must not reach it.
VariablesWindow::~VariablesWindow() {
    grid_->SetController(nullptr);
}

QAction* VariablesWindow::Add(QMenu* menu, const char* name, const QString& caption,
                              std::function<void(FileSession&)> command,
                              const QKeySequence& shortcut) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    // An empty key sequence means the action gets no shortcut.
    if (!shortcut.isEmpty()) a->setShortcut(shortcut);
    // Every command finds the entry being typed already in its record.
    connect(a, &QAction::triggered, this, [this, command] {
        gridController_->CloseEditBox();
        command(session_);
    });
    // Keyed by object name; adding a second action with the same name replaces the entry, and
    // Command then finds only the later one.
    commands_[name] = a;
    return a;
}

QAction* VariablesWindow::Command(const QString& name) const {
    auto it = commands_.find(name);
    return it == commands_.end() ? nullptr : it->second;
}

void VariablesWindow::BuildFileMenu() {
    QMenu* m = menuBar()->addMenu("&File");
    Add(m, "VarNew", "&New", VarNew);
    Add(m, "VarLoad", "&Open", VarLoad);
    Add(m, "VarSave", "&Save", VarSave);
    Add(m, "VarBackup", "&Backup", VarBackup);
    Add(m, "VarErase", "&Delete", VarErase);
    Add(m, "VarAppendFile", "&Append", VarAppend);
    Add(m, "VarImport", "&Import Text File", VarImport);
    // Both print entries pass ReportKind::Var; the PDF entry also passes true.
    Add(m, "VarPrint", "&Print", [](FileSession& s) { PrintLibrary(s, ReportKind::Var); });
    Add(m, "VarPrintPdf", "Print as PD&F",
        [](FileSession& s) { PrintLibrary(s, ReportKind::Var, true); });
    m->addSeparator();
    Add(m, "VarExit", "E&xit", [this](FileSession&) {
        // close() sends the close event at once, so closeEvent sees exiting_ set to true;
        // resetting it afterwards makes a later close by the close box count as CloseBox.
        exiting_ = true;
        close();
        exiting_ = false;
    });
    QMenu* e = menuBar()->addMenu("&Edit");
    // Cut, Copy and Insert act on whole records through the grid controller; Ctrl+V is bound to
    // Insert Record.
    Add(
        e, "VarCut", "Cut Record", [this](FileSession&) { gridController_->CutRecord(); },
        QKeySequence("Ctrl+X"));
    Add(
        e, "VarCopy", "Copy Record", [this](FileSession&) { gridController_->CopyRecord(); },
        QKeySequence("Ctrl+C"));
    Add(
        e, "VarInsert", "Insert Record", [this](FileSession&) { gridController_->InsertRecord(); },
        QKeySequence("Ctrl+V"));
    // Disabled, so the item is only a hint and runs nothing.
    QAction* hint = e->addAction("Use Ctrl-Ins/Shift-Ins to Copy/Paste Cells");
    hint->setObjectName("EditMessage");
    hint->setEnabled(false);
}

void VariablesWindow::Open() {
    ws_.VarOpen = 1;
    Place();
    // Saved is 1 both before and after VarNew, so the fresh empty library counts as unchanged.
    ws_.Var.Saved = 1;
    VarNew(session_);
    ws_.Var.Saved = 1;
    show();
}

void VariablesWindow::Place() {
    // Rectangle 6 of the settings, brought back onto a screen if needed.
    PlaceWindow(*this, ws_.Prefs, VariablesRect);
    FitWidthToGrid();
    placed_ = true;
}

// The window is as wide as the grid's columns, with a little room beside them.
void VariablesWindow::FitWidthToGrid() {
    // Only the width changes: for example, columns 760 px wide give 760 + Pixels(200); the height
    // is kept.
    resize(grid_->WidthForAllColumns() + Pixels(200), height());
}

QString VariablesWindow::FrameCaption() const {
    return frame_->title();
}

void VariablesWindow::ShowCaption() {
    // Three spaces separate the label, the file name and the stamp.
    setWindowTitle(Q("VARIABLES   " + ws_.Var.FileName + "   " + ws_.Var.Stamp));
}

void VariablesWindow::RecordChanged(Table table, int row, RecordView views) {
    if (table != Table::Var) return;
    if (Shows(views, RecordView::Cells)) gridController_->ShowRow(row);
    // The picture follows only the grid's current row; changes to other rows redraw just their
    // cells.
    if (Shows(views, RecordView::Picture) && row == gridController_->Row())
        pictureController_->Show(row);
}

void VariablesWindow::RowsInserted(Table table, int, int) {
    // Any insertion redraws the whole document; the position and count are not used.
    if (table == Table::Var) gridController_->ShowDocument();
}

void VariablesWindow::RowsRemoved(Table table, int, int) {
    if (table == Table::Var) gridController_->ShowDocument();
}

void VariablesWindow::DocumentShown(Document document) {
    if (document != Document::Variables) return;
    ShowCaption();
    gridController_->ShowDocument();
}

void VariablesWindow::DocumentSaved(Document document) {
    if (document == Document::Variables) ShowCaption();
}

void VariablesWindow::FollowingCaption(Window window, std::string_view text) {
    // The frame title follows the text given for the Variables window.
    if (window == Window::Variables) frame_->setTitle(Q(text));
}

void VariablesWindow::ShowWindow(Window window) {
    if (window != Window::Variables) return;
    // A Worksheet's library brings the window up without opening it: it still takes its place
    // and the grid's width the first time.
    if (!placed_) Place();
    show();
    raise();
}

void VariablesWindow::closeEvent(QCloseEvent* event) {
    // The typed entry reaches its record before CloseVariables judges whether the library has
    // changed.
    gridController_->CloseEditBox();
    VariablesCloseBy by = exiting_ ? VariablesCloseBy::ExitCommand : VariablesCloseBy::CloseBox;
    if (!CloseVariables(session_, by)) {
        // A refused close leaves the window open and does not call closed.
        event->ignore();
        return;
    }
    event->accept();
    // closed runs only after the close was accepted.
    if (closed) closed();
}

}  // namespace tolvane::ui
