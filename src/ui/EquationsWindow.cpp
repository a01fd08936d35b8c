/*
 * Builds the Equations window: a frame holding a note box above a record grid, each driven by a
 * controller over the session's workspace and notes. Every menu command is registered through Add,
 * which closes the grid's edit box before running it. The commands that write or move records also
 * store the note first. The core's events are filtered to the Equations table, document and
 * window. Closing goes through CloseEquations, which may refuse.
 */
#include "ui/EquationsWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QMenuBar>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

#include "files/AppendDocument.h"
#include "files/FileCommands.h"
#include "files/StoredRecordNotes.h"
#include "ui/DesktopReports.h"
#include "ui/NoteBox.h"
#include "ui/QtText.h"
#include "ui/RecordGridWidget.h"
#include "ui/ScreenUnits.h"
#include "ui/WindowPlacement.h"
#include "windows/EquationsClose.h"
#include "windows/EquationsGrid.h"
#include "windows/GridKind.h"
#include "windows/NoteBoxController.h"

namespace tolvane::ui {

namespace {

// The settings' rectangle of the Equations window.
constexpr int EquationsRect = 3;

}  // namespace

EquationsWindow::EquationsWindow(FileSession& session, Ui& ui, QWidget* parent)
    : QMainWindow(parent), session_(session), ws_(session.ws) {
    setWindowTitle("EQUATIONS LIBRARY");
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(Pixels(50), 0, Pixels(50), Pixels(50));
    // This title is replaced through FollowingCaption as the cursor moves.
    frame_ = new QGroupBox("Notes for Equation 1  (press CTL-N or click to edit)", central);
    frame_->setObjectName("Frame1");
    frame_->setFixedHeight(Pixels(2080));
    auto* frameLayout = new QVBoxLayout(frame_);
    frameLayout->setContentsMargins(Pixels(50), Pixels(50), Pixels(50), Pixels(50));
    notes_ = new NoteBox(frame_);
    notes_->setObjectName("RichTextBox1");
    notes_->setFixedHeight(Pixels(1740));
    frameLayout->addWidget(notes_);
    layout->addWidget(frame_);
    // Record notes wrap the session's notes for the Edit menu's record commands.
    recordNotes_ = std::make_unique<StoredRecordNotes>(session.notes);
    grid_ = new RecordGridWidget(GridKind::Equations(), central);
    // The widget gets only a pointer to its controller; the unique_ptr keeps ownership, which is
    // why the destructor clears that pointer.
    gridController_ = std::make_unique<EquationsGrid>(ws_, ui, session.events, *grid_);
    grid_->SetController(gridController_.get());
    notesController_ =
        std::make_unique<NoteBoxController>(ws_, session.notes, NoteKind::Eq, *notes_);
    notes_->SetController(notesController_.get());
    notes_->escaped = [this] { NotesEscaped(); };
    // The frame has a fixed height, so the stretch factor gives the grid all the spare height.
    layout->addWidget(grid_, 1);
    setCentralWidget(central);
    connect(grid_, &RecordGridWidget::captionChanged, this, &QWidget::setWindowTitle);
    // Ctrl+N leaves the cell being edited for the note.
    auto* toNotes = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_N), this);
    connect(toNotes, &QShortcut::activated, this, [this] {
        gridController_->CloseEditBox();
        notes_->setFocus();
    });
    BuildMenus();
}

// The grid's controller goes before the grid: the edit box losing the focus while the window
// closes must not reach it.
EquationsWindow::~EquationsWindow() {
    grid_->SetController(nullptr);
}

// The name is both the action's object name and its key in commands_. An empty shortcut leaves the
// action without one.
QAction* EquationsWindow::Add(QMenu* menu, const char* name, const QString& caption,
                              std::function<void()> command, const QKeySequence& shortcut) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    if (!shortcut.isEmpty()) a->setShortcut(shortcut);
    // Every command finds the entry being typed already in its record.
    connect(a, &QAction::triggered, this, [this, command] {
        gridController_->CloseEditBox();
        command();
    });
    // A second Add under the same name replaces the map entry, and both actions stay in the menu.
    commands_[name] = a;
    return a;
}

QAction* EquationsWindow::Command(const QString& name) const {
    auto it = commands_.find(name);
    return it == commands_.end() ? nullptr : it->second;
}

