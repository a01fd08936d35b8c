/*
 * Builds throwaway workspaces in temporary program folders, fills them with sample library records
 * and grabs the Variables window, the Equations window and the Search and Replace questions as PNG
 * files. Each path (empty when a save fails) is appended to written. Each shot function is wired
 * the same way: a FileSession over the workspace, a Ui and an EventFanOut, a window listening to
 * those events, records filled, a file name set, then DocumentShown before the window is sized and
 * shown. The search shots use a scripted Ui that records the questions SearchReplace asks, then
 * rebuild those questions as dialogs so they can be grabbed.
 */
#include "ui/LibraryScreenshots.h"

#include <QDir>
#include <QMessageBox>
#include <QTemporaryDir>

#include "files/FileSession.h"
#include "files/RtfWriter.h"
#include "files/StoredRecordNotes.h"
#include "ui/EquationsWindow.h"
#include "ui/EventFanOut.h"
#include "ui/FeaturesNote.h"
#include "ui/NoteBox.h"
#include "ui/ScreenUnits.h"
#include "ui/ValuePrompt.h"
#include "ui/VariablesWindow.h"
#include "windows/EquationsGrid.h"
#include "windows/SearchReplace.h"
#include "windows/VariablesGrid.h"
#include "workspace/Workspace.h"

namespace tolvane::ui {

namespace {

// Returns the full path written, or an empty string when saving fails.
QString Save(QWidget& widget, const QString& folder, const QString& name) {
    QString file = QDir(folder).absoluteFilePath(name);
    return widget.grab().save(file) ? file : QString();
}

// One sample variable; FillLibrary copies each field into a VariableRecord of the same name.
struct LibraryVariable {
    const char* name;
    const char* description;
    double min, max;
    int scale;
    double peaking, skew;
};

void FillLibrary(Workspace& ws) {
    // The table's order sets the rows: Rload, with Scale 1, lands in row 2, Tamb in row 3 and
    // Vref, whose minimum equals its maximum, in row 5; these are the rows the shots select.
    const LibraryVariable vars[] = {
        {"Vin", "Supply voltage (V)", 4.5, 5.5, 0, 2.8, 0.5},
        {"Rload", "Load resistance, decades (ohm)", 10, 1000, 1, 2.8, 0.5},
        {"Tamb", "Ambient temperature, mostly warm (C)", -20, 70, 0, 4, 0.8},
        {"Gain", "Amplifier gain, low side likely", 90, 110, 0, 6, 0.25},
        {"Vref", "Reference voltage (V)", 2.5, 2.5, 0, 2.8, 0.5},
    };
    int row = 0;
    for (const auto& v : vars) {
        // Pre-increment starts the rows at 1, so Vin goes to row 1 and Vref to row 5.
        VariableRecord& r = ws.Var[++row];
        r.Name = v.name;
        r.Description = v.description;
        r.Minimum = v.min;
        r.Maximum = v.max;
        r.Scale = v.scale;
        r.Samples = 3;
        r.Peaking = v.peaking;
        r.Skew = v.skew;
    }
    ws.Var.MaxCalc();
}

void FillEquations(FileSession& session) {
    Workspace& ws = session.ws;
    const char* const equations[][3] = {
        {"Gain", "Non-inverting amplifier gain", "1+Rf/Rg"},
        {"Fc", "RC low-pass corner frequency (Hz)", "1/(2*PI*R*C)"},
        {"Vdiv", "Divider output (V)", "Vin*Rb/(Ra+Rb)"},
        {"Pmax", "Larger of the two dissipations (W)", "IF(P1>P2,P1,P2)"},
    };
    int row = 0;
    for (const auto& e : equations) {
        EquationRecord& r = ws.Eq[++row];
        r.Name = e[0];
        r.Description = e[1];
        r.Formula = e[2];
    }
    ws.Eq.MaxCalc();
    // Equation 1's note is written as raw RTF with its own font and colour tables; the features
    // note is written for equation 2 later.
    session.notes.WriteTemp(
        NoteKind::Eq, 1,
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red192\\green0\\blue0;}"
        "\\f0\\fs20 {\\b Gain} of the non-inverting stage, {\\i set by the feedback "
        "divider}.\\par Both resistors' tolerances count: use {\\cf1 0.1% parts} for a "
        "gain within 0.2%.\\par}");
}

void EquationsShots(const QString& folder, Ui& ui, QStringList& written) {
    // The temporary folder is removed when this function returns, so the workspace's program
    // folder lasts only for these shots.
    QTemporaryDir programFolder;
    Workspace ws;
    ws.ProgramFolder = programFolder.path().toStdString();
    EventFanOut events;
    FileSession session{ws, ui, events};
    EquationsWindow window(session, ui);
    events.Listen(&window);
    ws.EqOpen = 1;
    FillEquations(session);
    ws.Eq.FileName = "Circuits.EQ";
    window.DocumentShown(Document::Equations);
    window.resize(Pixels(7500), Pixels(5400));
    window.FitWidthToGrid();
    window.show();
    written << Save(window, folder, "equations-window.png");
    // Clicking row 4, column 3 gives the editing picture; Esc ends that editing before the note is
    // selected.
    window.GridController().Click(4, 3);
    written << Save(window, folder, "equations-window-editing.png");
    window.GridController().BoxKey(GridKey::Esc);
    // The second equation's note has raised and lowered text, lists, a table and two scripts.
    session.notes.WriteTemp(NoteKind::Eq, 2, WriteRtf(FeaturesNote()));
    // Selecting row 2 shows the features note just written for that equation.
    window.GridController().SelectCell(2, 2);
    written << Save(window, folder, "equations-window-note-lists-tables-scripts.png");
    window.hide();
}

// Answers a search as a user replacing the first occurrence would, writing down every question.
class SearchingUser : public Ui {
  public:
    struct Question {
        QString title, text;
    };
    std::vector<Question> messages, prompts;

