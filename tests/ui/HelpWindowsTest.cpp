// The help windows driven through the real widgets: the data-entry help following the grids'
// columns, F1, the terms window showing one page or the other, About and System Info.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "ModalAnswerer.h"
#include "ui/AboutWindow.h"
#include "ui/DesktopProgram.h"
#include "ui/EntryHelpWindow.h"
#include "ui/HelpWindows.h"
#include "ui/RecordGridWidget.h"
#include "ui/ScreenUnits.h"
#include "ui/SystemInfoDialog.h"
#include "ui/TermsWindow.h"
#include "ui/VariablesWindow.h"
#include "ui/WorksheetWindow.h"
#include "windows/HelpTexts.h"

namespace tolvane::ui {
namespace {

// The help of a column as the window shows it.
std::string Shown(std::string_view kind, int col) {
    // Line ends are turned from "\r\n" into "\n" so the text can be compared with what the window
    // shows.
    return QString::fromUtf8(ColumnHelp(kind, col).value()).replace("\r\n", "\n").toStdString();
}

// Every test starts with the program running and Regulator open.
class HelpWindowsTest : public ::testing::Test {
  protected:
    HelpWindowsTest() {
        EXPECT_TRUE(program.Start(programFolder.path().toStdString()));
        EXPECT_TRUE(program.OpenFile(QString(TOLVANE_EXAMPLES) + "/Regulator.TV"));
    }

    QTemporaryDir programFolder;
    DesktopProgram program{"Version test"};
    test::ModalAnswerer answerer;
    // Bound while the fixture's members are built, before the constructor body calls Start;
    // program is declared above, so it already exists.
    EntryHelpWindow& help = program.Help().Entry();
};

TEST_F(HelpWindowsTest, DataEntryHelpFollowsTheWorksheetColumn) {
    WorksheetWindow& w = *program.Worksheet();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_FALSE(help.isVisible());
    // Found by object name; the "&" in the text marks the menu's access key.
    QAction* entry = w.findChild<QAction*>("WorkEntry");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), "&Data Entry Help Window");
    entry->trigger();
    EXPECT_TRUE(help.isVisible());
    EXPECT_EQ(help.windowTitle(), "HELP");
    // The size is given in twips and converted with Pixels.
    EXPECT_EQ(help.size(), QSize(Pixels(9555), Pixels(1500)));
    EXPECT_EQ(program.Ws().HelpOpen, 1);

    // The column clicked, and the column whose help then shows: Status keeps the help before
    // it, the calculated columns land on a limit.
    const struct {
        int click;
        int helpOf;
    } steps[] = {{2, 2}, {3, 3}, {4, 4}, {1, 4}, {5, 5}, {7, 9}, {9, 9}, {8, 5}, {4, 4}};
    RecordGridWidget* grid = w.Grid();
    for (const auto& s : steps) {
        SCOPED_TRACE(s.click);
        // Row 1 of the grid, with the column taken from the step.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->CellRect(1, s.click).center());
        EXPECT_EQ(help.Text().toStdString(), Shown("Work", s.helpOf));
    }

    // The same command hides the window again and clears the Worksheet's help preference.
    entry->trigger();
    EXPECT_FALSE(help.isVisible());
    EXPECT_EQ(program.Ws().Prefs.ShowEntryHelp, 0);
}

TEST_F(HelpWindowsTest, F1ShowsTheHelpOfTheVariablesColumn) {
    program.OpenVariables();
    VariablesWindow& v = program.Variables();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    RecordGridWidget* grid = v.findChild<RecordGridWidget*>();
    // Clicking a column alone does not open the help.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(1, 7).center());
    EXPECT_FALSE(help.isVisible());
    // F1 opens the help for the Variables grid and sets only its own preference, not the
    // Worksheet's.
    v.findChild<QAction*>("HelpF1")->trigger();
    EXPECT_TRUE(help.isVisible());
    EXPECT_EQ(help.Text().toStdString(), Shown("Var", 7));
    EXPECT_EQ(program.Ws().Prefs.ShowVarEntryHelp, 1);
    EXPECT_EQ(program.Ws().Prefs.ShowEntryHelp, 0);
    // Once the help is open it follows the clicked column.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(1, 3).center());
    EXPECT_EQ(help.Text().toStdString(), Shown("Var", 3));

    // Closing the help window itself takes every check mark away.
    help.close();
    EXPECT_FALSE(help.isVisible());
    EXPECT_EQ(program.Ws().Prefs.ShowVarEntryHelp, 0);
    EXPECT_EQ(program.Ws().HelpOpen, 0);
    // Each recorded dialog becomes a separate failure that names its text.
    for (const std::string& s : answerer.seen) ADD_FAILURE() << s;
}

