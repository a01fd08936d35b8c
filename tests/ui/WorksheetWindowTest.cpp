// The Worksheet window's frame: the menus with their captions, access keys, shortcuts and check
// marks, the calculation methods checked one at a time, and closing with a changed Worksheet.

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>

#include "ModalAnswerer.h"
#include "ui/DesktopProgram.h"
#include "ui/StartupWindow.h"
#include "ui/WorksheetWindow.h"

namespace tolvane::ui {
namespace {

// Each test gets its own temporary program folder, so Start finds no settings file there; the
// ModalAnswerer collects the text of each modal question in seen.
class WorksheetWindowTest : public ::testing::Test {
  protected:
    QTemporaryDir programFolder;
    DesktopProgram program{"Version test"};
    test::ModalAnswerer answerer;

    // EXPECT rather than ASSERT, since gtest's ASSERT macros can only be used in functions
    // returning void.
    WorksheetWindow& Open() {
        EXPECT_TRUE(program.Start(programFolder.path().toStdString()));
        program.OpenWorksheet();
        return *program.Worksheet();
    }
};

TEST_F(WorksheetWindowTest, MenusHaveTheirCaptionsAndShortcuts) {
    WorksheetWindow& w = Open();
    struct Case {
        const char* name;
        const char* caption;
        const char* shortcut;
    };
    // Captions keep their & access-key markers; an empty shortcut means none, since
    // QKeySequence::toString gives an empty string for an empty sequence.
    const Case cases[] = {
        {"WorkNew", "&New", "Ctrl+N"},
        {"WorkLoad", "&Open", "Ctrl+O"},
        {"WorkSave", "&Save", "Ctrl+S"},
        {"WorkBackup", "&Backup", ""},
        {"WorkErase", "&Delete", ""},
        {"WorkAppendFile", "&Append", ""},
        {"SaveDataText", "&Export Text File", ""},
        {"WorkImport", "&Import Text File", ""},
        {"WorkPrint", "&Print", ""},
        {"WCAReport", "&WCA Report Template", ""},
        {"WorkExit", "E&xit", ""},
        {"WorkCut", "Cut Record", "Ctrl+X"},
        {"WorkCopy", "Copy Record", "Ctrl+C"},
        {"WorkInsert", "Insert Record", "Ctrl+V"},
        {"WorkFonts", "&Fonts for Worksheet Notes", ""},
        {"WorkMark", "&Mark All Records Incomplete", ""},
        {"WorkNotes", "&Notes", ""},
        {"ScaleLow", "&3 digits to right of decimal point", ""},
        {"ScaleStd", "&5 digits to right of decimal point", ""},
        {"ScaleHigh", "&9 digits to right of decimal point", ""},
        {"WindowSet", "&Save Window Settings", ""},
        {"WorkDefault", "Restore &Default Window Settings", ""},
        {"WorkWinMin", "&Minimize All Windows", ""},
        {"CalcThis", "&This Record", ""},
        {"CalcAll", "&All Records", ""},
        {"StdCalc", "&Standard Calc", ""},
        {"QCalc", "&Quick-Calc", ""},
        {"QScan", "Q-Calc/Sca&n", ""},
        {"WorkMakeMinMax", "&Make Min/Max Equations", ""},
        {"WorkALERTthreshold", "Set &ALERT Threshhold", ""},
        {"WorkModel", "&Make Model", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QAction* a = w.Command(c.name);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), c.caption);
        EXPECT_EQ(a->shortcut().toString(), c.shortcut);
    }
    QStringList menus;
    for (QAction* m : w.menuBar()->actions()) menus << m->text();
    // Checks both the menu captions and their order on the bar.
    EXPECT_EQ(menus, QStringList({"&File", "&Edit", "&View", "&Calculate", "&Tools", "&Help"}));
}

TEST_F(WorksheetWindowTest, OneMethodIsCheckedAndAFirstRunChecksStandardCalc) {
    WorksheetWindow& w = Open();
    // One character per command in the listed order, '1' where checked, so "1000" means only
    // StdCalc is checked.
    auto checks = [&w] {
        QString s;
        for (const char* n : {"StdCalc", "QCalc", "QScan", "WorkMakeMinMax"})
            s += w.Command(n)->isChecked() ? '1' : '0';
        return s;
    };
    EXPECT_EQ(checks(), "1000") << "no settings file: Standard Calc";
    const struct {
        const char* command;
        const char* checks;
    } steps[] = {{"QScan", "0010"},   {"WorkMakeMinMax", "0011"},
                 {"QCalc", "0101"},   {"QCalc", "0101"},  // choosing the checked one keeps it
                 {"StdCalc", "1001"}, {"WorkMakeMinMax", "1000"}};
    // Steps run in order and each expectation builds on the one before: StdCalc, QCalc and QScan
    // behave as one choice of which exactly one is checked, while WorkMakeMinMax toggles on its
    // own.
    for (const auto& s : steps) {
        w.Command(s.command)->trigger();
        EXPECT_EQ(checks(), s.checks) << s.command;
    }
    // The final choice of Standard Calc is kept in Prefs.
    EXPECT_EQ(program.Ws().Prefs.StdCalcOn, 1);
    EXPECT_EQ(program.Ws().Prefs.QCalcOn, 0);
}

TEST_F(WorksheetWindowTest, ExitWithAChangedWorksheetCancelledKeepsTheWindow) {
    WorksheetWindow& w = Open();
    // A changed name with Saved cleared makes the Worksheet count as changed.
    program.Ws().Work[1].Name = "Typed";
    program.Ws().Work.Saved = 0;
    // The answerer leaves the question with Esc: Cancel.
    w.Command("WorkExit")->trigger();
    // Exactly one question is asked before leaving.
    EXPECT_EQ(answerer.seen, std::vector<std::string>{"WORKSHEET: Save Worksheet?"});
    EXPECT_TRUE(w.isVisible());
    // After Cancel the Worksheet stays open and unsaved.
    EXPECT_EQ(program.Ws().WorkOpen, 1);
    EXPECT_EQ(program.Ws().Work.Saved, 0);

    // With Saved set, exit asks nothing: the window hides, WorkOpen drops to 0 and the Startup
    // window shows.
    program.Ws().Work.Saved = 1;
    w.Command("WorkExit")->trigger();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(program.Ws().WorkOpen, 0);
    EXPECT_TRUE(program.Startup().isVisible());
}

TEST_F(WorksheetWindowTest, PrintNamesItsDocumentAndCancelledWritesNone) {
    WorksheetWindow& w = Open();
    // The base name "Pump" of Pump.TV gives the document name "Pump Analysis Worksheet".
    program.Ws().Work.FileName = "Pump.TV";
    program.Ws().Work.Folder = programFolder.path().toStdString();
    // The answerer leaves the first question with Esc: Cancel.
    w.Command("WorkPrint")->trigger();
    EXPECT_EQ(answerer.seen, std::vector<std::string>{
                                 "TV REPORT: A Word document will be prepared with file name Pump "
                                 "Analysis Worksheet and saved to the current Worksheet "
                                 "directory."});
    // After Cancel no .doc file exists in the folder, and RunBusy is back to 0.
    EXPECT_FALSE(QFile::exists(programFolder.filePath("Pump Analysis Worksheet.doc")));
    EXPECT_EQ(program.Ws().RunBusy, 0);
}

}  // namespace
}  // namespace tolvane::ui