void EquationsWindow::BuildMenus() {
    QMenu* m = menuBar()->addMenu("&File");
    Add(m, "EqNew", "&New", [this] { EqNew(session_); });
    Add(m, "EqLoad", "&Open", [this] { EqLoad(session_); });
    Add(m, "EqSave", "&Save", [this] { EqSave(session_); });
    Add(m, "EqBackup", "&Backup", [this] { EqBackup(session_); });
    Add(m, "EqErase", "&Delete", [this] { EqErase(session_); });
    // Append and both prints store the note being edited first, so that the library's file or
    // document has it.
    Add(m, "EqAPpendFile", "&Append", [this] {
        notesController_->Store();
        EqAppend(session_);
    });
    Add(m, "EqPrint", "&Print", [this] {
        notesController_->Store();
        PrintLibrary(session_, ReportKind::Eq);
    });
    Add(m, "EqPrintPdf", "Print as PD&F", [this] {
        notesController_->Store();
        PrintLibrary(session_, ReportKind::Eq, true);
    });
    m->addSeparator();
    Add(m, "EqExit", "E&xit", [this] {
        // exiting_ is true only while close() runs, so closeEvent can tell File > Exit from the
        // close box. It is reset even when the close is refused.
        exiting_ = true;
        close();
        exiting_ = false;
    });
    QMenu* e = menuBar()->addMenu("&Edit");
    // The note being written goes with its equation.
    auto records = [this](void (EquationsGrid::*command)(RecordNotes&)) {
        return [this, command] {
            notesController_->Store();
            ((*gridController_).*command)(*recordNotes_);
        };
    };
    Add(e, "EqCut", "Cut Record", records(&EquationsGrid::CutRecord), QKeySequence("Ctrl+X"));
    Add(e, "EqCopy", "Copy Record", records(&EquationsGrid::CopyRecord), QKeySequence("Ctrl+C"));
    Add(e, "EqInsert", "Insert Record", records(&EquationsGrid::InsertRecord),
        QKeySequence("Ctrl+V"));
    // A disabled item that only shows the hint text, since Ctrl+C and Ctrl+V belong to whole
    // records here.
    QAction* hint = e->addAction("Use Ctrl-Ins/Shift-Ins to Copy/Paste Cells");
    hint->setObjectName("EditMessage");
    hint->setEnabled(false);
    e->addSeparator();
    Add(e, "EqFonts", "&Fonts for Equation Notes", [this] { notesController_->Fonts(); });
}

void EquationsWindow::Open() {
    ws_.EqOpen = 1;
    PlaceWindow(*this, ws_.Prefs, EquationsRect);
    FitWidthToGrid();
    // The library is marked saved before EqNew, so EqNew runs on a library with nothing unsaved.
    ws_.Eq.Saved = 1;
    EqNew(session_);
    show();
}

// The window is as wide as the grid's columns, with a little room beside them.
void EquationsWindow::FitWidthToGrid() {
    // For example, if the columns need 600 pixels, the window becomes 600 plus Pixels(200) wide,
    // and its height stays as it is.
    resize(grid_->WidthForAllColumns() + Pixels(200), height());
}

QString EquationsWindow::FrameCaption() const {
    return frame_->title();
}

void EquationsWindow::ShowCaption() {
    // For example, the caption reads "EQUATIONS   " followed by the file name, three spaces and
    // the stamp.
    setWindowTitle(Q("EQUATIONS   " + ws_.Eq.FileName + "   " + ws_.Eq.Stamp));
}

// Esc in the note: the note is stored, and the grid takes the user back to the cell.
void EquationsWindow::NotesEscaped() {
    gridController_->CloseEditBox();
    // A window that is no longer shown takes no focus back.
    if (!isVisible()) return;
    grid_->setFocus();
    // Clicking the current row and column selects the same cell again.
    gridController_->Click(gridController_->Row(), gridController_->Col());
}

void EquationsWindow::RecordChanged(Table table, int row, RecordView views) {
    if (table != Table::Eq) return;
    // The cells are redrawn for any row, but the note follows only when the changed row is the one
    // under the cursor.
    if (Shows(views, RecordView::Cells)) gridController_->ShowRow(row);
    if (Shows(views, RecordView::Notes) && row == gridController_->Row())
        notesController_->Follow(row);
}

void EquationsWindow::RowsInserted(Table table, int at, int count) {
    if (table != Table::Eq) return;
    // The note controller shifts its rows before the grid redraws the whole document.
    notesController_->RowsInserted(at, count);
    gridController_->ShowDocument();
}

void EquationsWindow::RowsRemoved(Table table, int at, int count) {
    if (table != Table::Eq) return;
    notesController_->RowsRemoved(at, count);
    gridController_->ShowDocument();
}

void EquationsWindow::DocumentShown(Document document) {
    if (document != Document::Equations) return;
    ShowCaption();
    gridController_->ShowDocument();
    // The grid is redrawn first, so Row() gives the row whose note is shown.
    notesController_->DocumentShown(gridController_->Row());
}

void EquationsWindow::DocumentSaved(Document document) {
    if (document == Document::Equations) ShowCaption();
}

void EquationsWindow::FollowingCaption(Window window, std::string_view text) {
    if (window == Window::Equations) frame_->setTitle(Q(text));
}

void EquationsWindow::StoreCurrentNote(Document document) {
    if (document == Document::Equations) notesController_->Store();
}

void EquationsWindow::ShowWindow(Window window) {
    if (window != Window::Equations) return;
    show();
    raise();
}

void EquationsWindow::closeEvent(QCloseEvent* event) {
    // The edit box is closed and the note stored before CloseEquations decides, so its check sees
    // the latest entry. On a refusal the window stays open and closed is not called.
    gridController_->CloseEditBox();
    notesController_->Store();
    LibraryCloseBy by = exiting_ ? LibraryCloseBy::ExitCommand : LibraryCloseBy::CloseBox;
    if (!CloseEquations(session_, by)) {
        event->ignore();
        return;
    }
    event->accept();
    // closed is called only when a callback has been set.
    if (closed) closed();
}

}  // namespace tolvane::ui
