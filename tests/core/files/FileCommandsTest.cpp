/*
 * Drives the Worksheet and library file commands (save, backup, delete, new, open) through a
 * scripted Ui that hands out queued answers and dialog paths and records each question and dialog
 * it shows. Each test sets up the Workspace and queues ui.answers and ui.paths in the order the
 * command will use them. It then runs the command on the session and checks the recorded messages,
 * the dialogs, the files left in the docs folder and the Saved flags. IsNumberedName is also
 * checked on its own against the note-name rule that delete relies on.
 */
#include <gtest/gtest.h>

#include "FilesFixture.h"
#include "files/DiskFiles.h"
#include "files/DocumentFiles.h"
#include "files/FileCommands.h"
#include "files/RtfPlainText.h"

namespace tolvane::test {
namespace {

namespace fs = std::filesystem;

// Points all three documents at the scratch docs folder, so dialogs are preset there and saves
// land where the tests read them. Record 1 gets a name and formula so that a replaced Worksheet
// can be told apart from the one that was kept.
class FileCommands : public FilesFixture {
  protected:
    void SetUp() override {
        FilesFixture::SetUp();
        ws.Work.Folder = docs.string();
        ws.Var.Folder = docs.string();
        ws.Eq.Folder = docs.string();
        ws.Work[1].Name = "Gain";
        ws.Work[1].Formula = "R2/R1";
    }
    // The file dialogs shown so far, as "kind title preset".
    std::vector<std::string> Dialogs() const {
        std::vector<std::string> out;
        // Only the text before the first '|' is kept, and the expected strings treat that part as
        // the preset path; with no '|', find returns npos and substr keeps the whole text.
        for (const auto& s : ui.transcript)
            if (s.kind.starts_with("file"))
                out.push_back(s.kind + " " + s.title + " " + s.text.substr(0, s.text.find('|')));
        return out;
    }
};

TEST_F(FileCommands, SaveAsksBeforeOverwritingAnotherFileOnly) {
    // Other.TV exists before any case, so the first two cases save over an existing file that is
    // not the Worksheet's own name.
    WriteBytes(docs / "Other.TV", "old");
    const struct {
        std::string chosen;
        Answer answer;
        bool written;
        std::vector<std::string> messages;
    } cases[] = {
        {Doc("Other.TV"),
         Answer::No,
         false,
         {"WORKSHEET: Other.TV already exists. OK to overwrite?"}},
        {Doc("Other.TV"),
         Answer::Yes,
         true,
         {"WORKSHEET: Other.TV already exists. OK to overwrite?"}},
        {Doc("NewWork.TV"), Answer::Yes, true, {}},
    };
    for (const auto& c : cases) {
        ui.transcript.clear();
        ui.answers = {c.answer};
        // Reset each round so every case starts from the same unsaved NewWork.TV, whatever the
        // previous case left.
        ws.Work.FileName = "NewWork.TV";
        ws.Work.Saved = 0;
        ui.paths = {c.chosen};  // the library's dialog is then cancelled
        WorkSave(session);
        EXPECT_EQ(ui.Messages(), c.messages) << c.chosen;
        // On No the file still holds the "old" bytes written above, which do not start with the
        // "TVWORK" header, so the header shows whether this case wrote the file.
        EXPECT_EQ(ReadBytes(c.chosen).starts_with("\"TVWORK\""), c.written) << c.chosen;
        EXPECT_EQ(ws.Work.Saved, c.written ? 1 : 0);
    }
}

TEST_F(FileCommands, SavingWithoutTheVariablesWindowAsksFirst) {
    // With no Variables window open the save asks first, and answering No must stop before any
    // file dialog opens.
    ws.VarOpen = 0;
    ui.answers = {Answer::No};
    WorkSave(session);
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{"WORKSHEET: WARNING: Variables Library not "
                                                      "available. Are you sure you want to save?"});
    EXPECT_TRUE(Dialogs().empty());

