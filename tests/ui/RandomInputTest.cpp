// The desktop program under random input: the Worksheet, Variables and Equations windows get a
// seeded random sequence of clicks on cells, typed text, the grid keys (Enter, Esc, Tab, F9,
// Ctrl+X/C/V, Shift+Ins, Ctrl+Ins) and menu commands, and every question they ask is answered at
// random. The program must come through it, and what it holds at the end must save and load
// through the core. TOLVANE_RANDOM_SEED and TOLVANE_RANDOM_STEPS run other sequences by hand.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "files/DocumentFiles.h"
#include "files/FieldWriter.h"
#include "port/NoWorkspaceEvents.h"
#include "support/ScriptedUi.h"
#include "ui/ChoiceDialog.h"
#include "ui/DesktopProgram.h"
#include "ui/EquationsWindow.h"
#include "ui/ProgressWindow.h"
#include "ui/RecordGridWidget.h"
#include "ui/ValuePrompt.h"
#include "ui/VariablesWindow.h"
#include "ui/WorksheetWindow.h"

namespace tolvane::ui {
namespace {

namespace fs = std::filesystem;

unsigned EnvNumber(const char* name, unsigned fallback) {
    const char* text = std::getenv(name);
    return text && *text ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : fallback;
}

// Answers every modal dialog at random, and cancels a calculation that runs on, as a user who
// presses anything would.
class RandomAnswerer {
  public:
    RandomAnswerer(std::mt19937& rng, QtUi& ui) : rng_(rng), ui_(ui) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Answer(); });
        timer_.start();
    }

  private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    void Answer() {
        if (ui_.Progress().isVisible() && ++progressTicks_ > 20) {
            progressTicks_ = 0;
            if (ui_.Progress().CancelButton()->isVisible()) ui_.Progress().CancelButton()->click();
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            QList<QAbstractButton*> buttons = box->buttons();
            if (buttons.isEmpty())
                box->reject();
            else
                buttons[Pick(static_cast<int>(buttons.size()))]->click();
        } else if (auto* choice = qobject_cast<ChoiceDialog*>(modal)) {
            int n = Pick(4);
            if (n < 3 && choice->Option(n) && choice->Option(n)->isVisible())
                choice->Option(n)->click();
            else
                choice->reject();
        } else if (auto* prompt = qobject_cast<ValuePrompt*>(modal)) {
            static const char* typed[] = {"", "1", "0", "-1", "1E+30", "abc", "2.5"};
            prompt->TextLine()->setText(typed[Pick(std::size(typed))]);
            Pick(2) ? prompt->accept() : prompt->reject();
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();  // the file and font dialogs: nothing chosen
        }
    }

    std::mt19937& rng_;
    QtUi& ui_;
    QTimer timer_;
    int progressTicks_ = 0;
};

// Commands left out: those that leave the program, start a word processor or another program,
// or only move the windows about.
bool Excluded(const QString& name) {
    for (const char* word : {"Exit", "Print", "Report", "WCA", "WinMin", "Manual", "Welcome",
                             "Help", "About", "Default", "WindowSet"})
        if (name.contains(word)) return true;
    return name.isEmpty();
}

class RandomUser {
  public:
    RandomUser(std::mt19937& rng, DesktopProgram& program) : rng_(rng), program_(program) {
        grids_ = {program.Worksheet()->Grid(), program.Variables().Grid(),
                  program.Equations().Grid()};
        for (QWidget* window :
             std::vector<QWidget*>{program.Worksheet(), &program.Variables(), &program.Equations()})
            for (QAction* a : window->findChildren<QAction*>())
                if (!Excluded(a->objectName()) && !a->menu()) commands_.push_back(a);
    }

    void Step() {
        RecordGridWidget* grid = grids_[Pick(grids_.size())];
        switch (Pick(10)) {
            case 0:
            case 1:
            case 2:
                ClickCell(grid);
                break;
            case 3:
            case 4:
            case 5:
                QTest::keyClicks(Target(grid), RandomText());
                break;
            case 6:
            case 7:
            case 8:
                PressKey(grid);
                break;
            default:
                if (!commands_.empty()) commands_[Pick(commands_.size())]->trigger();
                break;
        }
    }

  private:
    int Pick(size_t n) {
        return std::uniform_int_distribution<int>(0, static_cast<int>(n) - 1)(rng_);
    }

    static QWidget* Target(RecordGridWidget* grid) {
        return grid->Box() && grid->Box()->isVisible() ? static_cast<QWidget*>(grid->Box())
                                                       : static_cast<QWidget*>(grid);
    }

    void ClickCell(RecordGridWidget* grid) {
        if (grid->rowCount() == 0 || grid->columnCount() == 0) return;
        int row = Pick(static_cast<size_t>(std::min(grid->rowCount(), 12)));
        int col = Pick(static_cast<size_t>(grid->columnCount()));
        QRect cell = grid->visualRect(grid->model()->index(row, col));
        if (cell.isValid())
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }

