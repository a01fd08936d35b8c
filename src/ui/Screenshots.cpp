#include "ui/Screenshots.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>
#include <QWidget>

#include "calc/CalcDriver.h"
#include "files/DocumentFiles.h"
#include "files/FileSession.h"
#include "files/RtfWriter.h"
#include "files/StoredRecordNotes.h"
#include "port/NoWorkspaceEvents.h"
#include "ui/EventFanOut.h"
#include "ui/FeaturesNote.h"
#include "ui/LibraryScreenshots.h"
#include "ui/RecordGridWidget.h"
#include "ui/ResultsScreenshots.h"
#include "ui/ScreenUnits.h"
#include "ui/ShellScreenshots.h"
#include "ui/ValuePrompt.h"
#include "ui/VariablesWindow.h"
#include "ui/WorkNotesWindow.h"
#include "ui/WorksheetPictureWidget.h"
#include "windows/VariablesGrid.h"
#include "windows/WorkNotesController.h"
#include "windows/WorksheetGrid.h"
#include "windows/WorksheetPictureController.h"
#include "workspace/Workspace.h"

namespace tolvane::ui {

namespace {

// Every question is answered as a user pressing Enter would; nothing waits.
class DefaultsUi : public Ui {
  public:
    Answer Message(std::string_view, std::string_view, Buttons buttons, Icon) override {
        return buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel ? Answer::Yes
                                                                            : Answer::OK;
    }
    ChoiceFlags AskChoice(std::string_view, std::string_view, std::string_view, std::string_view,
                          ChoiceMode) override {
        ChoiceFlags f;
        f.ChoiceCancel = true;
        return f;
    }
    std::optional<size_t> PickFromList(std::string_view, const std::vector<std::string>&) override {
        return 0;
    }
    void Beep() override {}
    bool YieldDoesNothing() const override { return true; }

  protected:
    std::optional<std::string> PromptValue(std::string_view, std::string_view) override {
        return std::nullopt;
    }
};

int FindRecord(const Workspace& ws, const std::string& name) {
    for (int r = 1; r <= ws.Work.Count(); ++r)
        if (ws.Work[r].Name == name) return r;
    return 0;
}

// A calculated example: the sensor front end, whose full-scale output reads CAUTION and has a
// formatted note.
struct CalculatedExample {
    QTemporaryDir programFolder;
    Workspace ws;
    DefaultsUi ui;
    NoWorkspaceEvents events;
    FileSession session{ws, ui, events};
    int row = 0;