    // A name put into the hidden library shows whether the Yes path starts a fresh library instead
    // of saving the old one.
    ws.Var[1].Name = "hidden library";
    ui.answers = {Answer::Yes};
    // Two dialogs are answered in order: the Worksheet path first, then the path for the new
    // library.
    ui.paths = {Doc("W.TV"), Doc("V.VAR")};
    WorkSave(session);
    EXPECT_EQ(ws.VarOpen, 1);
    EXPECT_TRUE(ws.Var[1].IsBlank()) << "the library window starts with a new library";
    // The Worksheet's last line names the library file and the save stamp, so the fixture's frozen
    // clock makes these bytes predictable.
    EXPECT_TRUE(ReadBytes(Doc("W.TV")).ends_with("\"V.VAR\",.001,\"" + FixedSaveStamp + "\"\r\n"));
}

TEST_F(FileCommands, BackupSavesIntoTheBackupFolderWithItsOwnTitles) {
    ws.Work.FileName = "Amp.TV";
    ws.Var.FileName = "Amp.VAR";
    fs::create_directories(root / "safe");
    ui.paths = {(root / "safe" / "Amp.TV").string(), (root / "safe" / "Amp.VAR").string()};
    WorkBackup(session);
    // Backup uses its own dialog titles. The Worksheet dialog is preset to its current docs path,
    // while the library dialog is preset to the backup folder picked in the first dialog.
    EXPECT_EQ(Dialogs(), (std::vector<std::string>{"file-save BACKUP WORKSHEET " + Doc("Amp.TV"),
                                                   "file-save BACKUP VARIABLES LIBRARY " +
                                                       (root / "safe" / "Amp.VAR").string()}));
    EXPECT_TRUE(fs::exists(root / "safe" / "Amp.TV"));
    EXPECT_TRUE(fs::exists(root / "safe" / "Amp.VAR"));
    // The chosen backup folder is remembered apart from Folder, and BackupMode is back to 0 once
    // the command ends.
    EXPECT_EQ(ws.Work.Folder, docs.string()) << "a backup does not move the Worksheet";
    EXPECT_EQ(ws.Work.BackupFolder, (root / "safe").string());
    EXPECT_EQ(ws.BackupMode, 0);
}

TEST_F(FileCommands, DeleteRemovesTheFileAndItsNotesButKeepsTheWorksheet) {
    ws.Work.FileName = "Amp.TV";
    // A temp note for record 1 makes the save write AmpWorkNote1.rtf beside the Worksheet, so the
    // delete has a note to remove.
    session.notes.WriteTemp(NoteKind::Work, 1, PlainTextToRtf("note", "Arial"));
    ui.paths = {Doc("Amp.TV")};
    WorkSave(session);
    ASSERT_TRUE(fs::exists(docs / "AmpWorkNote1.rtf"));
    // A note of another document with the same note word must survive the delete.
    WriteBytes(docs / "OtherWorkNote1.rtf", "x");

    ui.transcript.clear();
    // Answering No to the delete question leaves the file in place.
    ui.answers = {Answer::No};
    WorkErase(session);
    EXPECT_TRUE(fs::exists(docs / "Amp.TV"));

    ui.transcript.clear();
    // No answer is queued here, and the expected messages show that the scripted Ui's default lets
    // the delete go ahead.
    WorkErase(session);
    EXPECT_EQ(ui.Messages(), (std::vector<std::string>{"WORKSHEET: Delete Worksheet Amp.TV?",
                                                       "WORKSHEET: Amp.TV deleted"}));
    EXPECT_FALSE(fs::exists(docs / "Amp.TV"));
    EXPECT_FALSE(fs::exists(docs / "AmpWorkNote1.rtf"));
    EXPECT_TRUE(fs::exists(docs / "OtherWorkNote1.rtf"));
    // Deleting the file leaves the Worksheet in memory as it was.
    EXPECT_EQ(ws.Work[1].Name, "Gain");
}

TEST_F(FileCommands, OpeningAFileOfTheWrongKindStartsANewWorksheet) {
    WriteBytes(docs / "Bad.TV", "not a worksheet at all");
    ws.Work.FileName = "Amp.TV";
    ws.Work.Saved = 0;
    // No answers the "Save Worksheet?" question, which is asked because Saved is 0.
    ui.answers = {Answer::No};
    ui.paths = {Doc("Bad.TV")};
    WorkLoad(session);
    EXPECT_EQ(Dialogs(), std::vector<std::string>{"file-open OPEN WORKSHEET " + Doc("Amp.TV")});
    // Asked once before the load; the failed load already emptied the table, so the new
    // Worksheet does not ask again.
    EXPECT_EQ(ui.Messages(), (std::vector<std::string>{
                                 "WORKSHEET: Save Worksheet?",
                                 "WORKSHEET: " + Doc("Bad.TV") + " is not a TV Worksheet file."}));
    // The failed load falls back to a new Worksheet dated by the fixed clock, and the command
    // clears LoadFailed again.
    EXPECT_EQ(ws.Work.FileName, "NewWork.TV");
    EXPECT_EQ(ws.Work.Stamp, FixedToday);
    EXPECT_EQ(ws.LoadFailed, 0);
}

// Open picks the document from the chosen file's extension: a .eq path fills the Equations Library
// and leaves the Worksheet alone.
TEST_F(FileCommands, OpenLoadsTheDocumentTheExtensionNames) {
    ws.Eq[1] = {"E", "eq", "1+2"};
    ASSERT_TRUE(SaveDocument(session, ".EQ", Doc("Lib.eq")));
    ws.Eq.Clear();
    ws.Work.Saved = 0;
    ui.answers = {Answer::No};  // "Save Worksheet?"
    ui.paths = {Doc("Lib.eq")};
    WorkLoad(session);
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{"WORKSHEET: Save Worksheet?"});
    EXPECT_EQ(ws.Eq[1].Formula, "1+2");
    EXPECT_EQ(ws.Work[1].Name, "Gain") << "the Worksheet stays as it was";
}