    Answer Message(std::string_view title, std::string_view text, Buttons, Icon) override {
        messages.push_back({QString::fromStdString(std::string(title)),
                            QString::fromStdString(std::string(text))});
        // The first two messages are answered Yes and any later one Cancel, so the search accepts
        // the find and the change and then stops.
        return messages.size() <= 2 ? Answer::Yes : Answer::Cancel;
    }
    ChoiceFlags AskChoice(std::string_view, std::string_view, std::string_view, std::string_view,
                          ChoiceMode) override {
        return {};
    }
    std::optional<size_t> PickFromList(std::string_view, const std::vector<std::string>&) override {
        return std::nullopt;
    }
    void Beep() override {}

  protected:
    std::optional<std::string> PromptValue(std::string_view prompt, std::string_view) override {
        prompts.push_back({QString::fromStdString(std::string(prompt)), {}});
        // The first prompt is answered Vin and every later one Vsupply; only the first prompt's
        // title is grabbed.
        return prompts.size() == 1 ? "Vin" : "Vsupply";
    }
};

// The questions of Edit > Search and Replace, as the prompt and the message boxes show them.
void SearchShots(const QString& folder, QStringList& written) {
    QTemporaryDir programFolder;
    Workspace ws;
    ws.ProgramFolder = programFolder.path().toStdString();
    ws.Work[1].Name = "Vout";
    ws.Work[1].Description = "Output voltage";
    // The formula holds Vin, so the scripted search term is found in record 1.
    ws.Work[1].Formula = "Gain*Vin-Voffset";
    ws.Work.MaxCalc();
    SearchingUser user;
    EventFanOut events;
    FileSession session{ws, user, events};
    StoredRecordNotes notes(session.notes);
    SearchReplace search(ws, user, events, session.notes, notes);
    search.Run(1);
    // If the search asked fewer questions than expected, no search pictures are written.
    if (user.prompts.empty() || user.messages.size() < 2) return;
    ValuePrompt prompt(nullptr, user.prompts[0].title, "");
    prompt.adjustSize();
    written << Save(prompt, folder, "search-term-prompt.png");
    const char* const files[] = {"search-found.png", "search-change.png"};
    for (int i = 0; i < 2; ++i) {
        // The boxes are rebuilt from the recorded title and text with fixed buttons and no icon;
        // the buttons and icon the search asked for are not used.
        QMessageBox box(QMessageBox::NoIcon, user.messages[static_cast<size_t>(i)].title,
                        user.messages[static_cast<size_t>(i)].text,
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.adjustSize();
        written << Save(box, folder, files[i]);
    }
}

}  // namespace

// Grabs the Variables window first, then hands off to the equations and search shots, each of
// which builds its own workspace.
void WriteLibraryScreenshots(const QString& folder, Ui& ui, QStringList& written) {
    QTemporaryDir programFolder;
    Workspace ws;
    ws.ProgramFolder = programFolder.path().toStdString();
    EventFanOut events;
    FileSession session{ws, ui, events};
    VariablesWindow window(session, ui);
    events.Listen(&window);
    ws.VarOpen = 1;
    FillLibrary(ws);
    ws.Var.FileName = "Bench.VAR";
    window.DocumentShown(Document::Variables);
    window.resize(Pixels(7500), Pixels(5400));
    window.FitWidthToGrid();
    window.show();
    // Each row is paired with its file: row 2 is the decade-scaled Rload, row 3 the skewed Tamb
    // and row 5 the constant Vref.
    const std::pair<int, const char*> shots[] = {{2, "variables-window-log.png"},
                                                 {3, "variables-window-skewed.png"},
                                                 {5, "variables-window-constant.png"}};
    for (const auto& [row, file] : shots) {
        window.GridController().SelectCell(row, 1);
        written << Save(window, folder, file);
    }
    window.hide();
    EquationsShots(folder, ui, written);
    SearchShots(folder, written);
}

}  // namespace tolvane::ui
