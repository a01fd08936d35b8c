/*
 * Tests the Worksheet notes window wired to its WorkNotesController over a scratch program folder.
 * The fixture writes a one-line RTF note for each of three records into the NotesStore's temporary
 * files. Toggle shows the window on a record, typing marks the controller Changed and clears
 * Work.Saved, and Follow to another record, Esc or the close box stores the box back as RTF. Tests
 * read that stored RTF to check its text, formats and baseline runs.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QTextEdit>
#include <utility>
#include <vector>

#include "../core/calc/ScratchFolder.h"
#include "files/NotesStore.h"
#include "files/RtfReader.h"
#include "files/RtfWriter.h"
#include "ui/WorkNotesWindow.h"
#include "windows/WorkNotesController.h"
#include "workspace/Workspace.h"

namespace tolvane::ui {
namespace {

// Builds a one-paragraph document holding `text` as a single run in `format`, or in the default
// format when none is given.
RtfDocument Doc(const std::string& text, RtfFormat format = {}) {
    RtfDocument d;
    d.Paragraphs.push_back({});
    d.Paragraphs.back().Append(text, format);
    return d;
}

// The notes window over its controller, on a Worksheet of three records with notes.
struct NotesWindow {
    test::ScratchFolder folder;
    Workspace ws;
    NotesStore store{ws};
    WorkNotesWindow window;
    // Declared after ws, store and window because members are built in declaration order and the
    // controller is constructed from all three.
    WorkNotesController controller{ws, store, window};
    // One entry per menuChecked call, in order: true when the window is shown, false when it is
    // closed.
    std::vector<bool> checks;

    NotesWindow() {
        ws.ProgramFolder = folder.path.string();
        ws.WorkOpen = 1;
        for (int n = 1; n <= 3; ++n) {
            ws.Work[n].Name = "R" + std::to_string(n);
            store.WriteTemp(NoteKind::Work, n, WriteRtf(Doc("note " + std::to_string(n))));
        }
        // Set only after the notes are written, so the tests can watch an edit drop it to 0.
        ws.Work.Saved = 1;
        window.SetController(&controller);
        // Collects each check state the window reports, so tests can assert the order of menu
        // changes.
        window.menuChecked = [this](bool on) { checks.push_back(on); };
    }
    // Reads record n's stored note back through ReadRtf and returns its plain text: what the
    // controller last wrote, not what the box shows.
    std::string Stored(int n) const {
        return ReadRtf(store.ReadTemp(NoteKind::Work, n)).PlainText();
    }
};

TEST(WorkNotesWindow, ShownWithTheCurrentRecordsNote) {
    NotesWindow w;
    w.controller.Toggle(2);
    EXPECT_TRUE(w.window.isVisible());
    EXPECT_EQ(w.window.windowTitle(), "NOTES for R2");
    EXPECT_EQ(w.window.Box()->toPlainText(), "note 2");
    EXPECT_EQ(w.checks, std::vector<bool>{true});
    // The box's change signal fired for the load; that was no edit.
    EXPECT_FALSE(w.controller.Changed());
    EXPECT_EQ(w.ws.Work.Saved, 1);
}

TEST(WorkNotesWindow, TypingIsAnEditThatGoesToItsRecord) {
    NotesWindow w;
    w.controller.Toggle(2);
    w.window.activateWindow();
    // Moving the cursor to the end makes the typed text follow the note, giving "note 2 more".
    w.window.Box()->moveCursor(QTextCursor::End);
    QTest::keyClicks(w.window.Box(), " more");
    EXPECT_TRUE(w.controller.Changed());
    EXPECT_EQ(w.ws.Work.Saved, 0);
    // Following record 3 is the step that writes record 2's edit to the store; the Stored(2) check
    // depends on it.
    w.controller.Follow(3);
    EXPECT_EQ(w.Stored(2), "note 2 more");
    EXPECT_EQ(w.window.Box()->toPlainText(), "note 3");
}

TEST(WorkNotesWindow, EscStoresAndTheCloseBoxUnchecksTheMenu) {
    NotesWindow w;
    w.controller.Toggle(1);
    QTest::keyClicks(w.window.Box(), "Hi ");
    QTest::keyClick(w.window.Box(), Qt::Key_Escape);
    EXPECT_FALSE(w.controller.Changed());
    EXPECT_EQ(w.Stored(1), "Hi note 1");

    // Text typed after Esc is stored by close, which also sends false to menuChecked and sets
    // Prefs.ShowNotes to 0.
    QTest::keyClicks(w.window.Box(), "again ");
    w.window.close();
    EXPECT_EQ(w.Stored(1), "Hi again note 1");
    EXPECT_EQ(w.checks, (std::vector<bool>{true, false}));
    EXPECT_EQ(w.ws.Prefs.ShowNotes, 0);
}

TEST(WorkNotesWindow, FontsFormatTheSelection) {
    NotesWindow w;
    w.controller.Toggle(1);
    RtfFormat chosen;
    chosen.Font = "DejaVu Serif";
    chosen.Size = 16;
    chosen.Bold = chosen.Italic = chosen.Underline = chosen.Strike = true;
    chosen.Color = RtfColor{200, 0, 0};
    std::vector<RtfFormat> presets;
    // Replaces the font dialog with a lambda that records the preset it is offered and answers
    // with `chosen`.
    w.window.askFont = [&](QWidget*, const RtfFormat& preset) -> std::optional<RtfFormat> {
        presets.push_back(preset);
        return chosen;
    };
    QTextCursor cursor = w.window.Box()->textCursor();
    cursor.setPosition(0);
    // Selects positions 0 to 4, the word "note", so only that run should take the chosen format.
    cursor.setPosition(4, QTextCursor::KeepAnchor);  // "note"
    w.window.Box()->setTextCursor(cursor);
    w.controller.Fonts();
    ASSERT_EQ(presets.size(), 1u);
    // The preset offered is the default format, since the selected text carries none yet.
    EXPECT_EQ(presets[0].Font, RtfFormat{}.Font);
    EXPECT_FALSE(presets[0].Bold);
    // Following record 2 stores record 1, now split into the formatted "note" and the unformatted
    // " 1".
    w.controller.Follow(2);
    RtfDocument stored = ReadRtf(w.store.ReadTemp(NoteKind::Work, 1));
    ASSERT_EQ(stored.Paragraphs.size(), 1u);
    ASSERT_EQ(stored.Paragraphs[0].Runs.size(), 2u);
    EXPECT_EQ(stored.Paragraphs[0].Runs[0].Text, "note");
    EXPECT_EQ(stored.Paragraphs[0].Runs[0].Format, chosen);
    EXPECT_EQ(stored.Paragraphs[0].Runs[1].Text, " 1");
    EXPECT_EQ(stored.Paragraphs[0].Runs[1].Format, RtfFormat{});
    EXPECT_EQ(w.ws.Work.Saved, 0);
}

TEST(WorkNotesWindow, RaisedAndLoweredTextIsTypedStoredAndShownAgain) {
    NotesWindow w;
    w.controller.Toggle(1);
    QWidget* box = w.window.Box();
    w.window.Box()->moveCursor(QTextCursor::End);
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, ctrlShift = ctrl | Qt::ShiftModifier;
    QTest::keyClicks(box, ": 10");
    QTest::keyClick(box, Qt::Key_Plus, ctrlShift);  // Ctrl+Shift+= raises
    QTest::keyClicks(box, "3");
    QTest::keyClick(box, Qt::Key_Plus, ctrlShift);  // and the same keys end it
    QTest::keyClicks(box, " at V");
    QTest::keyClick(box, Qt::Key_Equal, ctrl);  // Ctrl+= lowers
    QTest::keyClicks(box, "out");
    QTest::keyClick(box, Qt::Key_Equal, ctrl);
    QTest::keyClicks(box, " and R");
    QTest::keyClick(box, Qt::Key_Equal, ctrl);
    QTest::keyClicks(box, "1");
    EXPECT_TRUE(w.controller.Changed());
    w.controller.Follow(2);

    RtfDocument stored = ReadRtf(w.store.ReadTemp(NoteKind::Work, 1));
    ASSERT_EQ(stored.Paragraphs.size(), 1u);
    std::vector<std::pair<std::string, RtfBaseline>> runs;
    for (const RtfRun& run : stored.Paragraphs[0].Runs)
        runs.emplace_back(run.Text, run.Format.Baseline);
    using B = RtfBaseline;
    EXPECT_EQ(runs, (std::vector<std::pair<std::string, RtfBaseline>>{{"note 1: 10", B::Normal},
                                                                      {"3", B::Super},
                                                                      {" at V", B::Normal},
                                                                      {"out", B::Sub},
                                                                      {" and R", B::Normal},
                                                                      {"1", B::Sub}}));

    // Back on record 1 the box shows its note from the stored file again.
    w.controller.Follow(1);
    EXPECT_EQ(w.window.Box()->toPlainText(), "note 1: 103 at Vout and R1");
    QTextCursor cursor(w.window.Box()->document());
    // charFormat reports the character just before the cursor: "note 1: 10" is 10 characters, so
    // position 11 follows the raised 3, and position 18 follows the "u" of "out".
    cursor.setPosition(11);  // after the raised 3
    EXPECT_EQ(cursor.charFormat().verticalAlignment(), QTextCharFormat::AlignSuperScript);
    cursor.setPosition(18);  // inside "out"
    EXPECT_EQ(cursor.charFormat().verticalAlignment(), QTextCharFormat::AlignSubScript);
}

}  // namespace
}  // namespace tolvane::ui
