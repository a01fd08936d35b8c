/*
 * Drives the Worksheet record grid through real mouse clicks and keystrokes over a copy of the
 * regulator example, then checks the workspace records, the scripted UI's questions and messages,
 * and what a save writes. RegulatorGrid builds the chain once per test: the workspace, scripted UI
 * and recording events feed a file session, whose notes feed the WorksheetGrid controller that
 * drives the widget. Its constructor loads the example, joins the widget to the controller, shows
 * the document and waits for the window before any input is sent. The tests type into the widget's
 * in-cell box and read the cells back.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTest>
#include <filesystem>

#include "../core/calc/ScratchFolder.h"
#include "files/DocumentFiles.h"
#include "files/FileCommands.h"
#include "files/FileSession.h"
#include "files/StoredRecordNotes.h"
#include "formula/EntryRules.h"
#include "support/RecordingEvents.h"
#include "support/ScriptedUi.h"
#include "ui/RecordGridWidget.h"
#include "windows/WorksheetGrid.h"

namespace tolvane::ui {
namespace {

namespace fs = std::filesystem;

// Only the second option is set; queued in ui.choices, it answers the undefined-term question with
// "Add … to Variables Library", which is why Vin later turns up in ws.Var.
ChoiceFlags AddToVariables() {
    ChoiceFlags c;
    c.Choice2 = true;
    return c;
}

// The Worksheet grid over a copy of the regulator example, on the screen.
struct RegulatorGrid {
    test::ScratchFolder folder;
    Workspace ws;
    test::ScriptedUi ui;
    test::RecordingEvents events;
    // Members are built in declaration order, so ws, ui and events must come before the session,
    // the session before notes, and the widget before the grid that holds it.
    FileSession session{ws, ui, events};
    StoredRecordNotes notes{session.notes};
    RecordGridWidget widget{GridKind::Worksheet()};
    WorksheetGrid grid{ws, ui, events, notes, widget};

    RegulatorGrid() {
        ws.ProgramFolder = folder.path.string();
        // Copies go into the scratch folder, so the save in the first test writes over copies and
        // never over the examples.
        for (const char* name : {"Regulator.TV", "Regulator.VAR"})
            fs::copy_file(fs::path(TOLVANE_EXAMPLES) / name, folder.path / name);
        EXPECT_TRUE(LoadDocument(session, ".TV", (folder.path / "Regulator.TV").string()));
        widget.SetController(&grid);
        grid.ShowDocument();
        // The size keeps every cell the tests click inside the viewport, since clicks land on the
        // centre of CellRect.
        widget.resize(1000, 500);
        widget.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&widget));
    }

    void ClickCell(int row, int col) {
        QTest::mouseClick(widget.viewport(), Qt::LeftButton, {},
                          widget.CellRect(row, col).center());
    }
    void Type(const char* text) { QTest::keyClicks(widget.Box(), text); }
    void Press(Qt::Key key) { QTest::keyClick(widget.Box(), key); }
    // Rows here are record numbers, which start at 1, while item() counts from 0: Shown(2, 5)
    // reads item row 1, the record ws.Work[2].
    QString Shown(int row, int col) { return widget.item(row - 1, col)->text(); }
    // The box counts as over a cell only when it is visible and its top-left corner matches that
    // cell's.
    bool BoxOver(int row, int col) {
        return widget.Box()->isVisible() &&
               widget.Box()->geometry().topLeft() == widget.CellRect(row, col).topLeft();
    }
};

TEST(RecordGridWidget, NewRecordWithAnUndefinedTermAndItsLimits) {
    RegulatorGrid g;
    ASSERT_EQ(g.Shown(1, 2), "Vout");
    g.ui.choices = {AddToVariables()};

    g.ClickCell(2, 2);
    ASSERT_TRUE(g.BoxOver(2, 2));
    g.Type("Vdrop");
    g.Press(Qt::Key_Return);
    g.Type("Dropout headroom (V)");
    g.Press(Qt::Key_Tab);
    // Return after the name moved to the description; Tab then moved on to column 4, the formula.
    ASSERT_TRUE(g.BoxOver(2, 4));
    g.Type("Vin-Vout");
    g.Press(Qt::Key_Return);
    // Only Vin is asked about, since Vout is already the name in row 1.
    ASSERT_EQ(g.ui.transcript.size(), 1u);
    EXPECT_EQ(g.ui.transcript[0].title, "Undefined Term: Vin");
    EXPECT_EQ(g.ui.transcript[0].text, "Add Vin to Worksheet|Add Vin to Variables Library|");

    // A limit that is no number is refused and stays in the box on its cell.
    ASSERT_TRUE(g.BoxOver(2, 5));
    g.Type("1k");
    g.Press(Qt::Key_Return);
    EXPECT_EQ(g.ui.Messages(),
              std::vector<std::string>{"WORKSHEET: " + std::string(OnlyNumberMessage)});
    ASSERT_TRUE(g.BoxOver(2, 5));
    EXPECT_EQ(g.widget.Box()->text(), "1k");
    g.Press(Qt::Key_Backspace);
    g.Press(Qt::Key_Backspace);
    g.Type("1.5");
    g.Press(Qt::Key_Return);
    // Return on a minimum limit skips columns 6 to 8 and lands on the maximum in column 9.
    ASSERT_TRUE(g.BoxOver(2, 9));
    // A limit may be an expression: "2*5" is stored as 10 and shown as "10.0", while "1k" was
    // refused.
    g.Type("2*5");
    g.Press(Qt::Key_Return);
    // Return on the last column moves to the next record's name column.
    EXPECT_TRUE(g.BoxOver(3, 2));
    g.Press(Qt::Key_Escape);
    EXPECT_FALSE(g.widget.Box()->isVisible());

    const WorksheetRecord& r = g.ws.Work[2];
    EXPECT_EQ(r.Name, "Vdrop");
    EXPECT_EQ(r.Description, "Dropout headroom (V)");
    EXPECT_EQ(r.Formula, "Vin-Vout");
    EXPECT_EQ(r.MinLimit, 1.5);
    EXPECT_EQ(r.MaxLimit, 10);
    EXPECT_EQ(r.Status, "Incomplete");
    EXPECT_EQ(g.Shown(2, 5), "1.5");
    EXPECT_EQ(g.Shown(2, 9), "10.0");
    EXPECT_EQ(g.ws.Var[1].Name, "Vin");
    EXPECT_EQ(g.ws.Var[2].Name, "Vref");

    // What was typed is what a save writes, the new variable with the library.
    const std::string saved = (g.folder.path / "Regulator.TV").string();
    g.ws.VarOpen = 1;
    // With the library open, the save asks for two paths, answered in this order: worksheet, then
    // library.
    g.ui.paths = {saved, (g.folder.path / "Regulator.VAR").string()};
    WorkSave(g.session);
    EXPECT_EQ(g.ws.Work.Saved, 1);
    // A fresh workspace proves the values come from the file and not from memory.
    Workspace again;
    again.ProgramFolder = g.folder.path.string();
    test::ScriptedUi ui;
    test::RecordingEvents events;
    FileSession session(again, ui, events);
    ASSERT_TRUE(LoadDocument(session, ".TV", saved));
    EXPECT_EQ(again.Work[2].Name, "Vdrop");
    EXPECT_EQ(again.Work[2].Formula, "Vin-Vout");
    EXPECT_EQ(again.Work[2].MinLimit, 1.5);
    EXPECT_EQ(again.Work[2].MaxLimit, 10);
    EXPECT_EQ(again.Var[1].Name, "Vin");
}

TEST(RecordGridWidget, ClickingElsewhereLeavesTheCellWithItsLastKeystroke) {
    RegulatorGrid g;
    g.ClickCell(3, 3);
    g.Type("spare");
    // Clicking another cell commits the typed text without asking anything.
    g.ClickCell(5, 4);
    EXPECT_EQ(g.ws.Work[3].Description, "spare");
    EXPECT_EQ(g.Shown(3, 3), "spare");
    EXPECT_TRUE(g.BoxOver(5, 4));
    EXPECT_TRUE(g.ui.transcript.empty());
}

TEST(RecordGridWidget, RefusedNameHoldsTheCursorAgainstClicks) {
    RegulatorGrid g;
    g.ClickCell(3, 2);
    g.Type("a-b");
    g.ClickCell(6, 3);
    EXPECT_EQ(g.ui.Messages(), std::vector<std::string>{"WORKSHEET: Invalid character(s)"});
    EXPECT_TRUE(g.BoxOver(3, 2));
    EXPECT_EQ(g.widget.Box()->text(), "a-b");
    // The cursor sits on the refused character: in "a-b" the '-' is at index 1.
    EXPECT_EQ(g.widget.Box()->cursorPosition(), 1);
    EXPECT_EQ(g.ws.Work[3].Name, "");
    g.Press(Qt::Key_Escape);
    EXPECT_EQ(g.Shown(3, 2), "");
    EXPECT_FALSE(g.widget.Box()->isVisible());
}

TEST(RecordGridWidget, ArrowKeysSkipTheCalculatedColumns) {
    RegulatorGrid g;
    g.ClickCell(1, 5);
    // Escape closes the box and leaves the current cell at column 5, so the next keys go to the
    // grid itself.
    g.Press(Qt::Key_Escape);
    QTest::keyClick(&g.widget, Qt::Key_Right);
    EXPECT_EQ(g.widget.currentColumn(), 9);
    QTest::keyClick(&g.widget, Qt::Key_Left);
    EXPECT_EQ(g.widget.currentColumn(), 5);
    QTest::keyClick(&g.widget, Qt::Key_Down);
    // currentRow() counts from 0, so row 1 here is record 2, where BoxOver(2, 5) finds the box
    // below.
    EXPECT_EQ(g.widget.currentRow(), 1);
    QTest::keyClick(&g.widget, Qt::Key_End);
    EXPECT_EQ(g.widget.currentColumn(), 9);
    QTest::keyClick(&g.widget, Qt::Key_Home);
    EXPECT_EQ(g.widget.currentColumn(), 2);
    QTest::keyClick(&g.widget, Qt::Key_Right);
    QTest::keyClick(&g.widget, Qt::Key_Right);
    QTest::keyClick(&g.widget, Qt::Key_Right);
    EXPECT_EQ(g.widget.currentColumn(), 5);
    // A printable key on a cell opens the box there with that key as its text.
    QTest::keyClicks(&g.widget, "7");
    EXPECT_TRUE(g.BoxOver(2, 5));
    EXPECT_EQ(g.widget.Box()->text(), "7");
}

// A double click made on the box over a limit removes the limit; the click that opened the box
// followed by a second one on the box removes nothing.
TEST(RecordGridWidget, DoubleClickOnALimitBox) {
    RegulatorGrid g;
    g.ws.Work[1].MinLimit = 4.9;
    // Redrawing the row puts the new limit in the cell before the box opens on it.
    g.grid.ShowRow(1);
    g.ClickCell(1, 5);
    ASSERT_TRUE(g.BoxOver(1, 5));
    const QPointF inside = g.widget.Box()->rect().center();
    // The lone double-click event stands for a second click right after the click that opened the
    // box, which must leave the limit alone.
    QMouseEvent second(QEvent::MouseButtonDblClick, inside, g.widget.Box()->mapToGlobal(inside),
                       Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(g.widget.Box(), &second);
    EXPECT_EQ(g.ws.Work[1].MinLimit, 4.9);
    EXPECT_TRUE(g.BoxOver(1, 5));

    // Both clicks on the box (the widget test's double click sends only its second half).
    QTest::mouseClick(g.widget.Box(), Qt::LeftButton, {}, inside.toPoint());
    QTest::mouseDClick(g.widget.Box(), Qt::LeftButton, {}, inside.toPoint());
    // Removing the minimum sets NoLowLimitValue, empties the cell and moves the box on to the
    // maximum.
    EXPECT_EQ(g.ws.Work[1].MinLimit, NoLowLimitValue);
    EXPECT_EQ(g.Shown(1, 5), "");
    EXPECT_TRUE(g.BoxOver(1, 9));
}

TEST(RecordGridWidget, TheBoxSaysUpdatingMeanwhile) {
    RegulatorGrid g;
    g.ClickCell(1, 4);
    const QString formula = g.widget.Box()->text();
    // While updating, the box shows "Updating..." on yellow; switching it off brings back the
    // formula it held.
    g.widget.ShowUpdating(true);
    EXPECT_EQ(g.widget.Box()->text(), "Updating...");
    EXPECT_EQ(g.widget.Box()->palette().color(QPalette::Base), QColor(Qt::yellow));
    g.widget.ShowUpdating(false);
    EXPECT_EQ(g.widget.Box()->text(), formula);
}

// No heading is cut off: the designed widths suit a smaller font than the desktop's, so a
// column grows to its heading where it must ("Samples" in the Variables grid).
TEST(RecordGridWidget, EveryHeadingFitsItsColumn) {
    for (const GridKind* kind :
         {&GridKind::Worksheet(), &GridKind::Variables(), &GridKind::Equations()}) {
        RecordGridWidget grid(*kind);
        const QFontMetrics metrics(grid.horizontalHeader()->font());
        for (int c = 0; c < grid.columnCount(); ++c) {
            const QString heading = grid.horizontalHeaderItem(c)->text();
            // Strictly wider, so a heading exactly as wide as its column still fails.
            EXPECT_GT(grid.columnWidth(c), metrics.horizontalAdvance(heading))
                << kind->Title << " " << heading.toStdString();
        }
    }
}

}  // namespace
}  // namespace tolvane::ui
