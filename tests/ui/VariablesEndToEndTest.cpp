// The Variables window end to end on the offscreen platform, as a user works it: a variable
// typed through the grid with LOG picked from the Scale choice, its distribution reshaped with
// the Peaking scroll bar, the library saved, and the file read back by the core.

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include "ModalDriver.h"
#include "files/DocumentFiles.h"
#include "port/NoWorkspaceEvents.h"
#include "ui/ChoiceDialog.h"
#include "ui/DesktopProgram.h"
#include "ui/RecordGridWidget.h"
#include "ui/VariablesPictureWidget.h"
#include "ui/VariablesWindow.h"

namespace tolvane::ui {
namespace {

void Type(RecordGridWidget* grid, const QString& text) {
    ASSERT_TRUE(grid->Box()->isVisible());
    QTest::keyClicks(grid->Box(), text);
    QTest::keyClick(grid->Box(), Qt::Key_Return);
}

double ValueOf(QLabel* label) {
    return label->text().section("= ", 1).toDouble();
}

TEST(VariablesEndToEnd, TypedVariableReshapedSavedAndReadBack) {
    QTemporaryDir programFolder, documents;
    DesktopProgram program{"Version test"};
    ASSERT_TRUE(program.Start(programFolder.path().toStdString()));
    program.OpenVariables();
    VariablesWindow& window = program.Variables();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Workspace& ws = program.Ws();

    RecordGridWidget* grid = window.Grid();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(1, 1).center());
    Type(grid, "Rload");
    Type(grid, "Load resistance");
    Type(grid, "10");
    // Leaving Maximum opens the Scale cell, which asks rather than takes typing.
    test::WhenModal([](QWidget* modal) {
        auto* choice = qobject_cast<ChoiceDialog*>(modal);
        ASSERT_NE(choice, nullptr);
        choice->Option(1)->click();
    });
    Type(grid, "1000");
    EXPECT_EQ(ws.Var[1].Scale, 1);
    EXPECT_EQ(grid->item(0, 5)->text(), "LOG");
    EXPECT_EQ(grid->currentColumn(), 6);
    QTest::keyClick(grid->Box(), Qt::Key_A, Qt::ControlModifier);  // typed over
    Type(grid, "4");
    EXPECT_EQ(ws.Var[1].Samples, 4);

    VariablesPictureWidget* picture = window.Picture();
    EXPECT_EQ(window.FrameCaption(), "Data for Variable Rload");
    EXPECT_EQ(picture->Label("VarMin")->text(), "Min = 10.0");
    EXPECT_EQ(picture->Label("VarMax")->text(), "Max = 1000.0");
    const double spreadBefore = ValueOf(picture->Label("VarStd"));
    EXPECT_GT(spreadBefore, 0);

    // A drag of the Peaking bar's handle to 5.6.
    QScrollBar* peaking = picture->PeakingBar();
    peaking->setSliderDown(true);
    peaking->setSliderPosition(56);
    peaking->setSliderDown(false);
    EXPECT_EQ(ws.Var[1].Peaking, 5.6);
    EXPECT_EQ(picture->Label("VarWt")->text(), "Peaking = 5.6");
    EXPECT_LT(ValueOf(picture->Label("VarStd")), spreadBefore) << "more peaked, narrower";
    EXPECT_EQ(grid->item(0, 7)->text(), "5.6");
    EXPECT_EQ(ws.Var.Saved, 0);

    ws.Var.Folder = documents.path().toStdString();
    ws.Var.FileName = "Typed.VAR";
    test::WhenModal([](QWidget* modal) {
        auto* files = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(files, nullptr);
        static_cast<QDialog*>(files)->accept();
    });
    window.Command("VarSave")->trigger();
    EXPECT_EQ(ws.Var.Saved, 1);

    Workspace read;
    read.ProgramFolder = programFolder.path().toStdString();
    NoWorkspaceEvents quiet;
    FileSession session{read, program.Ui(), quiet};
    ASSERT_TRUE(LoadDocument(session, ".VAR", documents.filePath("Typed.VAR").toStdString()));
    const VariableRecord& v = read.Var[1];
    EXPECT_EQ(v.Name, "Rload");
    EXPECT_EQ(v.Description, "Load resistance");
    EXPECT_EQ(v.Minimum, 10);
    EXPECT_EQ(v.Maximum, 1000);
    EXPECT_EQ(v.Scale, 1);
    EXPECT_EQ(v.Samples, 4);
    EXPECT_EQ(v.Peaking, 5.6);
    EXPECT_EQ(v.Skew, 0.5);
}

}  // namespace
}  // namespace tolvane::ui
