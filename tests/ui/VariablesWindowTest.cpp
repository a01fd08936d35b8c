// The Variables window on the offscreen platform: it comes with a loaded Worksheet, a bound
// typed into its grid reaches the library, and the Worksheet records that use the variable
// must be calculated again.

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include "ModalAnswerer.h"
#include "calc/RecordSelection.h"
#include "ui/DesktopProgram.h"
#include "ui/RecordGridWidget.h"
#include "ui/VariablesPictureWidget.h"
#include "ui/VariablesWindow.h"
#include "ui/WorksheetWindow.h"
#include "workspace/FormatValue.h"

namespace tolvane::ui {
namespace {

// Returns the 1-based index of the first library variable named `name`, or 0 when none matches;
// callers assert at least 1 before using it.
int FindVariable(const Workspace& ws, const std::string& name) {
    for (int r = 1; r <= ws.Var.Count(); ++r)
        if (ws.Var[r].Name == name) return r;
    return 0;
}

TEST(VariablesWindowTest, ABoundTypedInTheGridMakesTheRecordsUsingItIncomplete) {
    QTemporaryDir programFolder;
    DesktopProgram program{"Version test"};
    // Made before Start so it can answer any message box the program raises; each test then checks
    // its seen list, which should be empty or hold only the expected message.
    test::ModalAnswerer answerer;
    ASSERT_TRUE(program.Start(programFolder.path().toStdString()));
    ASSERT_TRUE(program.OpenFile(QString(TOLVANE_EXAMPLES) + "/Regulator.TV"));
    Workspace& ws = program.Ws();
    VariablesWindow& window = program.Variables();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Only the first 25 characters are compared, so whatever the title shows after the library's
    // file name does not matter.
    EXPECT_EQ(window.windowTitle().left(25), "VARIABLES   Regulator.VAR");
    EXPECT_EQ(ws.VarOpen, 1);

    int vout = FindRecordByName(ws, "Vout");
    ASSERT_GE(vout, 1);
    // Vout is calculated first so its status is something other than Incomplete; the bound typed
    // below must turn it back to Incomplete.
    program.Worksheet()->SetCurrentRow(vout);
    program.Worksheet()->Command("CalcThis")->trigger();
    ASSERT_NE(ws.Work[vout].Status, "Incomplete");

    int r1 = FindVariable(ws, "R1");
    ASSERT_GE(r1, 1);
    RecordGridWidget* grid = window.Grid();
    // Column 3 of the Variables grid is the Minimum bound, as the later check on Var[r1].Minimum
    // confirms.
    const int minimumColumn = 3;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->CellRect(r1, minimumColumn).center());
    ASSERT_TRUE(grid->Box()->isVisible());
    // Ctrl+A selects the cell's current text so the typed 230 replaces it rather than being
    // appended to it.
    QTest::keyClick(grid->Box(), Qt::Key_A, Qt::ControlModifier);  // typed over
    QTest::keyClicks(grid->Box(), "230");
    QTest::keyClick(grid->Box(), Qt::Key_Return);

    EXPECT_EQ(ws.Var[r1].Minimum, 230);
    // Saved drops to 0 because the library now holds a change not yet written to its file.
    EXPECT_EQ(ws.Var.Saved, 0);
    EXPECT_EQ(ws.Work[vout].Status, "Incomplete");
    EXPECT_TRUE(window.FrameCaption().contains("R1"));
    EXPECT_TRUE(answerer.seen.empty());
}

TEST(VariablesWindowTest, ThePeakingBarReshapesTheSelectedVariable) {
    QTemporaryDir programFolder;
    DesktopProgram program{"Version test"};
    test::ModalAnswerer answerer;
    ASSERT_TRUE(program.Start(programFolder.path().toStdString()));
    ASSERT_TRUE(program.OpenFile(QString(TOLVANE_EXAMPLES) + "/Regulator.TV"));
    Workspace& ws = program.Ws();
    VariablesWindow& window = program.Variables();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    int vout = FindRecordByName(ws, "Vout");
    program.Worksheet()->SetCurrentRow(vout);
    program.Worksheet()->Command("CalcThis")->trigger();
    ASSERT_NE(ws.Work[vout].Status, "Incomplete");

    int r1 = FindVariable(ws, "R1");
    ASSERT_GE(r1, 1);
    RecordGridWidget* grid = window.Grid();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(r1, 1).center());
    VariablesPictureWidget* picture = window.Picture();
    EXPECT_EQ(window.FrameCaption(), "Data for Variable R1");
    const QString stdDevBefore = picture->Label("VarStd")->text();
    const double peaking = ws.Var[r1].Peaking;
    // One page step moves Peaking by exactly 1, and the window writes the new value into the
    // variable at once, which the next assertions read.
    picture->PeakingBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);

    EXPECT_DOUBLE_EQ(ws.Var[r1].Peaking, peaking + 1);
    EXPECT_EQ(picture->Label("VarWt")->text().toStdString(),
              "Peaking = " + FormatNumber(peaking + 1, ws.DisplayPrecision));
    // A more peaked distribution is narrower.
    EXPECT_NE(picture->Label("VarStd")->text(), stdDevBefore);
    EXPECT_EQ(ws.Var.Saved, 0);
    EXPECT_EQ(ws.Work[vout].Status, "Incomplete");
    // Moving the bar leaves the grid on column 7, the Peaking column.
    EXPECT_EQ(grid->currentColumn(), 7);
    EXPECT_TRUE(answerer.seen.empty());
}

TEST(VariablesWindowTest, PrintNamesItsDocument) {
    QTemporaryDir programFolder;
    DesktopProgram program{"Version test"};
    test::ModalAnswerer answerer;
    ASSERT_TRUE(program.Start(programFolder.path().toStdString()));
    ASSERT_TRUE(program.OpenFile(QString(TOLVANE_EXAMPLES) + "/Regulator.TV"));
    // The answerer leaves the message with Esc: Cancel, and no document is made.
    program.Variables().Command("VarPrint")->trigger();
    // The document's name is built from the Worksheet's base name, Regulator, followed by Analysis
    // Variables.
    EXPECT_EQ(answerer.seen,
              std::vector<std::string>{"TV REPORT: A Word document will be prepared with file name "
                                       "Regulator Analysis Variables and saved to the current "
                                       "Worksheet directory."});
    // The command keeps its accelerator marker in its text once the print has been cancelled.
    EXPECT_EQ(program.Variables().Command("VarPrint")->text(), "&Print");
}

}  // namespace
}  // namespace tolvane::ui
