// Closing the Worksheet window: the save question, and what a close leaves behind.

#include <gtest/gtest.h>

#include "core/files/FilesFixture.h"
#include "windows/WorksheetClose.h"

namespace tolvane::test {
namespace {

namespace fs = std::filesystem;

// Runs the files fixture, with its session, scripted ui and docs folder, under this test's name.
class WorksheetClose : public FilesFixture {};

TEST_F(WorksheetClose, ClosesOnlyWhenSavedOrDeclined) {
    // Each case gives the starting Saved flag, the scripted answers to the save question and the
    // paths the save dialog returns (nullopt for leaving it). It also gives what must follow:
    // whether the window closes, which messages were shown, and whether the file was written.
    struct Case {
        const char* what;
        int saved;
        std::vector<Answer> answers;
        std::vector<std::optional<std::string>> paths;
        bool closes;
        std::vector<std::string> asked;
        bool written;
    };
    const std::vector<std::string> question = {"WORKSHEET: Save Worksheet?"};
    const Case cases[] = {
        {"nothing changed", 1, {}, {}, true, {}, false},
        {"No", 0, {Answer::No}, {}, true, question, false},
        {"Cancel", 0, {Answer::Cancel}, {}, false, question, false},
        {"Yes, saved", 0, {Answer::Yes}, {"Closed.TV"}, true, question, true},
        {"Yes, dialog left", 0, {Answer::Yes}, {std::nullopt}, false, question, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file is removed first, so the written check shows whether this case saved it.
        fs::remove(docs / "Closed.TV");
        ws.Work[1].Name = "Gain";
        ws.Work[1].Formula = "2";
        ws.Work.MaxCalc();
        ws.Work.Folder = docs.string();
        ws.Work.FileName = "Closed.TV";
        ws.Work.Saved = c.saved;
        ws.WorkOpen = 1;
        session.notes.WriteTemp(NoteKind::Work, 1, "{\\rtf1 kept until the close}");
        ui.transcript.clear();
        ui.answers.assign(c.answers.begin(), c.answers.end());
        ui.paths.clear();
        for (const auto& p : c.paths)
            ui.paths.push_back(p ? std::optional<std::string>(Doc(*p)) : std::nullopt);

        // CloseWorksheet returns whether the window closed. The question is asked only when Saved
        // is 0, and always with Yes, No and Cancel buttons.
        EXPECT_EQ(CloseWorksheet(session), c.closes);
        EXPECT_EQ(ui.Messages(), c.asked);
        for (const Shown& s : ui.transcript)
            if (s.kind == "message") {
                EXPECT_EQ(s.buttons, Buttons::YesNoCancel);
            }
        EXPECT_EQ(fs::exists(docs / "Closed.TV"), c.written);
        // A close leaves no Worksheet open and Saved at 1, whether the Worksheet was saved or the
        // save was declined. A window that stays open stays unsaved.
        EXPECT_EQ(ws.WorkOpen, c.closes ? 0 : 1);
        EXPECT_EQ(ws.Work.Saved, c.closes ? 1 : 0);
        EXPECT_EQ(fs::exists(session.notes.TempPath(NoteKind::Work, 1)), !c.closes)
            << "the temporary notes go with the window, and only then";
    }
}

}  // namespace
}  // namespace tolvane::test
