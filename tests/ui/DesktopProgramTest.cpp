// The desktop program end to end on the offscreen platform: the start-up window, a Worksheet
// opened from a file, Calculate > This Record through the menus, and a long calculation
// cancelled from the progress window.

#include <gtest/gtest.h>

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "ModalAnswerer.h"
#include "app/Settings.h"
#include "calc/CalcDriver.h"
#include "calc/RecordSelection.h"
#include "files/DocumentFiles.h"
#include "port/NoWorkspaceEvents.h"
#include "render/QtColour.h"
#include "stats/StatusColours.h"
#include "support/ScriptedUi.h"
#include "ui/DesktopProgram.h"
#include "ui/EntryHelpWindow.h"
#include "ui/EquationsWindow.h"
#include "ui/GraphWindow.h"
#include "ui/HelpWindows.h"
#include "ui/RecordGridWidget.h"
#include "ui/ResultsWindow.h"
#include "ui/StartupWindow.h"
#include "ui/VariablesWindow.h"
#include "ui/WorkNotesWindow.h"
#include "ui/WorksheetPictureWidget.h"
#include "ui/WorksheetWindow.h"
#include "windows/GridCells.h"

namespace tolvane::ui {
namespace {

// The folder the example documents are read from; each test appends a file name such as
// "/Regulator.TV" to it.
const QString Examples = TOLVANE_EXAMPLES;

// The record as the command line's engine works it out from the same file.
WorksheetRecord CalculatedByTheCore(const QString& file, const std::string& name) {
    // A fresh program folder for the engine alone, removed with everything in it when the function
    // returns.
    QTemporaryDir folder;
    Workspace ws;
    ws.ProgramFolder = folder.path().toStdString();
    // Standard calculation is switched on for this run; the desktop program's results are compared
    // with what it gives, so both must calculate the same way for the checks to agree.
    ws.Prefs.StdCalcOn = 1;
    tolvane::test::ScriptedUi ui;
    NoWorkspaceEvents events;
    FileSession session(ws, ui, events);
    // Set before LoadDocument so the load already works under the Mark choice.
    session.onLibraryMismatch = LibraryMismatch::Mark;
    // EXPECT rather than ASSERT, because an ASSERT cannot return a value from this function.
    EXPECT_TRUE(LoadDocument(session, ".TV", file.toStdString()));
    CalcRun run(ws, ui, events);
    // The row found by name is both the record CalcRecords works out with ThisRecord and the
    // record handed back.
    int row = FindRecordByName(ws, name);
    CalcRecords(run, CalcScope::ThisRecord, row);
    // Returned by value: the workspace, the session and the temporary folder all end when this
    // function returns.
    return ws.Work[row];
}

// Each test gets its own empty program folder, a program that is not yet started, and an answerer
// that replies to every modal dialog and records it in seen for the final checks.
class DesktopProgramTest : public ::testing::Test {
  protected:
    QTemporaryDir programFolder;
    DesktopProgram program{"Version test"};
    test::ModalAnswerer answerer;
};

TEST_F(DesktopProgramTest, AFileOnTheCommandLineOpensTheWorksheetAndCalculates) {
    ASSERT_TRUE(program.Start(programFolder.path().toStdString()));
    EXPECT_TRUE(program.Startup().isVisible());
    QString file = Examples + "/Regulator.TV";
    ASSERT_TRUE(program.OpenFile(file));
    WorksheetWindow* window = program.Worksheet();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // Only the first 21 characters are compared ("WORKSHEET", three spaces and "Regulator"), so
    // whatever the title shows after the name is not checked.
    EXPECT_EQ(window->windowTitle().left(21), "WORKSHEET   Regulator");
    Workspace& ws = program.Ws();
    ASSERT_EQ(ws.Work[1].Name, "Vout");
    // The record starts out Incomplete, so the status compared after the run shows that the
    // command changed it.
    EXPECT_EQ(ws.Work[1].Status, "Incomplete");

    // The checks read the results straight after trigger(), so the whole run has finished by the
    // time it returns.
    window->Command("CalcThis")->trigger();

    // The expected values come from a separate workspace loaded from the same file, so nothing is
    // shared with the desktop run.
    WorksheetRecord expected = CalculatedByTheCore(file, "Vout");
    EXPECT_EQ(ws.Work[1].Status, expected.Status);
    EXPECT_EQ(ws.Work[1].Minimum, expected.Minimum);
    EXPECT_EQ(ws.Work[1].Average, expected.Average);
    EXPECT_EQ(ws.Work[1].Maximum, expected.Maximum);
    // The picture's label must show exactly the worksheet status string the picture holds, and
    // that string must contain the record's status.
    EXPECT_EQ(window->Picture()->StatusLabel()->text().toStdString(),
              window->Picture()->Picture().Status.Worksheet);
    EXPECT_NE(
        window->Picture()->StatusLabel()->text().indexOf(QString::fromStdString(expected.Status)),
        -1);
    EXPECT_EQ(window->Picture()->title(), "Analysis Summary for Vout");
    // The grid's row: the status cell in its colour, the calculated cells as the grid writes
    // them.
    QTableWidgetItem* status = window->Grid()->item(0, 1);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text().toStdString(), expected.Status);
    // The cell's background must be the status's CellBackground colour, converted by
    // render::ToQColor.
    EXPECT_EQ(status->background().color(),
              render::ToQColor(StatusColoursFor(expected.Status).CellBackground));
    // Each of the three cells must match CellText for the same record and column; the column
    // number is added to the failure message.
    for (int col : {6, 7, 8})
        EXPECT_EQ(window->Grid()->item(0, col)->text().toStdString(),
                  CellText(ws, Table::Work, 1, col))
            << col;
    // Without this check the loop above would also pass when the grid and CellText both gave empty
    // text.
    EXPECT_NE(window->Grid()->item(0, 6)->text(), "");
    EXPECT_TRUE(window->isEnabled()) << "the windows are enabled again after the run";
    // The progress window is hidden again once the run is over.
    EXPECT_FALSE(program.Ui().Progress().isVisible());
    // No modal dialog came up during the whole test.
    EXPECT_TRUE(answerer.seen.empty());
}

// The start-up window's buttons: the two libraries open their windows, and a document that is
// not in the program folder (a fresh folder holds none) is reported with where it was looked for.
TEST_F(DesktopProgramTest, TheStartupButtonsOpenTheLibrariesAndTheDocuments) {
    ASSERT_TRUE(program.Start(programFolder.path().toStdString()));
    StartupWindow& startup = program.Startup();
    Workspace& ws = program.Ws();

    // Each library button opens its window and sets the matching open flag to 1.
    QTest::mouseClick(startup.EquationsButton(), Qt::LeftButton);
    EXPECT_TRUE(program.Equations().isVisible());
    EXPECT_EQ(ws.EqOpen, 1);
    QTest::mouseClick(startup.VariablesButton(), Qt::LeftButton);
    EXPECT_TRUE(program.Variables().isVisible());
    EXPECT_EQ(ws.VarOpen, 1);
    // Opening a library leaves the program with no Worksheet.
    EXPECT_EQ(program.Worksheet(), nullptr) << "the libraries open without a Worksheet";

    const std::string folder = programFolder.path().toStdString();
    const std::pair<QPushButton*, std::string> documents[] = {
        {startup.WelcomeButton(), "Welcome.doc"},
        {startup.ManualButton(), "Tolvane Manual.doc"},
    };
    for (const auto& [button, name] : documents) {
        // Cleared before each click so that the size check counts only this button's message.
        answerer.seen.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_EQ(answerer.seen.size(), 1u) << name;
        // The answerer records "TITLE: text", so the expected message has the title TOLVANE and
        // names both the document and the folder that was searched.
        EXPECT_EQ(answerer.seen[0], "TOLVANE: " + name + " was not found in " + folder + ".");
    }
}

// A Worksheet's library brings the Variables window up at the width of its grid, as opening it
// does: no column is hidden behind a scroll bar.
TEST_F(DesktopProgramTest, TheLibraryOfALoadedWorksheetShowsEveryColumn) {
    ASSERT_TRUE(program.Start(programFolder.path().toStdString()));
    // Opening the Worksheet also brings up its Variables window, which the next assert relies on.
    ASSERT_TRUE(program.OpenFile(Examples + "/Regulator.TV"));
    VariablesWindow& variables = program.Variables();
    ASSERT_TRUE(variables.isVisible());
    RecordGridWidget* grid = variables.Grid();
    // The header's length is the width of all its columns together, so a viewport at least that
    // wide shows every column without a horizontal scroll bar.
    EXPECT_GE(grid->viewport()->width(), grid->horizontalHeader()->length());
}

// Each preference the settings file holds comes back at the next start: the windows that open
// with the Worksheet or a library, and the Worksheet's check marks.
TEST(DesktopPreferences, EachSavedPreferenceComesBackAtTheNextStart) {
    // Says what a case should make appear: one of six windows, or with Check no window but a check
    // mark on a Worksheet command.
    enum class Shows { Results, Graph, Notes, WorkHelp, VarHelp, EqHelp, Check };
    struct Case {
        const char* name;
        // The captureless lambdas in the table convert to this plain function pointer.
        void (*set)(Preferences&);
        Shows shows;
        // Stays empty for every case other than Check; no command in checkable is named "", so
        // then every mark is expected clear.
        const char* checked = "";  // the Worksheet command checked, for Shows::Check
    };
    // Each case sets one preference on a default Preferences, and the checks below expect its own
    // window or mark and none of the others.
    const Case cases[] = {
        {"ShowResults", [](Preferences& p) { p.ShowResults = 1; }, Shows::Results},
        {"ShowGraphs", [](Preferences& p) { p.ShowGraphs = 1; }, Shows::Graph},
        {"ShowNotes", [](Preferences& p) { p.ShowNotes = 1; }, Shows::Notes},
        {"ShowEntryHelp", [](Preferences& p) { p.ShowEntryHelp = 1; }, Shows::WorkHelp},
        {"ShowVarEntryHelp", [](Preferences& p) { p.ShowVarEntryHelp = 1; }, Shows::VarHelp},
        {"ShowEqEntryHelp", [](Preferences& p) { p.ShowEqEntryHelp = 1; }, Shows::EqHelp},
        {"StdCalcOn", [](Preferences& p) { p.StdCalcOn = 1; }, Shows::Check, "StdCalc"},
        {"QCalcOn", [](Preferences& p) { p.QCalcOn = 1; }, Shows::Check, "QCalc"},
        {"QScanOn", [](Preferences& p) { p.QScanOn = 1; }, Shows::Check, "QScan"},
        {"MakeMinMaxOn", [](Preferences& p) { p.MakeMinMaxOn = true; }, Shows::Check,
         "WorkMakeMinMax"},
        {"RawDataOn", [](Preferences& p) { p.RawDataOn = 1; }, Shows::Check, "SaveDataText"},
        {"3 decimals", [](Preferences& p) { p.DisplayPrecision = 0.0001; }, Shows::Check,
         "ScaleLow"},
        {"9 decimals", [](Preferences& p) { p.DisplayPrecision = 1; }, Shows::Check, "ScaleHigh"},
    };
    // The seven commands whose check marks are compared for every case.
    const char* checkable[] = {"StdCalc",      "QCalc",    "QScan",    "WorkMakeMinMax",
                               "SaveDataText", "ScaleLow", "ScaleHigh"};
    // Every case runs in its own folder with its own program, so no preference or window carries
    // over from one case to the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        Preferences saved;
        saved.WorkFolder = folder.path().toStdString();
        c.set(saved);
        // The settings file is written into the same folder that Start is given below.
        ASSERT_TRUE(WriteSettings(
            std::filesystem::path(folder.path().toStdString()) / SettingsFileName, saved));
        // Declared before the program, so it is destroyed after it and keeps answering while the
        // program is torn down.
        test::ModalAnswerer answerer;
        DesktopProgram program("Version test");
        ASSERT_TRUE(program.Start(folder.path().toStdString()));
        QTest::mouseClick(program.Startup().WorksheetButton(), Qt::LeftButton);
        WorksheetWindow* window = program.Worksheet();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->isVisible());
        // For the two library help preferences the library window is opened first, and the help is
        // then expected to show.
        if (c.shows == Shows::VarHelp)
            QTest::mouseClick(program.Startup().VariablesButton(), Qt::LeftButton);
        if (c.shows == Shows::EqHelp)
            QTest::mouseClick(program.Startup().EquationsButton(), Qt::LeftButton);

