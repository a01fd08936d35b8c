// What the windows hear from the file commands: the note stored before a save, the documents
// saved and shown, the Variables window wanted; and what a load does with a Worksheet whose
// library changed under it, for each of the three ways a session may take it.

#include <gtest/gtest.h>

#include "FilesFixture.h"
#include "files/DocumentFiles.h"
#include "files/FileCommands.h"

namespace tolvane::test {
namespace {

class FileEvents : public FilesFixture {
  protected:
    void SetUp() override {
        FilesFixture::SetUp();
        ws.Work.Folder = ws.Var.Folder = ws.Eq.Folder = docs.string();
        ws.Work.FileName = "Amp.TV";
        ws.Var.FileName = "Amp.VAR";
        ws.Eq.FileName = "Amp.EQ";
        ws.Work[1].Name = "Gain";
        ws.Work[1].Formula = "X*2";
        ws.Var[1].Name = "X";
    }
};

TEST_F(FileEvents, CommandsTellTheWindowsInOrder) {
    const struct {
        const char* what;
        bool varOpen;
        void (*command)(FileSession&);
        std::vector<std::string> paths;  // the save dialogs' answers
        std::vector<std::string> lines;
    } cases[] = {
        {"Worksheet save",
         true,
         WorkSave,
         {"Amp.TV", "Amp.VAR"},
         {"store-note Worksheet", "saved Variables", "saved Worksheet"}},
        {"Worksheet save, no library open",
         false,
         WorkSave,
         {"Amp.TV", "New.VAR"},
         {"store-note Worksheet", "show-window Variables", "shown Variables", "saved Variables",
          "saved Worksheet"}},
        {"Worksheet save, dialog left", true, WorkSave, {}, {"store-note Worksheet"}},
        {"Equations save", true, EqSave, {"Amp.EQ"}, {"store-note Equations", "saved Equations"}},
        {"Variables save", true, VarSave, {"Amp.VAR"}, {"saved Variables"}},
        {"Worksheet new", true, WorkNew, {}, {"shown Worksheet"}},
        {"Worksheet new, no library open",
         false,
         WorkNew,
         {},
         {"shown Worksheet", "show-window Variables", "shown Variables"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        events.lines.clear();
        ws.VarOpen = c.varOpen;
        ws.Work.Saved = 1;
        ui.paths.clear();
        for (const std::string& p : c.paths) ui.paths.push_back(Doc(p));
        c.command(session);
        EXPECT_EQ(events.lines, c.lines);
    }
}

TEST_F(FileEvents, AWorksheetLoadShowsItsLibraryFirst) {
    ui.paths = {Doc("Amp.VAR")};
    ASSERT_TRUE(SaveDocument(session, ".TV", Doc("Amp.TV")));
    events.lines.clear();
    ASSERT_TRUE(LoadDocument(session, ".TV", Doc("Amp.TV")));
    EXPECT_EQ(events.lines, (std::vector<std::string>{"show-window Variables", "shown Variables",
                                                      "shown Worksheet"}));
    EXPECT_TRUE(ui.Messages().empty());
}

// The library is saved again after the Worksheet, so that its stamp no longer matches.
TEST_F(FileEvents, ALibraryChangedUnderTheWorksheet) {
    const struct {
        LibraryMismatch way;
        Answer answer;
        int questions;
        int calcState;  // of the calculated record after the load
        std::string status;
    } cases[] = {
        {LibraryMismatch::Ask, Answer::Yes, 1, 1, "Incomplete"},
        {LibraryMismatch::Ask, Answer::No, 1, 0, "INFO"},
        {LibraryMismatch::Mark, Answer::No, 0, 1, "Incomplete"},
        {LibraryMismatch::Keep, Answer::Yes, 0, 0, "INFO"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.way));
        ws.Work[1].CalcState = Calculated::ByStandardCalc;
        ws.Work[1].Status = "INFO";
        session.saveStampNow = [] { return FixedSaveStamp; };
        ui.paths = {Doc("Amp.VAR")};
        ASSERT_TRUE(SaveDocument(session, ".TV", Doc("Amp.TV")));
        session.saveStampNow = [] { return std::string("Monday, December 14, 2026 9:00:00 AM"); };
        ASSERT_TRUE(SaveDocument(session, ".VAR", Doc("Amp.VAR")));

        ui.transcript.clear();
        ui.answers = {c.answer};
        session.onLibraryMismatch = c.way;
        ASSERT_TRUE(LoadDocument(session, ".TV", Doc("Amp.TV")));
        EXPECT_EQ(MarkWorkQuestions(), c.questions);
        EXPECT_EQ(static_cast<int>(ws.Work[1].CalcState), c.calcState);
        EXPECT_EQ(ws.Work[1].Status, c.status);
    }
}

}  // namespace
}  // namespace tolvane::test
