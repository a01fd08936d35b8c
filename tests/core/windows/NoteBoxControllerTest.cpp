// The note box of the Equations window: the same box as the Worksheet's notes window, over the
// Equations Library's notes and its saved flag.

#include <gtest/gtest.h>

#include "../calc/ScratchFolder.h"
#include "FakeNotesView.h"
#include "files/NotesStore.h"
#include "files/RtfReader.h"
#include "files/RtfWriter.h"
#include "windows/NoteBoxController.h"
#include "workspace/Workspace.h"

namespace tolvane {
namespace {

// Builds one paragraph holding one run in the default format, so its PlainText reads back as the
// text.
RtfDocument Doc(const std::string& text) {
    RtfDocument d;
    d.Paragraphs.push_back({});
    d.Paragraphs.back().Append(text, RtfFormat{});
    return d;
}

// Three equations whose notes say "eq 1" .. "eq 3", and a Worksheet record with a note of its
// own under the same number; both documents saved.
struct EqNotesFixture {
    // Members are built in declaration order, so ws, store and view exist before box takes them.
    test::ScratchFolder folder;
    Workspace ws;
    NotesStore store{ws};
    test::FakeNotesView view;
    NoteBoxController box{ws, store, NoteKind::Eq, view};

    EqNotesFixture() {
        ws.ProgramFolder = folder.path.string();
        for (int n = 1; n <= 3; ++n) {
            ws.Eq[n].Name = "E" + std::to_string(n);
            store.WriteTemp(NoteKind::Eq, n, WriteRtf(Doc("eq " + std::to_string(n))));
        }
        ws.Eq.MaxCalc();
        ws.Work[1].Name = "W";
        store.WriteTemp(NoteKind::Work, 1, WriteRtf(Doc("work 1")));
        // Both libraries start saved, so a test can see which one an edit clears.
        ws.Eq.Saved = ws.Work.Saved = 1;
        // A fixed date lets the Stamp that an edit writes be compared.
        box.today = [] { return std::string("12/13/2026"); };
        // Typing in the fake view calls BoxChanged, as edits in the box do.
        view.onChange = [this] { box.BoxChanged(); };
    }
    // Reads the stored temp note back as plain text.
    std::string Stored(NoteKind kind, int n) const {
        return ReadRtf(store.ReadTemp(kind, n)).PlainText();
    }
};

TEST(NoteBoxController, AnEquationsNoteGoesToItsEquationAndMarksTheLibrary) {
    EqNotesFixture f;
    // Following a row loads its note and leaves Saved alone. Typing clears Eq.Saved and stamps the
    // date. Following the next row stores the edit under equation 1, while the Worksheet note and
    // flag with the same number stay as they were.
    f.box.Follow(1);
    EXPECT_EQ(f.view.Text(), "eq 1");
    EXPECT_EQ(f.ws.Eq.Saved, 1) << "loading is not an edit";
    f.view.Type("gain of the stage");
    EXPECT_EQ(f.ws.Eq.Saved, 0);
    EXPECT_EQ(f.ws.Eq.Stamp, "12/13/2026");
    f.box.Follow(2);
    EXPECT_EQ(f.view.Text(), "eq 2");
    EXPECT_EQ(f.Stored(NoteKind::Eq, 1), "gain of the stage");
    EXPECT_EQ(f.Stored(NoteKind::Eq, 2), "eq 2");
    EXPECT_EQ(f.Stored(NoteKind::Work, 1), "work 1");
    EXPECT_EQ(f.ws.Work.Saved, 1);
}

TEST(NoteBoxController, AnEquationRemovedTakesItsUnstoredEditWithIt) {
    EqNotesFixture f;
    f.box.Follow(2);
    f.view.Type("edited");
    // Removing the followed row drops the box to row 0, and Store then writes nothing over
    // equation 2's note.
    f.box.RowsRemoved(2, 1);
    f.box.Store();
    EXPECT_EQ(f.box.BoxRow(), 0);
    EXPECT_EQ(f.Stored(NoteKind::Eq, 2), "eq 2");
}

TEST(NoteBoxController, TheFontsCommandFormatsTheNoteAsAnEdit) {
    EqNotesFixture f;
    f.box.Follow(3);
    RtfFormat bold;
    bold.Bold = true;
    // The fake answers the Fonts command with bold. The stored note's first run comes back bold,
    // and the library is marked unsaved as after typing.
    f.view.fontAnswer = bold;
    f.box.Fonts();
    f.box.Store();
    RtfDocument stored = ReadRtf(f.store.ReadTemp(NoteKind::Eq, 3));
    ASSERT_FALSE(stored.Paragraphs.empty());
    ASSERT_FALSE(stored.Paragraphs[0].Runs.empty());
    EXPECT_TRUE(stored.Paragraphs[0].Runs[0].Format.Bold);
    EXPECT_EQ(f.ws.Eq.Saved, 0);
}

}  // namespace
}  // namespace tolvane
