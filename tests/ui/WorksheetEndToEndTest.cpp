// The Worksheet window end to end on the offscreen platform, as an engineer extends an example:
// a new record typed with a term the library does not have, the term added to the Variables
// Library from the question and given its bounds in the Variables window, the record
// calculated from the menu, the grid and the picture read, Ctrl+S, and the saved files read back
// by the core.

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "ModalDriver.h"
#include "SavingUser.h"
#include "files/DocumentFiles.h"
#include "port/NoWorkspaceEvents.h"
#include "render/QtColour.h"
#include "stats/StatusColours.h"
#include "ui/ChoiceDialog.h"
#include "ui/DesktopProgram.h"
#include "ui/RecordGridWidget.h"
#include "ui/VariablesWindow.h"
#include "ui/WorksheetPictureWidget.h"
#include "ui/WorksheetWindow.h"
#include "workspace/FormatValue.h"

namespace tolvane::ui {
namespace {

void Click(RecordGridWidget* grid, int row, int col) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(row, col).center());
}

// Types into the edit box and leaves the cell with `key`.
void Type(RecordGridWidget* grid, const QString& text, Qt::Key key = Qt::Key_Return) {
    ASSERT_TRUE(grid->Box()->isVisible());
    QTest::keyClicks(grid->Box(), text);
    QTest::keyClick(grid->Box(), key);
}

// The answer to the next choice dialog: its option `n` (0-based), after writing down its title.
void Choose(int n, std::string& title) {
    test::WhenModal([n, &title](QWidget* modal) {
        auto* choice = qobject_cast<ChoiceDialog*>(modal);
        ASSERT_NE(choice, nullptr);
        title = choice->findChild<QLabel*>()->text().toStdString();
        choice->Option(n)->click();
    });
}

TEST(WorksheetEndToEnd, ANewRecordWithANewVariableCalculatedSavedWithCtrlSAndReadBack) {
    QTemporaryDir programFolder, documents;
    for (const char* name : {"Regulator.TV", "Regulator.VAR"})
        ASSERT_TRUE(QFile::copy(QString(TOLVANE_EXAMPLES) + "/" + name, documents.filePath(name)));
    DesktopProgram program{"Version test"};
    ASSERT_TRUE(program.Start(programFolder.path().toStdString()));
    ASSERT_TRUE(program.OpenFile(documents.filePath("Regulator.TV")));
    WorksheetWindow* window = program.Worksheet();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    Workspace& ws = program.Ws();
    ASSERT_EQ(ws.Work[1].Name, "Vout");
    ASSERT_TRUE(ws.Work[2].Name.empty());

    // The record: Vin is in neither document, so the formula's leaving asks where it goes.
    RecordGridWidget* grid = window->Grid();
    Click(grid, 2, 2);
    Type(grid, "Headroom");
    Type(grid, "Dropout headroom (V)", Qt::Key_Tab);
    std::string question;
    Choose(1, question);  // "Add Vin to Variables Library"
    Type(grid, "Vin-Vout");
    EXPECT_EQ(question, "Undefined Term: Vin");
    Type(grid, "1.5");  // Minimum limit
    Type(grid, "2*5");  // Maximum limit
    QTest::keyClick(grid->Box(), Qt::Key_Escape);
    ASSERT_EQ(ws.Var[1].Name, "Vin");

    // Its bounds, typed in the Variables window: 11 V to 13 V, LIN from the Scale choice.
    VariablesWindow& variables = program.Variables();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&variables));
    RecordGridWidget* varGrid = variables.Grid();
    Click(varGrid, 1, 3);
    Type(varGrid, "11");
    std::string scale;
    Choose(0, scale);
    Type(varGrid, "13");
    QTest::keyClick(varGrid->Box(), Qt::Key_Escape);
    EXPECT_EQ(ws.Var[1].Minimum, 11);
    EXPECT_EQ(ws.Var[1].Maximum, 13);
    EXPECT_EQ(ws.Var[1].Scale, 0);

    // Calculate > This Record on the new record. Vout does not depend on Vin, so the headroom
    // spans 11 - Vout's maximum to 13 - Vout's minimum.
    window->SetCurrentRow(2);
    window->Command("CalcThis")->trigger();
    const WorksheetRecord& r = ws.Work[2];
    ASSERT_EQ(r.CalcState, Calculated::ByStandardCalc);
    window->SetCurrentRow(1);
    window->Command("CalcThis")->trigger();
    const WorksheetRecord& vout = ws.Work[1];
    EXPECT_NEAR(r.Minimum, 11 - vout.Maximum, 1e-12);
    EXPECT_NEAR(r.Maximum, 13 - vout.Minimum, 1e-12);
    EXPECT_LT(r.Minimum, r.Average);
    EXPECT_LT(r.Average, r.Maximum);

    // What the window shows of it: the status cell in its colour, the three values as the grid
    // writes them, the picture's labels.
    window->SetCurrentRow(2);
    QTableWidgetItem* status = grid->item(1, 1);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text().toStdString(), r.Status);
    EXPECT_EQ(status->background().color(),
              render::ToQColor(StatusColoursFor(r.Status).CellBackground));
    const double prec = ws.DisplayPrecision;
    EXPECT_EQ(grid->item(1, 6)->text().toStdString(), FormatNumber(r.Minimum, prec));
    EXPECT_EQ(grid->item(1, 8)->text().toStdString(), FormatNumber(r.Maximum, prec));
    WorksheetPictureWidget* picture = window->Picture();
    EXPECT_EQ(picture->title(), "Analysis Summary for Headroom");
    EXPECT_TRUE(picture->StatusLabel()->text().startsWith(QString::fromStdString(r.Status)));

    // Ctrl+S saves the Worksheet and its library where they are.
    test::SavingUser user;
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(user.seen, (std::vector<std::string>{"file dialog", "file dialog"}));
    EXPECT_EQ(ws.Work.Saved, 1);
    EXPECT_EQ(ws.Var.Saved, 1);

    Workspace read;
    read.ProgramFolder = programFolder.path().toStdString();
    NoWorkspaceEvents quiet;
    FileSession session{read, program.Ui(), quiet};
    ASSERT_TRUE(LoadDocument(session, ".TV", documents.filePath("Regulator.TV").toStdString()));
    const WorksheetRecord& back = read.Work[2];
    EXPECT_EQ(back.Name, "Headroom");
    EXPECT_EQ(back.Description, "Dropout headroom (V)");
    EXPECT_EQ(back.Formula, "Vin-Vout");
    EXPECT_EQ(back.MinLimit, 1.5);
    EXPECT_EQ(back.MaxLimit, 10);
    EXPECT_EQ(back.Minimum, r.Minimum);
    EXPECT_EQ(back.Average, r.Average);
    EXPECT_EQ(back.Maximum, r.Maximum);
    EXPECT_EQ(back.Status, r.Status);
    EXPECT_EQ(read.Var[1].Name, "Vin");
    EXPECT_EQ(read.Var[1].Minimum, 11);
    EXPECT_EQ(read.Var[1].Maximum, 13);
}

}  // namespace
}  // namespace tolvane::ui