    explicit CalculatedExample(const QString& examples) {
        ws.ProgramFolder = programFolder.path().toStdString();
        ws.Prefs.StdCalcOn = 1;
        session.onLibraryMismatch = LibraryMismatch::Mark;
        QString path = QDir(examples).absoluteFilePath("SensorFrontEnd.TV");
        if (!LoadDocument(session, ".TV", path.toStdString())) return;
        CalcRun run(ws, ui, events);
        CalcRecords(run, CalcScope::AllRecords, 0, nullptr);
        row = FindRecord(ws, "Vfull");
    }
};

QString Save(QWidget& widget, const QString& folder, const QString& name) {
    QString file = QDir(folder).absoluteFilePath(name);
    return widget.grab().save(file) ? file : QString();
}

void PictureShots(CalculatedExample& ex, const QString& folder, QStringList& written) {
    WorksheetPictureWidget picture;
    WorksheetPictureController controller(ex.ws, ex.ui, ex.events, picture);
    picture.SetController(&controller);
    controller.Show(ex.row);
    picture.adjustSize();
    written << Save(picture, folder, "worksheet-picture.png");
    // Both limits moved inside the range with the adjusters: ALERT, with its probability.
    controller.LimitScrolled(LimitSide::Min, 30);
    controller.LimitScrolled(LimitSide::Max, 75);
    written << Save(picture, folder, "worksheet-picture-limits-adjusted.png");
    // A record with the Dynamic variable Temp while worst-case records are made: the picture
    // says its distribution is an approximation.
    int dynamic = FindRecord(ex.ws, "CfT");
    if (dynamic) {
        ex.ws.Prefs.MakeMinMaxOn = true;
        controller.Show(dynamic);
        written << Save(picture, folder, "worksheet-picture-approximation.png");
        ex.ws.Prefs.MakeMinMaxOn = false;
    }
    int constant = FindRecord(ex.ws, "Vmid");
    if (constant) {
        controller.Show(constant);
        written << Save(picture, folder, "worksheet-picture-other-record.png");
    }
}

void NotesShot(CalculatedExample& ex, const QString& folder, QStringList& written) {
    WorkNotesWindow window;
    WorkNotesController controller(ex.ws, ex.session.notes, window);
    window.SetController(&controller);
    ex.ws.WorkOpen = 1;
    controller.Toggle(ex.row);
    // Some more formatting than the example's bold heading: an italic, coloured phrase.
    QTextCursor cursor = window.Box()->document()->find("tiny");
    if (!cursor.isNull()) {
        window.Box()->setTextCursor(cursor);
        RtfFormat f = window.SelectionFormat();
        f.Italic = true;
        f.Color = RtfColor{192, 0, 0};
        window.FormatSelection(f);
    }
    window.Box()->moveCursor(QTextCursor::Start);
    written << Save(window, folder, "notes-window.png");
    // A note with raised and lowered text, lists, a table, an Arabic and a Chinese phrase,
    // in a window tall enough to show it all.
    const int other = ex.row == 1 ? 2 : 1;
    ex.session.notes.WriteTemp(NoteKind::Work, other, WriteRtf(FeaturesNote()));
    controller.Follow(other);
    window.resize(Pixels(9130), Pixels(5200));
    window.Box()->moveCursor(QTextCursor::Start);
    written << Save(window, folder, "notes-window-lists-tables-scripts.png");
    window.hide();
}

// The Worksheet's grid: the calculated records, the edit box open over a formula, and a
// refused name held in its cell.
void GridShots(CalculatedExample& ex, const QString& folder, QStringList& written) {
    RecordGridWidget widget(GridKind::Worksheet());
    StoredRecordNotes notes(ex.session.notes);
    WorksheetGrid grid(ex.ws, ex.ui, ex.events, notes, widget);
    widget.SetController(&grid);
    grid.ShowDocument();
    // Wide enough for every visible column, as a maximised window shows them.
    widget.resize(widget.WidthForAllColumns(), Pixels(4800));
    widget.show();
    written << Save(widget, folder, "worksheet-grid.png");
    grid.Click(ex.row, 4);
    written << Save(widget, folder, "worksheet-grid-editing.png");
    grid.BoxKey(GridKey::Esc);
    grid.Click(ex.row + 1, 2);
    grid.BoxEdited("Vout-2");
    grid.BoxKey(GridKey::Enter);
    written << Save(widget, folder, "worksheet-grid-refused-name.png");
    grid.BoxKey(GridKey::Esc);
    widget.hide();
}

// The question of Tools > Set ALERT Threshold, as the prompt shows it.
void AlertThresholdShot(const QString& folder, QStringList& written) {
    ValuePrompt prompt(nullptr,
                       "Enter max allowable error in percent\rbefore ALERT is generated:", "0.1");
    prompt.adjustSize();
    written << Save(prompt, folder, "alert-threshold-prompt.png");
}

// The Variables window with the example's library: the grid, and the edit box over a bound.
void VariablesShots(CalculatedExample& ex, const QString& folder, QStringList& written) {
    // A session of its own whose events reach the window, so the frame follows the cursor.
    EventFanOut events;
    FileSession session{ex.ws, ex.ui, events};
    VariablesWindow window(session, ex.ui);
    events.Listen(&window);
    ex.ws.VarOpen = 1;
    window.DocumentShown(Document::Variables);
    window.GridController().SelectCell(1, 1);
    window.resize(Pixels(7500), Pixels(5400));
    window.FitWidthToGrid();
    window.show();
    written << Save(window, folder, "variables-window.png");
    window.GridController().Click(2, 3);
    written << Save(window, folder, "variables-window-editing.png");
    window.GridController().BoxKey(GridKey::Esc);
    window.hide();
}

}  // namespace

QStringList WriteScreenshots(const QString& folder, const QString& examplesFolder) {
    QDir().mkpath(folder);
    QStringList written;
    CalculatedExample example(examplesFolder);
    if (example.row == 0) return written;
    PictureShots(example, folder, written);
    NotesShot(example, folder, written);
    GridShots(example, folder, written);
    VariablesShots(example, folder, written);
    WriteLibraryScreenshots(folder, example.ui, written);
    WriteShellScreenshots(folder, examplesFolder, written);
    AlertThresholdShot(folder, written);
    WriteResultsScreenshots(folder, example.ui, written);
    written.removeAll(QString());
    return written;
}

}  // namespace tolvane::ui
