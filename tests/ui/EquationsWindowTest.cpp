// The Equations window on the offscreen platform, opened from the Worksheet's View menu: an
// equation typed into its grid, a note written after Ctrl+N that stays with its equation, and
// File > Exit cancelled at the save question keeping the window and the library.

#include <gtest/gtest.h>

#include <QAction>
#include <QTemporaryDir>
#include <QTest>

#include "ModalAnswerer.h"
#include "files/RtfReader.h"
#include "ui/DesktopProgram.h"
#include "ui/EquationsWindow.h"
#include "ui/NoteBox.h"
#include "ui/RecordGridWidget.h"
#include "ui/WorksheetWindow.h"

namespace tolvane::ui {
namespace {

// ASSERT_TRUE here leaves only this helper on failure, and the calling test carries on afterwards.
void TypeCell(RecordGridWidget* grid, int row, int col, const QString& text) {
    // CellRect gives viewport coordinates, so the click goes to the viewport at the middle of the
    // cell.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(row, col).center());
    ASSERT_TRUE(grid->Box()->isVisible());
    QTest::keyClicks(grid->Box(), text);
    // Return writes the typed text into the record; the name checked after the first call shows
    // this.
    QTest::keyClick(grid->Box(), Qt::Key_Return);
}

TEST(EquationsWindowTest, ANoteWrittenAfterCtrlNStaysWithItsEquation) {
    QTemporaryDir programFolder;
    DesktopProgram program{"Version test"};
    test::ModalAnswerer answerer;
    ASSERT_TRUE(program.Start(programFolder.path().toStdString()));
    program.OpenWorksheet();
    // The View menu command opens the Equations window and sets EqOpen to 1.
    program.Worksheet()->Command("WorkShowEq")->trigger();
    EquationsWindow& window = program.Equations();
    // Waits until the window is on screen, so the clicks that follow reach its grid.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Workspace& ws = program.Ws();
    EXPECT_EQ(ws.EqOpen, 1);
    // "EQUATIONS", three spaces and "NewEq.EQ" make 20 characters; whatever follows is not
    // compared.
    EXPECT_EQ(window.windowTitle().left(20), "EQUATIONS   NewEq.EQ");

    RecordGridWidget* grid = window.Grid();
    TypeCell(grid, 1, 1, "Gain");
    EXPECT_EQ(ws.Eq[1].Name, "Gain");
    EXPECT_EQ(window.FrameCaption(), "Notes for Equation Gain  (press CTL-N or click to edit)");
    // Ctrl+N in the edit box hides the box and moves the focus to the note.
    QTest::keyClick(grid->Box(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_FALSE(grid->Box()->isVisible());
    ASSERT_TRUE(window.Notes()->hasFocus());
    QTest::keyClicks(window.Notes(), "set by the divider");
    // A typed note marks the equations table as unsaved.
    EXPECT_EQ(ws.Eq.Saved, 0);

    TypeCell(grid, 2, 1, "Fc");
    // Equation 2 has no note, so the note box is empty; going back to a cell of equation 1 brings
    // its note back.
    EXPECT_TRUE(window.Notes()->toPlainText().isEmpty());
    TypeCell(grid, 1, 2, "Stage gain");
    EXPECT_EQ(window.Notes()->toPlainText(), "set by the divider");
    // The note is also kept in the session's temporary note store as RTF, under the Eq kind and
    // equation 1.
    EXPECT_EQ(ReadRtf(program.Session().notes.ReadTemp(NoteKind::Eq, 1)).PlainText(),
              "set by the divider");

    // The answerer leaves the save question with Cancel.
    window.Command("EqExit")->trigger();
    // The answerer rejects the box, which answers Cancel, so the window, EqOpen and the typed
    // description all stay.
    EXPECT_EQ(answerer.seen, std::vector<std::string>{"EQUATIONS: Save Equations File?"});
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(ws.EqOpen, 1);
    EXPECT_EQ(ws.Eq[1].Description, "Stage gain");
}

TEST(EquationsWindowTest, AnEquationCopiedToTheWorksheetTakesItsFormattedNote) {
    QTemporaryDir programFolder;
    DesktopProgram program{"Version test"};
    test::ModalAnswerer answerer;
    ASSERT_TRUE(program.Start(programFolder.path().toStdString()));
    program.OpenWorksheet();
    WorksheetWindow* worksheet = program.Worksheet();
    worksheet->Command("WorkShowEq")->trigger();
    EquationsWindow& window = program.Equations();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Workspace& ws = program.Ws();

    RecordGridWidget* grid = window.Grid();
    TypeCell(grid, 1, 1, "Pmax");
    TypeCell(grid, 1, 2, "Larger dissipation");
    // Columns 1, 2 and 3 hold the name, the description and the formula.
    TypeCell(grid, 1, 3, "IF(P1>P2,P1,P2)");
    EXPECT_EQ(ws.Eq[1].Formula, "IF(P1>P2,P1,P2)");
    // Clicking the name cell of row 1 again makes equation 1 current, so Ctrl+N opens its note.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(1, 1).center());
    QTest::keyClick(grid->Box(), Qt::Key_N, Qt::ControlModifier);
    NoteBox* note = window.Notes();
    QTest::keyClicks(note, "Watts");
    // The whole note is selected so the format change applies to all of it.
    note->selectAll();
    // Replaces the font dialog: it returns the preset with Bold set, so no dialog comes up.
    note->askFont = [](QWidget*, const RtfFormat& preset) {
        RtfFormat bold = preset;
        bold.Bold = true;
        return std::optional<RtfFormat>(bold);
    };
    window.Command("EqFonts")->trigger();
    // Copies the current equation, note included, for the Worksheet to insert.
    window.Command("EqCopy")->trigger();

    worksheet->SetCurrentRow(1);
    // Inserts the copied equation at row 1, the current row.
    worksheet->Command("WorkInsert")->trigger();
    const WorksheetRecord& r = ws.Work[1];
    EXPECT_EQ(r.Name, "Pmax");
    EXPECT_EQ(r.Description, "Larger dissipation");
    EXPECT_EQ(r.Formula, "IF(P1>P2,P1,P2)");
    // The copied record is not calculated yet, so its status is Incomplete.
    EXPECT_EQ(r.Status, "Incomplete");
    RtfDocument copied = ReadRtf(program.Session().notes.ReadTemp(NoteKind::Work, 1));
    EXPECT_EQ(copied.PlainText(), "Watts");
    ASSERT_FALSE(copied.Paragraphs.empty());
    ASSERT_FALSE(copied.Paragraphs[0].Runs.empty());
    // The first run of the note's first paragraph keeps the bold format given in the Equations
    // window.
    EXPECT_TRUE(copied.Paragraphs[0].Runs[0].Format.Bold);
    EXPECT_TRUE(answerer.seen.empty());
}

}  // namespace
}  // namespace tolvane::ui
