// Search and Replace over a Worksheet A = R1*2 (note "uses R1 twice: R1"), B = A+1 and a
// Variables Library R1, R2 ("second R1 copy"): the questions asked, in order, and what each
// answer leaves in the records, the notes and the records' states.

#include <gtest/gtest.h>

#include "../calc/ScratchFolder.h"
#include "files/NotesStore.h"
#include "files/RtfReader.h"
#include "files/RtfWriter.h"
#include "files/StoredRecordNotes.h"
#include "support/RecordingEvents.h"
#include "support/ScriptedUi.h"
#include "windows/SearchReplace.h"
#include "workspace/Workspace.h"

namespace tolvane {
namespace {

using test::ScriptedUi;

// Members are built in the order they are declared, and that order matters: the notes store takes
// the workspace, and the search takes references to the store and the notes.
struct SearchFixture {
    test::ScratchFolder folder;
    Workspace ws;
    ScriptedUi ui;
    test::RecordingEvents events;
    NotesStore store{ws};
    StoredRecordNotes notes{store};
    SearchReplace search{ws, ui, events, store, notes};
    std::vector<std::string> places;

    SearchFixture() {
        ws.ProgramFolder = folder.path.string();
        ws.Var[1] = {};
        ws.Var[1].Name = "R1";
        ws.Var[1].Minimum = 1;
        ws.Var[1].Maximum = 2;
        ws.Var[2].Name = "R2";
        // The description holds R1 in the middle of other text, so the search must also find a
        // match that is not at the start of a field.
        ws.Var[2].Description = "second R1 copy";
        ws.Var[2].Minimum = 1;
        ws.Var[2].Maximum = 2;
        ws.Var.MaxCalc();
        const char* const records[][2] = {{"A", "R1*2"}, {"B", "A+1"}};
        for (int r = 1; r <= 2; ++r) {
            ws.Work[r].Name = records[r - 1][0];
            ws.Work[r].Formula = records[r - 1][1];
            ws.Work[r].CalcState = Calculated::ByStandardCalc;
            ws.Work[r].Status = "OK";
        }
        ws.Work.MaxCalc();
        ws.WorkOpen = 1;
        // Both tables start out saved, so a test can see whether a replacement marked them as
        // changed.
        ws.Work.Saved = ws.Var.Saved = 1;
        RtfDocument note;
        note.Paragraphs.resize(1);
        RtfFormat bold;
        bold.Bold = true;
        // The note's R1s sit in separate runs, and only the first is bold, so a replacement can be
        // checked for keeping each run's formatting.
        note.Paragraphs[0].Append("uses ", RtfFormat{});
        note.Paragraphs[0].Append("R1", bold);
        note.Paragraphs[0].Append(" twice: R1", RtfFormat{});
        store.WriteTemp(NoteKind::Work, 1, WriteRtf(note));
        // Records, in order, each place the search moves the grid to, as table, row and column.
        search.showPlace = [this](Table t, int row, int col) {
            places.push_back(test::NameOf(t) + " " + std::to_string(row) + " " +
                             std::to_string(col));
        };
    }
    RtfDocument Note() const { return ReadRtf(store.ReadTemp(NoteKind::Work, 1)); }
};

TEST(SearchReplace, EveryOccurrenceIsOfferedUnderItsFieldsTitle) {
    SearchFixture f;
    f.ui.values = {std::string("R1")};
    // Six No answers, one more than the five occurrences, so every occurrence is asked about and
    // nothing changes.
    f.ui.answers.assign(6, Answer::No);
    f.search.Run(2);
    // Each message quotes the field from the found term to its end, so the note's two matches read
    // "R1 twice: R1" and then "R1".
    EXPECT_EQ(f.ui.Messages(), (std::vector<std::string>{
                                   "WORKSHEET FORMULA Record# 1: R1 found in R1*2. Replace?",
                                   "WORKSHEET NOTES Record# 1: R1 found in R1 twice: R1. Replace?",
                                   "WORKSHEET NOTES Record# 1: R1 found in R1. Replace?",
                                   "VARIABLE NAME Record# 1: R1 found in R1. Replace?",
                                   "VARIABLE DESCRIPTION Record# 2: R1 found in R1 copy. Replace?",
                               }));
    // The formula is column 4, notes are column 0, a variable's name is column 1 and its
    // description column 2. The final place, Work 2 0, comes after the last question.
    EXPECT_EQ(f.places, (std::vector<std::string>{"Work 1 4", "Work 1 0", "Work 1 0", "Var 1 1",
                                                  "Var 2 2", "Work 2 0"}));
    EXPECT_EQ(f.ws.Work.Saved, 1);
    EXPECT_EQ(f.ws.Var.Saved, 1);
}

TEST(SearchReplace, NothingFoundIsSaidAndCaseCounts) {
    SearchFixture f;
    // Matching is case-sensitive: lower-case r1 matches none of the R1s.
    f.ui.values = {std::string("r1")};
    f.search.Run(1);
    EXPECT_EQ(f.ui.Messages(), std::vector<std::string>{"WORKSHEET: r1 not found"});
}

TEST(SearchReplace, AnEmptyTermDoesNothing) {
    SearchFixture f;
    int focused = 0;
    f.search.focusGrid = [&] { ++focused; };
    // With no value queued the term is empty, so nothing is asked and the grid gets the focus back
    // exactly once.
    f.search.Run(1);  // the prompt is cancelled
    EXPECT_TRUE(f.ui.Messages().empty());
    EXPECT_EQ(focused, 1);
}

TEST(SearchReplace, ConfirmedReplacementsChangeTheFieldAndItsDependants) {
    // Each Yes to an occurrence is followed by a second question that confirms the change. The
    // answers list feeds both questions in order, and Cancel stops the whole search.
    struct Row {
        const char* what;
        std::vector<Answer> answers;
        const char* formula;
        const char* varName;
        bool aIncomplete, bIncomplete;
    } rows[] = {
        {"formula replaced",
         {Answer::Yes, Answer::Yes, Answer::Cancel},
         "Rload*2",
         "R1",
         true,
         true},
        {"second question answered No",
         {Answer::Yes, Answer::No, Answer::Cancel},
         "R1*2",
         "R1",
         false,
         false},
        {"cancel at the second question",
         {Answer::Yes, Answer::Cancel},
         "R1*2",
         "R1",
         false,
         false},
        {"variable renamed",
         {Answer::No, Answer::No, Answer::No, Answer::Yes, Answer::Yes, Answer::Cancel},
         "R1*2",
         "Rload",
         true,
         true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        SearchFixture f;
        f.ui.values = {std::string("R1"), std::string("Rload")};
        f.ui.answers.assign(r.answers.begin(), r.answers.end());
        f.search.Run(2);
        // Replacing the formula's R1, or renaming variable R1, makes A incomplete, and B too
        // because B = A+1. A declined or cancelled change leaves both calculated.
        EXPECT_EQ(f.ws.Work[1].Formula, r.formula);
        EXPECT_EQ(f.ws.Var[1].Name, r.varName);
        EXPECT_EQ(f.ws.Work[1].CalcState == Calculated::No, r.aIncomplete);
        EXPECT_EQ(f.ws.Work[2].CalcState == Calculated::No, r.bIncomplete);
        EXPECT_FALSE(f.ws.Busy.StatusUpdate) << "the grid answers again";
    }
}

TEST(SearchReplace, TheSecondQuestionShowsTheChangeInItsContext) {
    SearchFixture f;
    f.ui.values = {std::string("R1"), std::string("Rload")};
    f.ui.answers = {Answer::Yes, Answer::Cancel};
    f.search.Run(1);
    // The confirmation shows the whole field before and after the change, each between > and <.
    EXPECT_EQ(f.ui.Messages().back(), "WORKSHEET FORMULA Record# 1: CHANGE >R1*2< TO >Rload*2<?");
    const auto prompts = f.ui.transcript;
    // The transcript keeps prompts and messages in order: [0] the search prompt, [1] the first
    // question, and [2] the replacement prompt, which is asked only after the first Yes.
    EXPECT_EQ(prompts[0].title, "Enter SEARCH term");
    EXPECT_EQ(prompts[2].title, "Enter REPLACEMENT term");
}

TEST(SearchReplace, BothOccurrencesInANoteAreReplacedAndItsFormattingStays) {
    SearchFixture f;
    f.ui.values = {std::string("R1"), std::string("Rload")};
    // Formula: No; both in the note: Yes, Yes; then Cancel at the variable's name.
    f.ui.answers = {Answer::No, Answer::Yes, Answer::Yes, Answer::Yes, Answer::Yes, Answer::Cancel};
    f.search.Run(1);
    RtfDocument note = f.Note();
    // Text is replaced inside each run, so all three runs survive and only the middle one stays
    // bold.
    EXPECT_EQ(note.PlainText(), "uses Rload twice: Rload");
    ASSERT_EQ(note.Paragraphs[0].Runs.size(), 3u);
    EXPECT_EQ(note.Paragraphs[0].Runs[1].Text, "Rload");
    EXPECT_TRUE(note.Paragraphs[0].Runs[1].Format.Bold);
    EXPECT_FALSE(note.Paragraphs[0].Runs[2].Format.Bold);
    // Changing a note marks the Worksheet unsaved and raises a Notes change event for record 1,
    // while the declined formula is left untouched.
    EXPECT_EQ(f.ws.Work.Saved, 0);
    EXPECT_EQ(f.ws.Work[1].Formula, "R1*2");
    EXPECT_EQ(f.events.Lines("changed Work 1").back(), "changed Work 1 Notes");
}

TEST(SearchReplace, AOneCharacterTermAtTheEndIsOfferedTwiceAndAnEmptyReplacementDeletes) {
    SearchFixture f;
    f.ws.Work[2].Description = "xyzz";
    // Cancelling the replacement prompt gives an empty replacement, so every confirmed match is
    // deleted.
    f.ui.values = {std::string("z"), std::nullopt};
    f.ui.answers = {Answer::Yes, Answer::Yes, Answer::Yes, Answer::Yes};
    f.search.Run(1);
    // Four Yes answers cover two confirmed matches. After the first z goes, the second, now the
    // last character, is still found, which leaves "xy".
    EXPECT_EQ(f.ws.Work[2].Description, "xy");
    std::vector<std::string> messages = f.ui.Messages();
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages[0], "WORKSHEET DESCRIPTION Record# 2: z found in zz. Replace?");
}

}  // namespace
}  // namespace tolvane
