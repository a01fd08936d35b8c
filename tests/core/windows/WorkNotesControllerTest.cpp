/*
 * Exercises WorkNotesController, which keeps the notes box in step with the Worksheet cursor and
 * writes an edited note back to the temporary RTF file of the record it was typed for.
 * NotesFixture builds four saved records, each with one stored note. It hooks the fake view's
 * change callback to BoxChanged, so loading a note also looks like a change and the controller
 * must tell loads from typing. Tests drive Follow, Toggle, Closed, Fonts and row moves. They then
 * read the notes back through NotesStore, along with the workspace's Saved, Stamp, Prefs and
 * NotesOpen.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "../calc/ScratchFolder.h"
#include "FakeNotesView.h"
#include "files/NotesStore.h"
#include "files/RtfReader.h"
#include "files/RtfWriter.h"
#include "files/StoredRecordNotes.h"
#include "windows/WorkNotesController.h"
#include "workspace/Workspace.h"

namespace tolvane {
namespace {

// Fixed date returned as today, so the stamp checks can compare exactly.
const char* const Today = "12/13/2026";

// A one-paragraph, one-run RTF document in the default format holding the given text.
RtfDocument Doc(const std::string& text) {
    RtfDocument d;
    d.Paragraphs.push_back({});
    d.Paragraphs.back().Append(text, RtfFormat{});
    return d;
}

// A Worksheet of four records whose notes say "note 1" .. "note 4", saved, with the notes
// window's controller over a box that reports its own loads as changes.
struct NotesFixture {
    test::ScratchFolder folder;
    Workspace ws;
    NotesStore store{ws};
    test::FakeNotesView view;
    WorkNotesController notes{ws, store, view};

    NotesFixture() {
        ws.ProgramFolder = folder.path.string();
        ws.WorkOpen = 1;
        for (int n = 1; n <= 4; ++n) {
            ws.Work[n].Name = "R" + std::to_string(n);
            store.WriteTemp(NoteKind::Work, n, WriteRtf(Doc("note " + std::to_string(n))));
        }
        ws.Work.Saved = 1;
        ws.Work.Stamp = "1/1/2026";
        notes.today = [] { return std::string(Today); };
        // The fake view calls back on every text change, loads included.
        view.onChange = [this] { notes.BoxChanged(); };
    }
    // Reads record n's stored note and returns its plain text, with the formatting dropped.
    std::string Stored(int n) const {
        return ReadRtf(store.ReadTemp(NoteKind::Work, n)).PlainText();
    }
    bool Exists(int n) const { return std::filesystem::exists(store.TempPath(NoteKind::Work, n)); }
};

TEST(WorkNotesController, LoadingANoteIsNotAnEdit) {
    NotesFixture f;
    f.notes.Follow(2);
    EXPECT_EQ(f.view.Text(), "note 2");
    EXPECT_EQ(f.notes.BoxRow(), 2);
    EXPECT_FALSE(f.notes.Changed());
    EXPECT_EQ(f.ws.Work.Saved, 1);
    EXPECT_EQ(f.ws.Work.Stamp, "1/1/2026");
    // Moving on without an edit writes nothing back, not even the same note in other words.
    const std::string foreign = "{\\rtf1\\ansi {\\fonttbl{\\f0 Courier;}}\\f0 hand made\\par}";
    f.store.WriteTemp(NoteKind::Work, 2, foreign);
    f.notes.Follow(3);
    EXPECT_EQ(f.store.ReadTemp(NoteKind::Work, 2), foreign);
    EXPECT_EQ(f.view.Text(), "note 3");
}

TEST(WorkNotesController, AnEditGoesToTheRecordItWasMadeFor) {
    struct Case {
        const char* what;
        std::function<void(NotesFixture&)> after;  // what happens after typing in row 2's note
        int stored;                                // the row whose note holds the edit; 0: none
    } cases[] = {
        {"the cursor moves to another row", [](NotesFixture& f) { f.notes.Follow(4); }, 2},
        {"Esc in the box", [](NotesFixture& f) { f.notes.EscPressed(); }, 2},
        {"the box loses the focus", [](NotesFixture& f) { f.notes.FocusLost(); }, 2},
        {"the window is closed", [](NotesFixture& f) { f.notes.Closed(); }, 2},
        {"a save asks for the note", [](NotesFixture& f) { f.notes.Store(); }, 2},
        {"a record is put in above, then the cursor stays on row 2",
         [](NotesFixture& f) {
             // Notes move from the bottom up, 4 to 5 first, so no note is overwritten before it
             // moves. RowsInserted then shifts the box's row from 2 to 3.
             StoredRecordNotes moves(f.store);
             for (int s = 4; s >= 1; --s) moves.Move(RecordNotes::Table::Work, s, s + 1);
             f.notes.RowsInserted(1, 1);
             f.notes.Follow(2);
         },
         3},
        {"a record above is taken out",
         [](NotesFixture& f) {
             StoredRecordNotes moves(f.store);
             // Notes move up from the top, 2 to 1 first. Removing row 1 shifts the box's row from
             // 2 to 1.
             for (int s = 2; s <= 4; ++s) moves.Move(RecordNotes::Table::Work, s, s - 1);
             f.notes.RowsRemoved(1, 1);
             f.notes.Follow(1);
         },
         1},
        {"the record itself is deleted",
         [](NotesFixture& f) {
             StoredRecordNotes moves(f.store);
             // Notes 3 and 4 move over row 2. With the edited row gone, the edit is dropped and no
             // row holds it.
             for (int s = 3; s <= 4; ++s) moves.Move(RecordNotes::Table::Work, s, s - 1);
             f.notes.RowsRemoved(2, 1);
             f.notes.Follow(2);
         },
         0},
        {"another Worksheet is loaded",
         [](NotesFixture& f) {
             // The new Worksheet's notes replace rows 1 and 2 before DocumentShown, so any copy of
             // the edit would have to come from the controller.
             f.store.WriteTemp(NoteKind::Work, 1, WriteRtf(Doc("new 1")));
             f.store.WriteTemp(NoteKind::Work, 2, WriteRtf(Doc("new 2")));
             f.notes.DocumentShown(1);
         },
         0},
    };
    // Each case types into row 2 in a new fixture and runs its step. It then requires that the
    // edit is no longer pending and is stored in exactly one of rows 1 to 5, or in none.
    for (const auto& c : cases) {
        NotesFixture f;
        f.notes.Follow(2);
        f.view.Type("edited");
        EXPECT_TRUE(f.notes.Changed()) << c.what;
        c.after(f);
        EXPECT_FALSE(f.notes.Changed()) << c.what;
        int found = 0;
        for (int n = 1; n <= 5; ++n) {
            if (f.Stored(n) == "edited") {
                EXPECT_EQ(found, 0) << c.what << ": a second copy in " << n;
                found = n;
            }
        }
        EXPECT_EQ(found, c.stored) << c.what;
    }
}

TEST(WorkNotesController, TheBoxFollowsTheCursorWhetherShownOrNot) {
    NotesFixture f;
    ASSERT_FALSE(f.view.shown);
    f.notes.Follow(3);
    EXPECT_EQ(f.view.Text(), "note 3");
    EXPECT_EQ(f.view.caption, "NOTES for R3");
    // Leading blanks are dropped from the name in the caption. A row with no name gets the plain
    // caption and an empty box.
    f.ws.Work[4].Name = "   Amp";
    f.notes.Follow(4);
    EXPECT_EQ(f.view.caption, "NOTES for Amp");
    f.notes.Follow(7);  // a blank row
    EXPECT_EQ(f.view.Text(), "");
    EXPECT_EQ(f.view.caption, "NOTES");
}

TEST(WorkNotesController, ViewNotesShowsAndHides) {
    NotesFixture f;
    // Toggle shows the window on the given row and records the choice in the preferences. Toggling
    // it off again stores the typed note first.
    f.notes.Toggle(3);
    EXPECT_TRUE(f.view.shown);
    EXPECT_TRUE(f.view.checked);
    EXPECT_EQ(f.ws.Prefs.ShowNotes, 1);
    EXPECT_EQ(f.ws.NotesOpen, 1);
    EXPECT_EQ(f.view.Text(), "note 3");
    EXPECT_EQ(f.view.caption, "NOTES for R3");
    f.view.Type("changed 3");
    f.notes.Toggle(3);
    EXPECT_FALSE(f.view.shown);
    EXPECT_FALSE(f.view.checked);
    EXPECT_EQ(f.ws.Prefs.ShowNotes, 0);
    EXPECT_EQ(f.ws.NotesOpen, 0);
    EXPECT_EQ(f.Stored(3), "changed 3");
}

TEST(WorkNotesController, TheSettingsAskForTheWindowAtStartUp) {
    NotesFixture f;
    f.ws.Prefs.ShowNotes = 1;  // as read from the settings file
    // The window opens even though the preference already says shown, because the window itself is
    // not yet open.
    f.notes.Toggle(1);
    EXPECT_TRUE(f.view.shown);
    EXPECT_TRUE(f.view.checked);
    EXPECT_EQ(f.ws.Prefs.ShowNotes, 1);
    EXPECT_EQ(f.view.Text(), "note 1");
}

TEST(WorkNotesController, CloseBoxUnchecksTheMenuWhileTheWorksheetIsOpen) {
    // Closing the window unchecks the menu and clears the preference only while a Worksheet is
    // open; with none open, both stay as they were. NotesOpen is 0 either way.
    for (int workOpen : {1, 0}) {
        NotesFixture f;
        f.ws.WorkOpen = workOpen;
        f.notes.Toggle(1);
        f.notes.Closed();
        EXPECT_EQ(f.view.checked, workOpen == 0) << workOpen;
        EXPECT_EQ(f.ws.Prefs.ShowNotes, workOpen == 0 ? 1 : 0) << workOpen;
        EXPECT_EQ(f.ws.NotesOpen, 0) << workOpen;
        // Reopened, it shows the current record's note.
        f.notes.Toggle(2);
        EXPECT_EQ(f.view.Text(), "note 2") << workOpen;
    }
}

TEST(WorkNotesController, UserActionsMarkTheWorksheetChanged) {
    struct Case {
        const char* what;
        std::function<void(NotesFixture&)> act;
        bool noteChanged;
    } cases[] = {
        {"a click or a key in the box", [](NotesFixture& f) { f.notes.BoxTouched(); }, false},
        {"typing", [](NotesFixture& f) { f.view.Type("typed"); }, true},
        {"a font chosen",
         [](NotesFixture& f) {
             RtfFormat bold;
             bold.Bold = true;
             f.view.fontAnswer = bold;
             f.notes.Fonts();
         },
         true},
    };
    // A click or key without a text change marks the Worksheet unsaved and stamps today's date,
    // but leaves the note unchanged. Typing and choosing a font change the note as well.
    for (const auto& c : cases) {
        NotesFixture f;
        f.notes.Follow(1);
        c.act(f);
        EXPECT_EQ(f.ws.Work.Saved, 0) << c.what;
        EXPECT_EQ(f.ws.Work.Stamp, Today) << c.what;
        EXPECT_EQ(f.notes.Changed(), c.noteChanged) << c.what;
    }
}

TEST(WorkNotesController, FontsPresetWithTheSelectionAndCancelChangesNothing) {
    NotesFixture f;
    f.notes.Follow(1);
    f.view.selection.Font = "Courier New";
    f.view.selection.Size = 9;
    f.view.selection.Italic = true;
    f.view.selection.Color = RtfColor{0, 0, 255};
    // The font dialog opens preset with the selection's format. Cancelled, it marks neither the
    // note nor the Worksheet.
    f.notes.Fonts();  // cancelled
    ASSERT_EQ(f.view.presets.size(), 1u);
    EXPECT_EQ(f.view.presets[0], f.view.selection);
    EXPECT_FALSE(f.notes.Changed());
    EXPECT_EQ(f.ws.Work.Saved, 1);

    RtfFormat chosen;
    chosen.Font = "Times New Roman";
    chosen.Size = 14;
    chosen.Bold = chosen.Underline = chosen.Strike = true;
    chosen.Color = RtfColor{255, 0, 0};
    f.view.fontAnswer = chosen;
    // The chosen format is applied to the note, and moving to row 2 stores it. The stored note is
    // still a single run carrying exactly that format.
    f.notes.Fonts();
    f.notes.Follow(2);
    RtfDocument stored = ReadRtf(f.store.ReadTemp(NoteKind::Work, 1));
    ASSERT_EQ(stored.Paragraphs.size(), 1u);
    ASSERT_EQ(stored.Paragraphs[0].Runs.size(), 1u);
    EXPECT_EQ(stored.Paragraphs[0].Runs[0].Format, chosen);
}

}  // namespace
}  // namespace tolvane
