// The Worksheet window's commands and the entry being typed in its grid.

#include <gtest/gtest.h>

#include <QAction>
#include <QTemporaryDir>
#include <QTest>

#include "ModalAnswerer.h"
#include "ui/DesktopProgram.h"
#include "ui/RecordGridWidget.h"
#include "ui/WorksheetWindow.h"

namespace tolvane::ui {
namespace {

// Opens the example Regulator.TV, clicks cell (2, 3) to open the edit box, and replaces its text
// with a command's name before triggering that command. Each command must commit the typed text
// into record 2's Description and close the box. An empty answerer.seen at the end shows no modal
// question was asked.
TEST(WorksheetWindowGrid, EveryCommandFindsTheTypedEntryInItsRecord) {
    QTemporaryDir programFolder;
    DesktopProgram program{"Version test"};
    test::ModalAnswerer answerer;
    ASSERT_TRUE(program.Start(programFolder.path().toStdString()));
    ASSERT_TRUE(program.OpenFile(QString(TOLVANE_EXAMPLES) + "/Regulator.TV"));
    WorksheetWindow* window = program.Worksheet();
    ASSERT_NE(window, nullptr);
    auto* grid = window->findChild<RecordGridWidget*>();
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    Workspace& ws = program.Ws();
    for (const char* command : {"SaveDataText", "StdCalc", "WorkMakeMinMax", "WorkCopy"}) {
        SCOPED_TRACE(command);
        // The box must open again on every pass, since the previous command closed it.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(2, 3).center());
        ASSERT_TRUE(grid->Box()->isVisible());
        QTest::keyClick(grid->Box(), Qt::Key_A, Qt::ControlModifier);  // typed over
        QTest::keyClicks(grid->Box(), command);
        window->Command(command)->trigger();
        EXPECT_EQ(ws.Work[2].Description, command);
        EXPECT_FALSE(grid->Box()->isVisible());
    }
    EXPECT_TRUE(answerer.seen.empty());
}

}  // namespace
}  // namespace tolvane::ui
