// Record operations with their notes in real temporary notes files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "files/RtfPlainText.h"
#include "files/StoredRecordNotes.h"
#include "workspace/RecordClipboard.h"
#include "workspace/Workspace.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;

// Each test gets its own randomly named folder under the system temp directory and makes it the
// workspace's program folder. The notes store then writes real files there, and TearDown deletes
// them.
class StoredRecordNotesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device rd;
        folder = fs::temp_directory_path() /
                 ("tolvane-recordnotes-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(folder);
        ws.ProgramFolder = folder.string();
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload reports a failed removal instead of throwing out of TearDown.
        fs::remove_all(folder, ec);
    }

    void Give(NoteKind kind, int n, const std::string& text) {
        store.WriteTemp(kind, n, PlainTextToRtf(text, "Arial"));
    }
    std::string ReadClipboard() const {
        std::ifstream in(store.ClipboardPath(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::string NoteText(NoteKind kind, int n) const {
        return RtfToPlainText(store.ReadTemp(kind, n));
    }

    fs::path folder;
    Workspace ws;
    // Members are built in declaration order, so ws exists before store is made from it and store
    // exists before notes wraps it.
    NotesStore store{ws};
    StoredRecordNotes notes{store};
};

TEST_F(StoredRecordNotesTest, InsertAboveRecordFiveMovesItsNoteToSix) {
    for (int i = 1; i <= 6; ++i) {
        ws.Work[i].Name = "R" + std::to_string(i);
        Give(NoteKind::Work, i, "note " + std::to_string(i));
    }
    Give(NoteKind::Eq, 2, "equation note");
    ws.Eq[2] = EquationRecord{"Gain", "", "R2/R1"};
    // Copying equation 2 puts its note in the clipboard file. Inserting at worksheet row 5 then
    // places that note at 5 and pushes notes 5 and 6 down to 6 and 7.
    EqCopy(ws, notes, 2);
    WorkInsert(ws, notes, 5);
    const char* expected[] = {"note 1",        "note 2", "note 3", "note 4",
                              "equation note", "note 5", "note 6"};
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(NoteText(NoteKind::Work, i), expected[i - 1]) << i;
    EXPECT_EQ(ws.Work[5].Name, "Gain");
    EXPECT_TRUE(fs::exists(store.ClipboardPath()));
}

TEST_F(StoredRecordNotesTest, DeleteMovesNotesUpAndEmptiesTheLastRow) {
    for (int i = 1; i <= 20; ++i) {
        ws.Work[i].Name = "R" + std::to_string(i);
        Give(NoteKind::Work, i, "note " + std::to_string(i));
    }
    // Cutting row 3 of 20 shifts notes 4 through 20 up by one and leaves slot 20 with no text. The
    // cut note goes to the clipboard file, and the equation insert below reads it back.
    WorkCut(ws, notes, 3);
    EXPECT_EQ(NoteText(NoteKind::Work, 3), "note 4");
    EXPECT_EQ(NoteText(NoteKind::Work, 19), "note 20");
    EXPECT_EQ(NoteText(NoteKind::Work, 20), "");
    EXPECT_FALSE(NotesStore::HasText(store.ReadTemp(NoteKind::Work, 20)));
    EXPECT_EQ(RtfToPlainText(ReadClipboard()), "note 3");
    EqInsert(ws, notes, 1);
    EXPECT_EQ(ws.Eq[1].Name, "R3");
    EXPECT_EQ(NoteText(NoteKind::Eq, 1), "note 3");
}

TEST_F(StoredRecordNotesTest, CopyingARecordWithoutNoteEmptiesTheClipboardNote) {
    Give(NoteKind::Work, 1, "old clipboard note");
    ws.Work[1].Name = "A";
    ws.Work[2].Name = "B";
    // Row 1 is copied only to load a note into the clipboard. Copying row 2, which has none, must
    // then empty the clipboard rather than keep the old note.
    WorkCopy(ws, notes, 1);
    EXPECT_EQ(RtfToPlainText(ReadClipboard()), "old clipboard note");
    WorkCopy(ws, notes, 2);
    EXPECT_FALSE(NotesStore::HasText(ReadClipboard()));
    // Inserting from the emptied clipboard gives the new row 1 no note and pushes the old row 1
    // note down to row 2.
    WorkInsert(ws, notes, 1);
    EXPECT_EQ(NoteText(NoteKind::Work, 1), "");
    EXPECT_EQ(NoteText(NoteKind::Work, 2), "old clipboard note");
}

}  // namespace
}  // namespace tolvane
