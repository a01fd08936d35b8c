// Closing the Variables window: the save question of Exit and of the close box, and what each
// answer leaves behind.

#include <gtest/gtest.h>

#include "core/files/FilesFixture.h"
#include "windows/VariablesClose.h"

namespace tolvane::test {
namespace {

namespace fs = std::filesystem;

// Runs under its own suite name, with FilesFixture's workspace, session, scripted UI and docs
// folder.
class VariablesClose : public FilesFixture {};

TEST_F(VariablesClose, ClosesOnlyWhenSavedOrDeclined) {
    struct Case {
        const char* what;
        VariablesCloseBy by;
        int saved;
        std::vector<Answer> answers;
        std::vector<std::optional<std::string>> paths;
        bool closes;
        bool asked;
        bool written;
    };
    using By = VariablesCloseBy;
    // A saved value of 1 means nothing changed, so no question is asked. A nullopt path is a save
    // dialog that was left, which keeps the window open. The close box never offers Cancel.
    const Case cases[] = {
        {"Exit, nothing changed", By::ExitCommand, 1, {}, {}, true, false, false},
        {"Exit, No", By::ExitCommand, 0, {Answer::No}, {}, true, true, false},
        {"Exit, Cancel", By::ExitCommand, 0, {Answer::Cancel}, {}, false, true, false},
        {"Exit, Yes, saved", By::ExitCommand, 0, {Answer::Yes}, {"Closed.VAR"}, true, true, true},
        {"Exit, Yes, dialog left",
         By::ExitCommand,
         0,
         {Answer::Yes},
         {std::nullopt},
         false,
         true,
         false},
        {"close box, nothing changed", By::CloseBox, 1, {}, {}, true, false, false},
        {"close box, No", By::CloseBox, 0, {Answer::No}, {}, true, true, false},
        {"close box, Yes, saved", By::CloseBox, 0, {Answer::Yes}, {"Closed.VAR"}, true, true, true},
        {"close box, Yes, dialog left",
         By::CloseBox,
         0,
         {Answer::Yes},
         {std::nullopt},
         false,
         true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file is removed first, so the written check reflects only this case.
        fs::remove(docs / "Closed.VAR");
        ws.Var[1].Name = "R1";
        ws.Var[1].Minimum = 1;
        ws.Var[1].Maximum = 2;
        ws.Var.MaxCalc();
        ws.Var.Folder = docs.string();
        ws.Var.FileName = "Closed.VAR";
        // Every case restores the library, Saved and the open flag, so no case inherits state from
        // the one before.
        ws.Var.Saved = c.saved;
        ws.VarOpen = 1;
        ui.transcript.clear();
        ui.answers.assign(c.answers.begin(), c.answers.end());
        ui.paths.clear();
        for (const auto& p : c.paths)
            ui.paths.push_back(p ? std::optional<std::string>(Doc(*p)) : std::nullopt);

        EXPECT_EQ(CloseVariables(session, c.by), c.closes);
        std::vector<std::string> asked;
        if (c.asked) asked.push_back("VARIABLES: Save Variables File?");
        EXPECT_EQ(ui.Messages(), asked);
        for (const Shown& s : ui.transcript)
            if (s.kind == "message") {
                EXPECT_EQ(s.buttons,
                          c.by == By::ExitCommand ? Buttons::YesNoCancel : Buttons::YesNo);
            }
        EXPECT_EQ(fs::exists(docs / "Closed.VAR"), c.written);
        EXPECT_EQ(ws.VarOpen, c.closes ? 0 : 1);
        // Closing leaves the library marked as saved, even when its changes were declined with No.
        EXPECT_EQ(ws.Var.Saved, c.closes ? 1 : 0);
        EXPECT_EQ(ws.Var[1].Name, "R1") << "the library stays in memory";
    }
}

}  // namespace
}  // namespace tolvane::test