    QString RandomText() {
        static const char* pieces[] = {"X",   "R1", "Vout", "+",     "*",       "/",  "^",
                                       "(",   ")",  "SIN(", "DER(",  "INT(",    ",",  "1",
                                       "2.5", "0",  "-",    "1E+30", "IF(1>0,", "Pi", " ",
                                       "\"",  "!",  "\\",   "LOG(",  "_MIN",    "ab", "9"};
        QString text;
        for (int n = 1 + Pick(4); n > 0; --n) text += pieces[Pick(std::size(pieces))];
        return text;
    }

    void PressKey(RecordGridWidget* grid) {
        struct Key {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
        };
        static const Key keys[] = {
            {Qt::Key_Return, Qt::NoModifier},    {Qt::Key_Enter, Qt::NoModifier},
            {Qt::Key_Escape, Qt::NoModifier},    {Qt::Key_Tab, Qt::NoModifier},
            {Qt::Key_F9, Qt::NoModifier},        {Qt::Key_X, Qt::ControlModifier},
            {Qt::Key_C, Qt::ControlModifier},    {Qt::Key_V, Qt::ControlModifier},
            {Qt::Key_Insert, Qt::ShiftModifier}, {Qt::Key_Insert, Qt::ControlModifier},
            {Qt::Key_Up, Qt::NoModifier},        {Qt::Key_Down, Qt::NoModifier},
            {Qt::Key_Left, Qt::NoModifier},      {Qt::Key_Right, Qt::NoModifier},
            {Qt::Key_Backspace, Qt::NoModifier}, {Qt::Key_Delete, Qt::NoModifier},
        };
        const Key& k = keys[Pick(std::size(keys))];
        QTest::keyClick(Target(grid), k.key, k.modifiers);
    }

    std::mt19937& rng_;
    DesktopProgram& program_;
    std::vector<RecordGridWidget*> grids_;
    std::vector<QAction*> commands_;
};

// The document of `kind` the program holds saves through the core, and the file loads again
// with every record under its name (a double quote, which a file cannot hold, as it is stored).
void SavedDocumentLoads(DesktopProgram& program, const std::string& kind, const fs::path& to) {
    std::string path = (to / ("Random" + kind)).string();
    ASSERT_TRUE(SaveDocument(program.Session(), kind, path)) << kind;
    Workspace ws;
    ws.ProgramFolder = to.string();
    ws.VarOpen = 1;
    tolvane::test::ScriptedUi ui;
    NoWorkspaceEvents events;
    FileSession session(ws, ui, events);
    session.onLibraryMismatch = LibraryMismatch::Keep;
    ASSERT_TRUE(LoadDocument(session, kind, path)) << kind;
    EXPECT_EQ(ws.LoadFailed, 0) << kind;
    auto names = [](auto& table) {
        std::vector<std::string> all;
        for (int n = 1; n <= table.MaxCalc(); ++n) all.push_back(StorableText(table[n].Name));
        return all;
    };
    Workspace& held = program.Ws();
    const auto [loaded, expected] = kind == ".TV"    ? std::pair(names(ws.Work), names(held.Work))
                                    : kind == ".VAR" ? std::pair(names(ws.Var), names(held.Var))
                                                     : std::pair(names(ws.Eq), names(held.Eq));
    EXPECT_EQ(loaded, expected) << kind;
}

TEST(RandomInput, TheWindowsComeThroughARandomSessionAndItsDocumentsSaveAndLoad) {
    const unsigned seed = EnvNumber("TOLVANE_RANDOM_SEED", 20261213);
    const unsigned steps = EnvNumber("TOLVANE_RANDOM_STEPS", 1500);
    SCOPED_TRACE("seed " + std::to_string(seed) + " (TOLVANE_RANDOM_SEED repeats it)");
    // Written before the run too: a crash ends it without the trace.
    std::fprintf(stderr, "random session: seed %u, %u steps\n", seed, steps);
    QTemporaryDir programFolder, documents;
    const fs::path docs = documents.path().toStdString();
    for (const char* name : {"Regulator.TV", "Regulator.VAR"})
        fs::copy_file(fs::path(TOLVANE_EXAMPLES) / name, docs / name);

    // The answers draw from their own sequence: they come when a timer fires, and must not
    // move the user's sequence along with them.
    std::mt19937 rng(seed), answers(seed + 1);
    DesktopProgram program("Version test");
    ASSERT_TRUE(program.Start(programFolder.path().toStdString()));
    RandomAnswerer answerer(answers, program.Ui());
    ASSERT_TRUE(program.OpenFile(QString::fromStdString((docs / "Regulator.TV").string())));
    program.OpenEquations();
    RandomUser user(rng, program);
    for (unsigned step = 0; step < steps; ++step) {
        user.Step();
        QApplication::processEvents();
    }

    const fs::path saved = docs / "saved";
    fs::create_directories(saved);
    program.Ws().Var.Folder = saved.string();
    SavedDocumentLoads(program, ".VAR", saved);
    SavedDocumentLoads(program, ".TV", saved);
    SavedDocumentLoads(program, ".EQ", saved);
}

}  // namespace
}  // namespace tolvane::ui