        EXPECT_EQ(window->Results()->isVisible(), c.shows == Shows::Results);
        EXPECT_EQ(window->Graph()->isVisible(), c.shows == Shows::Graph);
        EXPECT_EQ(window->Notes()->isVisible(), c.shows == Shows::Notes);
        // One Entry window serves all three kinds of help, so it must show for any of the three.
        const bool help =
            c.shows == Shows::WorkHelp || c.shows == Shows::VarHelp || c.shows == Shows::EqHelp;
        EXPECT_EQ(program.Help().Entry().isVisible(), help);
        for (const char* command : checkable)
            EXPECT_EQ(window->Command(command)->isChecked(), std::string(command) == c.checked)
                << command;
        EXPECT_TRUE(answerer.seen.empty());
        // All three tables are marked saved before the program is destroyed at the end of this
        // pass.
        program.Ws().Work.Saved = program.Ws().Var.Saved = program.Ws().Eq.Saved = 1;
    }
}

TEST_F(DesktopProgramTest, ALongCalculationCancelledFromTheProgressWindow) {
    ASSERT_TRUE(program.Start(programFolder.path().toStdString()));
    // A new, empty Worksheet whose records are filled in directly through the workspace below.
    program.OpenWorksheet();
    Workspace& ws = program.Ws();
    // Eight variables of twenty points: far more combinations than the test waits for.
    std::string formula;
    // With twenty samples for each of eight variables there are 20^8 = 25,600,000,000
    // combinations.
    for (int v = 1; v <= 8; ++v) {
        VariableRecord& var = ws.Var[v];
        var.Name = "V" + std::to_string(v);
        var.Minimum = 1;
        var.Maximum = 2;
        var.Samples = 20;
        // A "*" goes in front of every name but the first, giving "V1*V2*...*V8".
        formula += (v > 1 ? "*" : "") + var.Name;
    }
    ws.Var.MaxCalc();
    ws.Work[1].Name = "Long";
    ws.Work[1].Formula = formula;
    ws.Work[2].Name = "Short";
    // V1 runs from 1 to 2, so this record's result runs from 2 to 3, as checked at the end.
    ws.Work[2].Formula = "V1+1";
    ws.Work.MaxCalc();
    WorksheetWindow* window = program.Worksheet();

    bool disabledDuringRun = false;
    bool progressShown = false;
    // The timer fires while the calculation is still running inside trigger(); 200 ms past the
    // progress delay leaves time for the progress window to appear before it is checked and Cancel
    // is clicked. The captures by reference are safe to use because the callback runs during the
    // run.
    QTimer::singleShot(QtUi::ProgressDelayMs + 200, [&] {
        // Both the Worksheet and the start-up window must be disabled while the run is going.
        disabledDuringRun = !window->isEnabled() && !program.Startup().isEnabled();
        progressShown = program.Ui().Progress().isVisible();
        program.Ui().Progress().CancelButton()->click();
    });
    // Row 1 is record 1, "Long", which This Record calculates.
    window->SetCurrentRow(1);
    window->Command("CalcThis")->trigger();

    EXPECT_TRUE(progressShown);
    EXPECT_TRUE(disabledDuringRun);
    // Cancelling brings up one message box, which the answerer dismisses and records.
    EXPECT_EQ(answerer.seen, std::vector<std::string>{"OPTIONS: Calculations Halted"});
    // The cancelled record keeps no partial result: its status is still Incomplete and its
    // CalcState is No.
    EXPECT_EQ(ws.Work[1].Status, "Incomplete");
    EXPECT_EQ(ws.Work[1].CalcState, Calculated::No);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_FALSE(program.Ui().Progress().isVisible());

    // The program goes on: the next record calculates.
    window->SetCurrentRow(2);
    // This run is short enough to finish before any cancel, so record 2 gets the range 2 to 3
    // worked out from V1+1.
    window->Command("CalcThis")->trigger();
    EXPECT_NE(ws.Work[2].Status, "Incomplete");
    EXPECT_EQ(ws.Work[2].Minimum, 2);
    EXPECT_EQ(ws.Work[2].Maximum, 3);
}

}  // namespace
}  // namespace tolvane::ui