TEST_F(FileCommands, NewAsksToSaveAChangedDocument) {
    const struct {
        void (*command)(FileSession&);
        const char* message;
    } cases[] = {
        {WorkNew, "WORKSHEET: Save Worksheet?"},
        {VarNew, "VARIABLES: Save Variables File?"},
        {EqNew, "EQUATIONS: Save Equations File?"},
    };
    for (const auto& c : cases) {
        ui.transcript.clear();
        // All three flags are cleared each round so each New command meets a changed document and
        // must ask.
        ws.Work.Saved = ws.Var.Saved = ws.Eq.Saved = 0;
        ui.answers = {Answer::No};
        c.command(session);
        ASSERT_FALSE(ui.Messages().empty());
        EXPECT_EQ(ui.Messages()[0], c.message);
    }
    // Answering No drops the changes, so each New leaves a blank document under its default name.
    EXPECT_TRUE(ws.Work[1].IsBlank());
    EXPECT_EQ(ws.Work.FileName, "NewWork.TV");
    EXPECT_EQ(ws.Var.FileName, "NewVar.VAR");
    EXPECT_EQ(ws.Eq.FileName, "NewEq.EQ");
}

// The changed Worksheet is replaced (New, Open) only when it was saved or the user said No.
TEST_F(FileCommands, ReplacingAChangedWorksheetNeedsItSavedOrDeclined) {
    struct Case {
        const char* what;
        void (*command)(FileSession&);
        std::vector<Answer> answers;
        std::vector<std::optional<std::string>> paths;  // the dialogs, in order
        bool replaced;
        bool savedFile;  // Kept.TV written
    };
    // A nullopt path leaves the save dialog, which keeps the old Worksheet. For Open, a path
    // queued after the save answers the open dialog.
    const Case cases[] = {
        {"New, Cancel", WorkNew, {Answer::Cancel}, {}, false, false},
        {"New, Yes, save dialog left", WorkNew, {Answer::Yes}, {std::nullopt}, false, false},
        {"New, Yes, saved", WorkNew, {Answer::Yes}, {Doc("Kept.TV")}, true, true},
        {"New, No", WorkNew, {Answer::No}, {}, true, false},
        {"Open, Cancel", WorkLoad, {Answer::Cancel}, {Doc("Other.TV")}, false, false},
        {"Open, Yes, save dialog left",
         WorkLoad,
         {Answer::Yes},
         {std::nullopt, Doc("Other.TV")},
         false,
         false},
        {"Open, No", WorkLoad, {Answer::No}, {Doc("Other.TV")}, true, false},
    };
    ws.Work.Saved = 1;
    // Other.TV holds the fixture's Gain Worksheet, so a replacement by New or by Open shows as
    // record 1 no longer named "Typed".
    ASSERT_TRUE(SaveDocument(session, ".TV", Doc("Other.TV")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Kept.TV is removed each round so savedFile reflects only this case's save.
        fs::remove(docs / "Kept.TV");
        ws.Work.Clear();
        ws.Work[1].Name = "Typed";
        ws.Work[1].Formula = "1+1";
        ws.Work.MaxCalc();
        ws.Work.FileName = "Kept.TV";
        ws.Work.Saved = 0;
        ui.transcript.clear();
        ui.answers.assign(c.answers.begin(), c.answers.end());
        ui.paths.assign(c.paths.begin(), c.paths.end());
        c.command(session);
        EXPECT_EQ(ui.Messages().at(0), "WORKSHEET: Save Worksheet?");
        // The question must offer Cancel as well as Yes and No, since Cancel keeps the changes
        // without saving.
        EXPECT_EQ(ui.transcript.front().buttons, Buttons::YesNoCancel);
        EXPECT_EQ(ws.Work[1].Name != "Typed", c.replaced);
        EXPECT_EQ(fs::exists(docs / "Kept.TV"), c.savedFile);
        if (!c.replaced) {
            // Whether the user cancelled or left the save dialog, the typed changes stay marked as
            // unsaved.
            EXPECT_EQ(ws.Work.Saved, 0) << "the changes are still unsaved";
        }
    }
}

// The same steps run for both libraries, and a note file is written beside each; only the
// Equations erase removes its note.
TEST_F(FileCommands, LibraryDeleteRemovesTheFileAndOnlyEquationsTheirNotes) {
    const struct {
        void (*erase)(FileSession&);
        std::string file, note, title, question;
    } cases[] = {
        {VarErase, "Lib.VAR", "LibVarNote1.rtf", "VARIABLES", "Delete Variables Library "},
        {EqErase, "Lib.EQ", "LibEqNote1.rtf", "EQUATIONS", "Delete Equations Library "},
    };
    ws.Var.FileName = "Lib.VAR";
    ws.Eq.FileName = "Lib.EQ";
    for (const auto& c : cases) {
        WriteBytes(docs / c.file, "x");
        WriteBytes(docs / c.note, "x");
        ui.transcript.clear();
        c.erase(session);
        EXPECT_EQ(ui.Messages(),
                  (std::vector<std::string>{c.title + ": " + c.question + c.file + "?",
                                            c.title + ": " + c.file + " deleted"}));
        EXPECT_FALSE(fs::exists(docs / c.file));
    }
    EXPECT_TRUE(fs::exists(docs / "LibVarNote1.rtf")) << "variables have no notes";
    EXPECT_FALSE(fs::exists(docs / "LibEqNote1.rtf"));
}

// Deleting a document takes the notes named after it: its base, the note word, a record number
// and ".rtf", exactly. The notes of a document whose name starts the same way stay.
TEST_F(FileCommands, DeleteTakesOnlyTheDocumentsOwnNotes) {
    const struct {
        std::string file;
        bool deleted;
    } files[] = {
        {"AmpWorkNote1.rtf", true},
        {"AmpWorkNote12.rtf", true},
        {"AmpWorkNote1WorkNote3.rtf", false},  // the notes of a Worksheet AmpWorkNote1.TV
        {"AmpWorkNote.rtf", false},
        {"AmpWorkNoteX.rtf", false},
        {"AmpWorkNote2.rtf.bak", false},
        {"AmpWorkNote2.rtfx", false},
        {"AmpWorkNote-2.rtf", false},
        {"AmpXWorkNote1.rtf", false},
        {"AmpEqNote1.rtf", true},  // deleted with the Equations Library Amp.EQ
        {"AmpEqNote1EqNote1.rtf", false},
        {"Amp2EqNote1.rtf", false},
        {"OtherWorkNote1.rtf", false},
    };
    // The Worksheet Amp.TV and the Equations Library Amp.EQ are both erased, so each name is
    // checked against the WorkNote and EqNote patterns of the base Amp.
    for (const auto& f : files) WriteBytes(docs / f.file, "x");
    ws.Work.FileName = "Amp.TV";
    ws.Eq.FileName = "Amp.EQ";
    WriteBytes(docs / "Amp.TV", "x");
    WriteBytes(docs / "Amp.EQ", "x");
    WorkErase(session);
    EqErase(session);
    ASSERT_FALSE(fs::exists(docs / "Amp.TV"));
    ASSERT_FALSE(fs::exists(docs / "Amp.EQ"));
    for (const auto& f : files) EXPECT_EQ(fs::exists(docs / f.file), !f.deleted) << f.file;
}

// The name must be the prefix, one or more decimal digits and the suffix, with nothing else.
// Leading zeros pass, and the suffix match is case-sensitive, so .RTF fails.
TEST(IsNumberedName, PrefixDigitsSuffixExactly) {
    const struct {
        const char* name;
        bool numbered;
    } cases[] = {{"AWorkNote1.rtf", true},   {"AWorkNote0042.rtf", true},
                 {"AWorkNote.rtf", false},   {"AWorkNote1a.rtf", false},
                 {"AWorkNote 1.rtf", false}, {"AWorkNote1.RTF", false},
                 {"BWorkNote1.rtf", false},  {"AWorkNote1WorkNote1.rtf", false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsNumberedName(c.name, "AWorkNote", ".rtf"), c.numbered) << c.name;
}

TEST_F(FileCommands, AnInterruptedSaveLeavesTheOldFile) {
    ws.Work.FileName = "Amp.TV";
    // The first save writes Amp.TV and its note file "old note", which later steps compare
    // against.
    session.notes.WriteTemp(NoteKind::Work, 1, PlainTextToRtf("old note", "Arial"));
    ui.paths = {Doc("Amp.TV")};
    WorkSave(session);
    std::string before = ReadBytes(Doc("Amp.TV"));
    ASSERT_FALSE(before.empty());

    // The new file cannot be made beside the old one.
    fs::create_directories(SavingPathFor(docs / "Amp.TV") / "blocker");
    // A changed formula and note give the failed save something new that must not reach the disk.
    ws.Work[1].Formula = "R2/R1*2";
    ws.Work.Saved = 0;
    session.notes.WriteTemp(NoteKind::Work, 1, PlainTextToRtf("new note", "Arial"));
    ui.transcript.clear();
    ui.paths = {Doc("Amp.TV")};
    WorkSave(session);
    // The blocked save reports one disk error and keeps both the old Worksheet bytes and the old
    // note file; the Worksheet stays unsaved.
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_TRUE(ui.Messages()[0].starts_with("DISK ERROR: "));
    EXPECT_EQ(ReadBytes(Doc("Amp.TV")), before);
    EXPECT_EQ(RtfToPlainText(ReadBytes(docs / "AmpWorkNote1.rtf")), "old note");
    EXPECT_EQ(ws.Work.Saved, 0);

    // A second session on a fresh Workspace, with the same program folder and clock, reads the
    // file back to prove it still loads with the old formula.
    Workspace other;
    other.ProgramFolder = ws.ProgramFolder;
    FileSession s2(other, ui, events);
    s2.today = session.today;
    s2.saveStampNow = session.saveStampNow;
    ASSERT_TRUE(LoadDocument(s2, ".TV", Doc("Amp.TV")));
    EXPECT_EQ(other.Work[1].Formula, "R2/R1");
}

}  // namespace
}  // namespace tolvane::test
