/*
 * Tests EntryHelp, the controller of the entry help window, wired as the desktop program wires it:
 * HelpEvents forwards the grids' help events to it, and FakeHelpView records the text and
 * visibility it is given. The fixture fills a Workspace with one variable, one Worksheet record
 * and one equation. The tests then drive real Worksheet, Variables and Equations grids through a
 * FakeGridView and check which column's help is shown. Other tests cover the per-window wish flags
 * in Preferences, activation of another window, closing record windows and closing the help window
 * itself.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/windows/FakeGridView.h"
#include "formula/EntryRules.h"
#include "support/MemoryNotes.h"
#include "support/RecordingEvents.h"
#include "support/ScriptedUi.h"
#include "windows/EntryHelp.h"
#include "windows/EquationsGrid.h"
#include "windows/HelpTexts.h"
#include "windows/VariablesGrid.h"
#include "windows/WorksheetGrid.h"

namespace tolvane {
namespace {

using test::FakeGridView;
using test::MemoryNotes;
using test::RecordingEvents;
using test::ScriptedUi;

struct FakeHelpView : EntryHelpView {
    std::string text;
    bool shown = false;
    // Counts SetHelpText calls. Turning help on and off for three windows must end at 3, so
    // turning help off sends no text.
    int texts = 0;
    void SetHelpText(std::string_view t) override {
        text = t;
        ++texts;
    }
    void ShowHelp(bool s) override { shown = s; }
};

// The desktop program's wiring: the grids' help events reach the help window's controller.
struct HelpEvents : RecordingEvents {
    // Must be set before any grid raises a help event; the fixture's constructor sets it.
    EntryHelp* help = nullptr;
    void HelpColumn(std::string_view kind, int col) override { help->HelpMessage(kind, col); }
    void HelpText(std::string_view text) override { help->SetText(text); }
};

class EntryHelpTest : public ::testing::Test {
  protected:
    // Members are built in declaration order, so ws and view exist before help is constructed from
    // them. events gets its pointer before any grid is made in a test.
    EntryHelpTest() : help(ws, view) {
        events.help = &help;
        ws.Var[1].Name = "X";
        ws.Var[1].Minimum = 1;
        ws.Var[1].Maximum = 2;
        ws.Work[1].Name = "A";
        ws.Work[1].Formula = "X*2";
        ws.Eq[1].Name = "G";
        ws.Eq[1].Formula = "X+1";
        ws.Work.MaxCalc();
        ws.Var.MaxCalc();
        ws.Eq.MaxCalc();
    }

    // ColumnHelp returns an optional, and this helper reads it without a check. It is for columns
    // known to have help, such as a grid's first editable column.
    std::string_view Help(std::string_view kind, int col) { return *ColumnHelp(kind, col); }

    Workspace ws;
    ScriptedUi ui;
    HelpEvents events;
    MemoryNotes notes;
    FakeGridView gridView;
    FakeHelpView view;
    EntryHelp help;
};

// From a column with help the cursor goes to every column in turn: the help follows it, and a
// column without help (the record number, the Worksheet's Status and calculated columns) keeps
// the text of the column left.
TEST_F(EntryHelpTest, HelpFollowsTheCursorInEachGrid) {
    struct Case {
        std::unique_ptr<RecordGrid> grid;
        // kind refers to the grid's GridKind. from is a column with help, where every step of the
        // walk starts.
        const GridKind& kind;
        int from;
    };
    Case cases[] = {
        {std::make_unique<WorksheetGrid>(ws, ui, events, notes, gridView), GridKind::Worksheet(),
         4},
        {std::make_unique<VariablesGrid>(ws, ui, events, notes, gridView), GridKind::Variables(),
         3},
        {std::make_unique<EquationsGrid>(ws, ui, events, gridView), GridKind::Equations(), 2},
    };
    for (Case& c : cases) {
        c.grid->ShowDocument();
        EXPECT_EQ(view.text, Help(c.kind.Code, c.kind.FirstEditable)) << c.kind.Code;
        for (int col = 0; col < c.kind.Columns; ++col) {
            SCOPED_TRACE(std::string(c.kind.Code) + " to column " + std::to_string(col));
            ASSERT_TRUE(c.grid->SelectCell(1, c.from));
            ASSERT_EQ(view.text, Help(c.kind.Code, c.from));
            ASSERT_TRUE(c.grid->SelectCell(1, col));
            // A column without help gives no value, so the expected text falls back to the help of
            // the from column.
            EXPECT_EQ(view.text, ColumnHelp(c.kind.Code, col).value_or(Help(c.kind.Code, c.from)));
        }
    }
}

TEST_F(EntryHelpTest, ClickOnTheStatusColumnLeavesTheFormulaHelp) {
    WorksheetGrid grid(ws, ui, events, notes, gridView);
    grid.ShowDocument();
    grid.Click(1, 4);
    ASSERT_EQ(view.text, Help("Work", 4));
    // Esc closes the box opened on the formula column before the click on the Status column, which
    // must keep the formula help.
    grid.BoxKey(GridKey::Esc);
    grid.Click(1, 1);
    EXPECT_EQ(view.text, Help("Work", 4));
    // The cursor moves right from MinLimit onto MaxLimit, and the box opened there says so.
    grid.Click(1, 7);
    EXPECT_EQ(view.text, Help("Work", 9));
}

// What the help window shows while the user is asked.
struct HelpReadingUi : ScriptedUi {
    const FakeHelpView* view = nullptr;
    std::vector<std::string> seen;
    ChoiceFlags AskChoice(std::string_view prompt, std::string_view o1, std::string_view o2,
                          std::string_view o3, ChoiceMode mode) override {
        // Stores the help text on show at the moment each question is asked, then lets the
        // scripted UI answer.
        seen.push_back(view->text);
        return ScriptedUi::AskChoice(prompt, o1, o2, o3, mode);
    }
};

TEST_F(EntryHelpTest, UndefinedTermsQuestionExplainsItself) {
    HelpReadingUi asking;
    asking.view = &view;
    WorksheetGrid grid(ws, asking, events, notes, gridView);
    grid.ShowDocument();
    grid.Click(1, 4);
    // Gain is not a defined term, so the entry raises the undefined-term question before anything
    // is stored.
    grid.BoxEdited("X*Gain");
    grid.BoxKey(GridKey::Enter);  // the question is closed: nothing is added
    ASSERT_EQ(asking.transcript.size(), 1u);
    EXPECT_EQ(asking.transcript[0].title, "Undefined Term: Gain");
    EXPECT_EQ(asking.seen, std::vector<std::string>{UndefinedTermsHelp()});
    // Enter went on to the limit, and the help with it.
    EXPECT_EQ(view.text, Help("Work", 5));
}

// A refused entry keeps the cursor on its cell, and the help stays with the cursor.
TEST_F(EntryHelpTest, RefusedEntryKeepsItsColumnsHelp) {
    VariablesGrid grid(ws, ui, events, notes, gridView);
    grid.ShowDocument();
    grid.Click(1, 3);
    grid.BoxEdited("1k");
    // 1k is refused as an entry, so moving to another cell fails and the cursor stays in column 3.
    EXPECT_FALSE(grid.SelectCell(1, 2));
    EXPECT_EQ(grid.Col(), 3);
    EXPECT_EQ(view.text, Help("Var", 3));
}

TEST_F(EntryHelpTest, EachWindowTogglesItsOwnWish) {
    struct Case {
        std::string_view Kind;
        int col;
        // Wish points at the Preferences flag that this window's toggle must flip.
        int Preferences::*Wish;
    } cases[] = {{"Work", 5, &Preferences::ShowEntryHelp},
                 {"Var", 8, &Preferences::ShowVarEntryHelp},
                 {"Eq", 3, &Preferences::ShowEqEntryHelp}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Kind);
        help.Toggle(c.Kind, c.col);
        EXPECT_EQ(ws.Prefs.*c.Wish, 1);
        EXPECT_TRUE(help.Wanted(c.Kind));
        EXPECT_TRUE(view.shown);
        EXPECT_EQ(ws.HelpOpen, 1);
        EXPECT_EQ(view.text, Help(c.Kind, c.col));
        // The three flags are summed less the toggled one, so any result but 0 means the toggle
        // changed another window's wish.
        const int others = ws.Prefs.ShowEntryHelp + ws.Prefs.ShowVarEntryHelp +
                           ws.Prefs.ShowEqEntryHelp - ws.Prefs.*c.Wish;
        EXPECT_EQ(others, 0);

        // The column given when turning help off does not change the text, which still reads
        // column c.col's help.
        help.Toggle(c.Kind, 2);
        EXPECT_EQ(ws.Prefs.*c.Wish, 0);
        EXPECT_FALSE(help.Wanted(c.Kind));
        EXPECT_FALSE(view.shown);
        EXPECT_EQ(ws.HelpOpen, 0);
        EXPECT_EQ(view.text, Help(c.Kind, c.col));
    }
    // Results is not one of the three record windows, so its toggle neither shows the window nor
    // sends a text.
    help.Toggle("Results", 1);
    EXPECT_FALSE(view.shown);
    EXPECT_EQ(view.texts, 3);
}

TEST_F(EntryHelpTest, ActivationFollowsOnlyAWindowThatWantsTheHelp) {
    // Var does not want help at first, so activating it leaves the Work text; once
    // ShowVarEntryHelp is 1 its activation takes over.
    help.Show("Work", 4);
    help.Activated("Var", 1);
    EXPECT_EQ(view.text, Help("Work", 4));
    ws.Prefs.ShowVarEntryHelp = 1;
    help.Activated("Var", 1);
    EXPECT_EQ(view.text, Help("Var", 1));
}

TEST_F(EntryHelpTest, HelpGoesWithTheLastRecordWindow) {
    help.Show("Var", 1);
    ws.WorkOpen = 0;
    ws.VarOpen = 0;
    ws.EqOpen = 1;
    // The help window stays while any record window is open: Eq is still open at the first call
    // and closed at the second.
    help.RecordWindowClosed();
    EXPECT_TRUE(view.shown);
    EXPECT_EQ(ws.HelpOpen, 1);
    ws.EqOpen = 0;
    help.RecordWindowClosed();
    EXPECT_FALSE(view.shown);
    EXPECT_EQ(ws.HelpOpen, 0);
    // The wish stays for the next opening of the window.
    EXPECT_TRUE(help.Wanted("Var"));
}

TEST_F(EntryHelpTest, ClosingTheHelpWindowClearsEveryCheckMark) {
    help.Show("Work", 2);
    help.Show("Eq", 1);
    // Closed clears the wish of every window, including Var, which never showed help here.
    help.Closed();
    EXPECT_FALSE(view.shown);
    EXPECT_EQ(ws.HelpOpen, 0);
    for (std::string_view kind : {"Work", "Var", "Eq"}) EXPECT_FALSE(help.Wanted(kind)) << kind;
}

}  // namespace
}  // namespace tolvane
