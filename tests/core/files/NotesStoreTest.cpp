/*
 * Checks NotesStore, which keeps each record's note as an RTF file: a temporary one per kind and
 * record number in the program folder, and permanent ones beside the document once it is saved.
 * The fixture supplies a session holding the store, a worksheet ws, and the docs and root folders;
 * the helpers write a temporary note from plain text and read notes back as plain text. The tests
 * follow the notes through saving, loading, backups, moving between record numbers, the clipboard
 * note and shutdown.
 */
#include <gtest/gtest.h>

#include "FilesFixture.h"
#include "files/DocumentFiles.h"
#include "files/NotesStore.h"
#include "files/RtfPlainText.h"

namespace tolvane::test {
namespace {

namespace fs = std::filesystem;

class NotesStoreTest : public FilesFixture {
  protected:
    void Note(int n, const std::string& text) {
        session.notes.WriteTemp(NoteKind::Work, n, PlainTextToRtf(text, "Arial"));
    }
    std::string TempText(int n) {
        return RtfToPlainText(session.notes.ReadTemp(NoteKind::Work, n));
    }
    std::string FileText(const fs::path& p) { return RtfToPlainText(ReadBytes(p)); }

    // A Worksheet of four named records.
    void FourRecords() {
        // Names records 1 to 4 "R1" to "R4"; the loading test expects a temporary note for each of
        // them afterwards.
        for (int n = 1; n <= 4; ++n) ws.Work[n].Name = "R" + std::to_string(n);
    }
};

TEST_F(NotesStoreTest, NamesCarryTheRecordNumberWithoutPadding) {
    const struct {
        NoteKind kind;
        const char* document;
        int n;
        const char* permanent;
        const char* temporary;
    } cases[] = {
        {NoteKind::Work, "Amp.TV", 1, "AmpWorkNote1.rtf", "TempWorkNote1.rtf"},
        {NoteKind::Work, "Amp.TV", 12, "AmpWorkNote12.rtf", "TempWorkNote12.rtf"},
        {NoteKind::Eq, "Filters.EQ", 3, "FiltersEqNote3.rtf", "TempEqNote3.rtf"},
        {NoteKind::Work, "my.amp.TV", 2, "my.ampWorkNote2.rtf", "TempWorkNote2.rtf"},
    };
    for (const auto& c : cases) {
        // The permanent name is the document name up to its last dot, then the kind, "Note" and
        // the number: "my.amp.TV" and 2 give "my.ampWorkNote2.rtf".
        EXPECT_EQ(NotesStore::PermanentPath(c.kind, docs.string(), c.document, c.n),
                  docs / c.permanent);
        EXPECT_EQ(session.notes.TempPath(c.kind, c.n), root / "program" / c.temporary);
    }
    EXPECT_EQ(session.notes.ClipboardPath(), root / "program" / "BufNote.rtf");
}

TEST_F(NotesStoreTest, SavingRewritesThePermanentNotesAndDropsEmptiedOnes) {
    FourRecords();
    Note(1, "first");
    Note(3, "third");
    ASSERT_TRUE(SaveDocument(session, ".TV", Doc("Amp.TV")));
    EXPECT_EQ(FileText(docs / "AmpWorkNote1.rtf"), "first");
    EXPECT_EQ(FileText(docs / "AmpWorkNote3.rtf"), "third");
    // Record 2 has no note, so saving writes no file for it.
    EXPECT_FALSE(fs::exists(docs / "AmpWorkNote2.rtf"));

    Note(3, "");  // the user emptied record 3's note
    Note(1, "first, edited");
    ASSERT_TRUE(SaveDocument(session, ".TV", Doc("Amp.TV")));
    // A note emptied since the last save loses its permanent file.
    EXPECT_FALSE(fs::exists(docs / "AmpWorkNote3.rtf"));
    EXPECT_EQ(FileText(docs / "AmpWorkNote1.rtf"), "first, edited");
}

TEST_F(NotesStoreTest, LoadingMakesATemporaryNoteForEveryRecord) {
    FourRecords();
    Note(2, "two");
    ASSERT_TRUE(SaveDocument(session, ".TV", Doc("Amp.TV")));
    // A temporary note for a record number the document does not have must be gone after loading.
    Note(9, "left from an earlier document");
    ASSERT_TRUE(LoadDocument(session, ".TV", Doc("Amp.TV")));
    EXPECT_EQ(TempText(2), "two");
    for (int n : {1, 3, 4}) {
        EXPECT_TRUE(fs::exists(session.notes.TempPath(NoteKind::Work, n))) << n;
        EXPECT_EQ(TempText(n), "") << n;
    }
    EXPECT_FALSE(fs::exists(session.notes.TempPath(NoteKind::Work, 9)));
}

TEST_F(NotesStoreTest, BackupCopiesTheNotesAndLeavesTheOriginalsAlone) {
    FourRecords();
    Note(1, "kept");
    ASSERT_TRUE(SaveDocument(session, ".TV", Doc("Amp.TV")));
    fs::create_directories(root / "backup");
    Note(1, "");
    Note(4, "only in the backup");
    // Backup mode is on for this one save only; the checks below expect the save to write into the
    // backup folder and leave the permanent notes beside the document alone.
    ws.BackupMode = 1;
    ASSERT_TRUE(SaveDocument(session, ".TV", (root / "backup" / "Amp.TV").string()));
    ws.BackupMode = 0;
    EXPECT_EQ(FileText(docs / "AmpWorkNote1.rtf"), "kept");
    EXPECT_FALSE(fs::exists(docs / "AmpWorkNote4.rtf"));
    EXPECT_EQ(FileText(root / "backup" / "AmpWorkNote4.rtf"), "only in the backup");
    // Note 1 was emptied, so the backup has no file for it, while the original still reads "kept".
    EXPECT_FALSE(fs::exists(root / "backup" / "AmpWorkNote1.rtf"));
}

TEST_F(NotesStoreTest, NotesFollowTheirRecordsAndTheClipboard) {
    Note(5, "five");
    Note(6, "six");
    // Moving 6 to 7 before 5 to 6 keeps "six" from being overwritten; the reverse order would lose
    // it.
    session.notes.Move(NoteKind::Work, 6, 7);
    session.notes.Move(NoteKind::Work, 5, 6);
    EXPECT_EQ(TempText(6), "five");
    EXPECT_EQ(TempText(7), "six");
    session.notes.CopyToClipboard(NoteKind::Work, 7);
    session.notes.PasteFromClipboard(NoteKind::Work, 1);
    EXPECT_EQ(TempText(1), "six");
    session.notes.Move(NoteKind::Work, 30, 6);  // a record without a note empties the target
    EXPECT_EQ(TempText(6), "");
}

TEST_F(NotesStoreTest, ShutdownLeavesNoTemporaryNotes) {
    Note(1, "a");
    session.notes.WriteTemp(NoteKind::Eq, 2, PlainTextToRtf("b", "Arial"));
    session.notes.CopyToClipboard(NoteKind::Work, 1);
    WriteBytes(root / "program" / "Tv.ini", "kept");
    // The clipboard note goes with the temporary notes of both kinds, while Tv.ini, which is not a
    // note, stays.
    session.notes.DeleteAllTemps();
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(root / "program"))
        left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"Tv.ini"});
}

TEST_F(NotesStoreTest, OnlyNotesWithTextAreNonEmpty) {
    const struct {
        std::string rtf;
        bool hasText;
    } cases[] = {
        {"", false},
        {PlainTextToRtf("", "Arial"), false},
        {PlainTextToRtf("\r\n\r\n", "Arial"), false},
        {PlainTextToRtf("x", "Arial"), true},
        {PlainTextToRtf(" ", "Arial"), true},
    };
    // Only the text counts: an empty string, an empty note and one of only line ends have none,
    // while a lone space does.
    for (const auto& c : cases) EXPECT_EQ(NotesStore::HasText(c.rtf), c.hasText) << c.rtf;
}

}  // namespace
}  // namespace tolvane::test
