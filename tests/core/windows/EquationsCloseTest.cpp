// Closing the Equations window: the save question of Exit and of the close box, and the
// temporary notes that go with a library closed for good.

#include <gtest/gtest.h>

#include "core/files/FilesFixture.h"
#include "windows/EquationsClose.h"

namespace tolvane::test {
namespace {

namespace fs = std::filesystem;

class EquationsClose : public FilesFixture {};

TEST_F(EquationsClose, ClosesOnlyWhenSavedOrDeclinedAndThenDropsTheNotes) {
    // by is how the close is started, and saved is the library's Saved flag beforehand. answers
    // and paths script the save question and the save dialog, with nullopt for a dialog left
    // without a file. closes is the expected result, and written says whether the file must exist
    // afterwards.
    struct Row {
        const char* what;
        LibraryCloseBy by;
        int saved;
        std::vector<Answer> answers;
        std::vector<std::optional<std::string>> paths;
        bool closes;
        bool written;
    };
    using By = LibraryCloseBy;
    const Row rows[] = {
        {"Exit, nothing changed", By::ExitCommand, 1, {}, {}, true, false},
        {"Exit, No", By::ExitCommand, 0, {Answer::No}, {}, true, false},
        {"Exit, Cancel", By::ExitCommand, 0, {Answer::Cancel}, {}, false, false},
        {"Exit, Yes, saved", By::ExitCommand, 0, {Answer::Yes}, {"Closed.EQ"}, true, true},
        {"Exit, Yes, dialog left", By::ExitCommand, 0, {Answer::Yes}, {std::nullopt}, false, false},
        {"close box, No", By::CloseBox, 0, {Answer::No}, {}, true, false},
        {"close box, Yes, dialog left",
         By::CloseBox,
         0,
         {Answer::Yes},
         {std::nullopt},
         false,
         false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // The file is removed first, so its existence afterwards reflects only this row's save.
        fs::remove(docs / "Closed.EQ");
        ws.Eq[1].Name = "Gain";
        ws.Eq[1].Formula = "A/B";
        ws.Eq.MaxCalc();
        ws.Eq.Folder = docs.string();
        ws.Eq.FileName = "Closed.EQ";
        ws.Eq.Saved = r.saved;
        ws.EqOpen = 1;
        // A temporary note for equation 1 is written in every row; it must be gone exactly when
        // the window closes.
        session.notes.WriteTemp(NoteKind::Eq, 1, "{\\rtf1 kept}");
        ui.transcript.clear();
        ui.answers.assign(r.answers.begin(), r.answers.end());
        ui.paths.clear();
        for (const auto& p : r.paths)
            ui.paths.push_back(p ? std::optional<std::string>(Doc(*p)) : std::nullopt);

        EXPECT_EQ(CloseEquations(session, r.by), r.closes);
        std::vector<std::string> asked;
        // The save question is expected only when the library starts unsaved, and it is asked at
        // most once.
        if (r.saved == 0) asked.push_back("EQUATIONS: Save Equations File?");
        EXPECT_EQ(ui.Messages(), asked);
        EXPECT_EQ(fs::exists(docs / "Closed.EQ"), r.written);
        EXPECT_EQ(ws.EqOpen, r.closes ? 0 : 1);
        // A closed window leaves Saved at 1 even when the save was declined, and a window left
        // open keeps it at 0.
        EXPECT_EQ(ws.Eq.Saved, r.closes ? 1 : 0);
        EXPECT_EQ(fs::exists(session.notes.TempPath(NoteKind::Eq, 1)), !r.closes);
        EXPECT_EQ(ws.Eq[1].Name, "Gain");
    }
}

}  // namespace
}  // namespace tolvane::test