TEST_F(HelpWindowsTest, F1WhileTypingLeavesTheEntryInTheBox) {
    WorksheetWindow& w = *program.Worksheet();
    // The window must be active before the keys are sent to the edit box.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    RecordGridWidget* grid = w.Grid();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(2, 3).center());
    ASSERT_TRUE(grid->Box()->isVisible());
    // Ctrl+A followed by typing leaves the box holding only the typed text, as checked below.
    QTest::keyClick(grid->Box(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(grid->Box(), "half typed");
    QTest::keyClick(grid->Box(), Qt::Key_F1);
    // Lets the events queued by F1 run before the help window is checked.
    QApplication::processEvents();
    EXPECT_TRUE(help.isVisible());
    EXPECT_EQ(help.Text().toStdString(), Shown("Work", 3));
    EXPECT_TRUE(grid->Box()->isVisible());
    EXPECT_EQ(grid->Box()->text(), "half typed");
    // F1 does not commit the entry, so the record's Description has not taken the text.
    EXPECT_NE(program.Ws().Work[2].Description, "half typed");
}

TEST_F(HelpWindowsTest, MathAndStatusTermsReplaceEachOtherInOneWindow) {
    WorksheetWindow& w = *program.Worksheet();
    TermsWindow& terms = program.Help().Terms();
    // Until a page is chosen the window carries the summary title.
    EXPECT_EQ(terms.windowTitle(), "HELP SUMMARY");
    w.findChild<QAction*>("MathTerms")->trigger();
    EXPECT_TRUE(terms.isVisible());
    EXPECT_EQ(terms.windowTitle(), "MATH TERMS");
    EXPECT_TRUE(terms.Text().startsWith("   MATH CONSTANTS: Pi=3.14159265..., e=2.71828183..."));
    EXPECT_EQ(terms.size(), QSize(Pixels(9500), Pixels(3000)));
    // Moved and resized by hand so the page switch below can be shown to keep the place and the
    // size.
    terms.move(terms.pos() + QPoint(30, 20));
    terms.resize(700, 260);
    const QRect place = terms.geometry();

    w.findChild<QAction*>("StatusTerms")->trigger();
    EXPECT_EQ(terms.windowTitle(), "STATUS TERMS");
    EXPECT_TRUE(terms.Text().contains("STATUS CATEGORIES"));
    EXPECT_FALSE(terms.Text().contains("MATH"));
    // Switching pages leaves the window exactly where and as large as it was.
    EXPECT_EQ(terms.geometry(), place);

    w.findChild<QAction*>("MathTerms")->trigger();
    EXPECT_EQ(terms.windowTitle(), "MATH TERMS");
    // Going back to the math page removes the status text again.
    EXPECT_FALSE(terms.Text().contains("STATUS"));
}

TEST_F(HelpWindowsTest, AboutShowsTheVersionAndSystemInfoCopiesItsText) {
    WorksheetWindow& w = *program.Worksheet();
    w.findChild<QAction*>("HelpAbout")->trigger();
    auto* about = w.findChild<AboutWindow*>();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->windowTitle(), "About Tolvane");
    auto* version = about->findChild<QLabel*>("aboutVersion");
    ASSERT_NE(version, nullptr);
    // The version must be three dotted numbers and nothing else.
    EXPECT_TRUE(
        QRegularExpression("^Version \\d+\\.\\d+\\.\\d+$").match(version->text()).hasMatch())
        << version->text().toStdString();

    about->findChild<QPushButton*>("cmdSysInfo")->click();
    auto* info = about->findChild<SystemInfoDialog*>();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isVisible());
    // The text names the program folder on a line of its own and the Qt version in use.
    EXPECT_TRUE(info->Text().contains("Program folder: " + programFolder.path() + "\n"))
        << info->Text().toStdString();
    EXPECT_TRUE(info->Text().contains("Qt version: " + QString(qVersion())));
    info->findChild<QPushButton*>("systemInfoCopy")->click();
    // The clipboard receives the text with a trailing newline added.
    EXPECT_EQ(QApplication::clipboard()->text(), info->Text() + "\n");

    about->findChild<QPushButton*>("cmdOK")->click();
    // OK hides the About window.
    EXPECT_FALSE(about->isVisible());
}

}  // namespace
}  // namespace tolvane::ui
