/*
 * Tests how the program starts and ends. ProgramFolderFor chooses the program folder from a
 * data-home value and a home folder. StartUp creates or reads that folder, makes it the current
 * directory, loads Tv.ini into the Workspace preferences and resets the run state. DONE writes the
 * settings back and deletes run files. QueryExit asks the exit questions through a FileSession and
 * calls DONE only when the program really ends. Each StartupFolder test gets its own temporary
 * root, and the ScriptedUi answers dialogs from prepared lists and records every one it shows.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "app/Settings.h"
#include "app/Startup.h"
#include "files/FileSession.h"
#include "port/NoWorkspaceEvents.h"
#include "support/ScriptedUi.h"
#include "workspace/FormatValue.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;
using test::ScriptedUi;

// An absolute data-home value gets "tolvane" appended. A null, empty or relative value falls back
// to home/.local/share/tolvane. A null home is harmless when the data home is absolute.
TEST(ProgramFolder, FollowsTheDataHomeConvention) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* folder;
    };
    const Case cases[] = {
        {"/srv/data", "/home/eng", "/srv/data/tolvane"},
        {nullptr, "/home/eng", "/home/eng/.local/share/tolvane"},
        {"", "/home/eng", "/home/eng/.local/share/tolvane"},
        {"relative/data", "/home/eng", "/home/eng/.local/share/tolvane"},
        {"/srv/data", nullptr, "/srv/data/tolvane"},
    };
    // The data-home value labels a failing case; null is printed as "(null)" because streaming a
    // null char pointer is undefined.
    for (const auto& c : cases)
        EXPECT_EQ(ProgramFolderFor(c.xdg, c.home), fs::path(c.folder))
            << (c.xdg ? c.xdg : "(null)");
    // The default depends on the environment of the test run, so only its shape is checked: an
    // absolute path ending in "tolvane".
    EXPECT_TRUE(DefaultProgramFolder().is_absolute());
    EXPECT_EQ(DefaultProgramFolder().filename(), "tolvane");
}

class StartupFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        // StartUp changes the process's current directory, so the old one is kept here and
        // restored in TearDown.
        saved_cwd_ = fs::current_path();
        // The process id and the test name keep parallel runs and separate tests from sharing
        // files. remove_all clears anything a crashed earlier run left behind.
        root_ = fs::temp_directory_path() /
                ("tolvane-startup-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
        // folder_ is only named, not created: tests that need it create it themselves, and the
        // first-run test checks that StartUp makes it.
        folder_ = root_ / "share" / "tolvane";
    }
    void TearDown() override {
        // The current directory is restored before remove_all because it may lie inside root_,
        // which is about to be deleted.
        fs::current_path(saved_cwd_);
        fs::remove_all(root_);
    }
    static void Touch(const fs::path& p) { std::ofstream(p) << "x"; }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // A Workspace left in a state start-up must put right.
    static void Disturb(Workspace& ws) {
        // Every field the first-run test expects StartUp to reset is moved away from its start-up
        // value, so a pass shows StartUp really set it.
        ws.Work.Saved = ws.Var.Saved = ws.Eq.Saved = 0;
        ws.NoLowLimit = ws.NoHighLimit = 0;
        ws.Work.Resize(45);
        ws.Var.Resize(33);
        ws.Eq.Resize(21);
        ws.AlertThreshold = 0.5;
        ws.CellFitFactor = 1;
        ws.WorkOpen = ws.VarOpen = ws.EqOpen = ws.HelpOpen = ws.ResultsOpen = ws.GraphOpen = 1;
    }
    fs::path saved_cwd_;
    fs::path root_;
    fs::path folder_;
};

TEST_F(StartupFolder, FirstRunCreatesTheFolderAndSetsDefaults) {
    Workspace ws;
    ScriptedUi ui;
    Disturb(ws);
    ASSERT_TRUE(StartUp(ws, ui, folder_));
    // A first run with no earlier folder shows no dialog at all.
    EXPECT_TRUE(ui.transcript.empty());
    EXPECT_TRUE(fs::is_directory(folder_));
    // canonical resolves any symbolic links in the temporary path, which current_path reports
    // resolved.
    EXPECT_EQ(fs::current_path(), fs::canonical(folder_));
    EXPECT_EQ(ws.ProgramFolder, folder_.string());
    EXPECT_EQ(ws.Prefs.WorkFolder, ws.ProgramFolder);
    EXPECT_EQ(ws.Work.Folder, ws.ProgramFolder);
    // Apart from the work folder, the calculation switch and the five-digit precision, first-run
    // preferences equal a default Preferences.
    Preferences expected;
    expected.WorkFolder = ws.ProgramFolder;
    expected.StdCalcOn = 1;  // so that Calculate calculates
    expected.DisplayPrecision = Precision5;
    EXPECT_EQ(ws.Prefs, expected);

    // Disturb cleared all three Saved flags, so a total of 3 shows that start-up set them again.
    EXPECT_EQ(ws.Work.Saved + ws.Var.Saved + ws.Eq.Saved, 3);
    EXPECT_EQ(ws.NoLowLimit, -1e30);
    EXPECT_EQ(ws.NoHighLimit, 1e30);
    EXPECT_EQ(ws.Work.Rows(), 20);
    EXPECT_EQ(ws.Var.Rows(), 20);
    EXPECT_EQ(ws.Eq.Rows(), 20);
    EXPECT_EQ(ws.AlertThreshold, 0.001);
    EXPECT_EQ(ws.CellFitFactor, 23000);
    EXPECT_EQ(ws.WorkOpen + ws.VarOpen + ws.EqOpen + ws.HelpOpen + ws.ResultsOpen + ws.GraphOpen,
              0);
}

// Settings written by WriteSettings come back from StartUp unchanged, including an earlier layout
// (-1) and a saved rectangle.
TEST_F(StartupFolder, ReadsTheSettingsOfAnEarlierRun) {
    fs::create_directories(folder_);
    Preferences earlier;
    earlier.WorkFolder = (root_ / "designs").string();
    earlier.LayoutSaved = -1;
    earlier.Rects[3] = {1700, 2400, 6400, 7500, true};
    earlier.ShowResults = 1;
    earlier.DisplayPrecision = 1;
    earlier.MakeMinMaxOn = true;
    ASSERT_TRUE(WriteSettings(folder_ / "Tv.ini", earlier));
    Workspace ws;
    ScriptedUi ui;
    ASSERT_TRUE(StartUp(ws, ui, folder_));
    EXPECT_EQ(ws.Prefs, earlier);
}

// The Worksheet's file dialogs open where the last run kept its Worksheet: the folder a
// Worksheet was opened from or saved into is written at the end and read at the next start.
TEST_F(StartupFolder, TheWorksheetFolderIsKeptBetweenRuns) {
    // These folders are never created; only their paths travel through Tv.ini.
    std::string designs = (root_ / "designs").string();
    std::string pumps = (root_ / "pumps").string();
    {
        Workspace ws;
        ScriptedUi ui;
        ASSERT_TRUE(StartUp(ws, ui, folder_));
        // DONE writes Work.Folder into the settings, and the next StartUp sets both
        // Prefs.WorkFolder and Work.Folder from it.
        ws.Work.Folder = designs;
        DONE(ws);
    }
    {
        Workspace ws;
        ScriptedUi ui;
        ASSERT_TRUE(StartUp(ws, ui, folder_));
        EXPECT_EQ(ws.Work.Folder, designs);
        EXPECT_EQ(ws.Prefs.WorkFolder, designs);
        ws.Work.Folder = pumps;
        DONE(ws);
    }
    Workspace ws;
    ScriptedUi ui;
    ASSERT_TRUE(StartUp(ws, ui, folder_));
    EXPECT_EQ(ws.Work.Folder, pumps);
}

TEST_F(StartupFolder, ADamagedPrecisionStartsAsFiveDigits) {
    fs::create_directories(folder_);
    // 0, 0.5 and 2 are each replaced by Precision5, while the earlier-run test shows a stored 1 is
    // kept.
    for (double stored : {0.0, 0.5, 2.0}) {
        Preferences earlier;
        earlier.DisplayPrecision = stored;
        ASSERT_TRUE(WriteSettings(folder_ / "Tv.ini", earlier));
        Workspace ws;
        ScriptedUi ui;
        ASSERT_TRUE(StartUp(ws, ui, folder_));
        EXPECT_EQ(ws.Prefs.DisplayPrecision, Precision5) << stored;
    }
}

TEST_F(StartupFolder, AFolderThatCannotBeMadeEndsTheStartUp) {
    // create_directories cannot make share/tolvane through a regular file, so making the folder
    // fails.
    Touch(root_ / "share");  // a file where the folder should be
    Workspace ws;
    ScriptedUi ui;
    Disturb(ws);
    // The failure gives exactly one DISK ERROR message, sets LoadFailed and returns false.
    // AlertThreshold keeps Disturb's 0.5 and ProgramFolder stays empty, while WorkOpen has already
    // been cleared.
    EXPECT_FALSE(StartUp(ws, ui, folder_));
    ASSERT_EQ(ui.transcript.size(), 1u);
    EXPECT_EQ(ui.transcript[0].title, "DISK ERROR");
    EXPECT_EQ(ws.LoadFailed, 1);
    EXPECT_EQ(ws.AlertThreshold, 0.5);  // the rest of the start-up was skipped
    EXPECT_TRUE(ws.ProgramFolder.empty());
    EXPECT_EQ(ws.WorkOpen, 0);
}

TEST_F(StartupFolder, DoneDeletesTheRunFilesOnly) {
    Workspace ws;
    ScriptedUi ui;
    ASSERT_TRUE(StartUp(ws, ui, folder_));
    struct Case {
        const char* name;
        bool deleted;
    };
    // Names are matched exactly and with case. TVDATA with or without a dot extension goes, and so
    // do BufNote.rtf and TempEqNote/TempWorkNote with an optional number and .rtf. Prefixed,
    // suffixed, lower-case or other-extension variants stay.
    const Case cases[] = {
        {"TVDATA.1", true},
        {"TVDATA.127", true},
        {"TVDATA", true},
        {"BufNote.rtf", true},
        {"TempEqNote3.rtf", true},
        {"TempEqNote.rtf", true},
        {"TempWorkNote12.rtf", true},
        {"TVDATA1", false},
        {"Pump.TV", false},
        {"TempEqNote3.txt", false},
        {"MyTempWorkNote1.rtf", false},
        {"bufnote.rtf", false},
        {"BufNote.rtf.bak", false},
        {"Welcome.doc", false},
    };
    for (const auto& c : cases) Touch(folder_ / c.name);
    // A directory named like a run file must survive.
    fs::create_directory(folder_ / "TVDATA.d");
    // The current directory is moved away, so DONE must find the run files through the program
    // folder and go back into it.
    fs::current_path(root_);

    DONE(ws);
    for (const auto& c : cases) EXPECT_EQ(!fs::exists(folder_ / c.name), c.deleted) << c.name;
    EXPECT_TRUE(fs::is_directory(folder_ / "TVDATA.d"));
    EXPECT_EQ(fs::current_path(), fs::canonical(folder_));
    // Tv.ini holds exactly the text SettingsText makes from the preferences in memory.
    EXPECT_EQ(Read(folder_ / "Tv.ini"), SettingsText(ws.Prefs));
}

TEST_F(StartupFolder, DoneMarksACapturedLayoutAsEarlier) {
    struct Case {
        int before;
        int after;
    };
    // A layout captured this run (1) is stored as an earlier one (-1). Both -1 and "no layout" (0)
    // stay as they are, in memory and in the written Tv.ini.
    const Case cases[] = {{1, -1}, {-1, -1}, {0, 0}};
    for (const auto& c : cases) {
        Workspace ws;
        ScriptedUi ui;
        ASSERT_TRUE(StartUp(ws, ui, folder_));
        ws.Prefs.LayoutSaved = c.before;
        DONE(ws);
        EXPECT_EQ(ws.Prefs.LayoutSaved, c.after);
        Preferences written;
        ASSERT_TRUE(ReadSettings(folder_ / "Tv.ini", written));
        EXPECT_EQ(written.LayoutSaved, c.after);
    }
}

// Without a StartUp, DONE still marks the layout as earlier, and it does not create the missing
// program folder.
TEST_F(StartupFolder, DoneSurvivesAMissingFolder) {
    Workspace ws;
    ws.ProgramFolder = (root_ / "gone").string();
    ws.Prefs.LayoutSaved = 1;
    DONE(ws);
    EXPECT_EQ(ws.Prefs.LayoutSaved, -1);
    EXPECT_FALSE(fs::exists(root_ / "gone"));
}

// The save questions run the windows' Save commands: each answered save dialog (W, V, E; "-"
// for a dialog left without a name) writes its document into the program folder.
TEST_F(StartupFolder, ExitAsksAboutEachModifiedDocumentInOrder) {
    struct Case {
        const char* what;
        std::vector<Answer> answers;
        int workSaved, varSaved, eqSaved;
        std::string dialogs;
        bool exits;
        std::vector<std::string> asked;
        std::string saved;  // the documents written
    };
    // Answers are consumed in order: first the exit question, then one per document question. The
    // dialogs string feeds the save dialogs in the order they open.
    const Case cases[] = {
        {"refused", {Answer::No}, 0, 0, 0, "", false, {"TOLVANE: Exit Tolvane?"}, ""},
        {"nothing modified", {Answer::Yes}, 1, 1, 1, "", true, {"TOLVANE: Exit Tolvane?"}, ""},
        {"worksheet saved, its library's dialog left",
         {Answer::Yes, Answer::Yes, Answer::No},
         0,
         0,
         1,
         "W-",
         true,
         {"TOLVANE: Exit Tolvane?", "WORKSHEET: Save Worksheet?",
          "VARIABLES: Save Variables File?"},
         "W"},
        {"worksheet's save dialog left: the program goes on",
         {Answer::Yes, Answer::Yes},
         0,
         1,
         1,
         "-",
         false,
         {"TOLVANE: Exit Tolvane?", "WORKSHEET: Save Worksheet?"},
         ""},
        {"cancelled at the library's question",
         {Answer::Yes, Answer::No, Answer::Cancel},
         0,
         0,
         0,
         "",
         false,
         {"TOLVANE: Exit Tolvane?", "WORKSHEET: Save Worksheet?",
          "VARIABLES: Save Variables File?"},
         ""},
        {"saving the worksheet saves its library",
         {Answer::Yes, Answer::Yes},
         0,
         0,
         0,
         "WVE",
         true,
         {"TOLVANE: Exit Tolvane?", "WORKSHEET: Save Worksheet?",
          "EQUATIONS: Save Equations File?"},
         "WVE"},
        {"all declined",
         {Answer::Yes, Answer::No, Answer::No, Answer::No},
         0,
         0,
         0,
         "",
         true,
         {"TOLVANE: Exit Tolvane?", "WORKSHEET: Save Worksheet?", "VARIABLES: Save Variables File?",
          "EQUATIONS: Save Equations File?"},
         ""},
    };
    // Each document letter maps to its file name in the program folder; the saved string is built
    // from whichever of these files exist afterwards.
    const std::map<char, std::string> files = {
        {'W', "Exit.TV"}, {'V', "Exit.VAR"}, {'E', "Exit.EQ"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without a folder, so StartUp makes a fresh one and no file of an
        // earlier case remains.
        fs::remove_all(folder_);
        Workspace ws;
        ScriptedUi ui;
        NoWorkspaceEvents events;
        FileSession session(ws, ui, events);
        ASSERT_TRUE(StartUp(ws, ui, folder_));
        // A run file that DONE would delete, so its survival shows the program did not end.
        Touch(folder_ / "TVDATA.3");
        ws.VarOpen = 1;
        for (DocumentState* doc :
             {static_cast<DocumentState*>(&ws.Work), static_cast<DocumentState*>(&ws.Var),
              static_cast<DocumentState*>(&ws.Eq)})
            doc->Folder = folder_.string();
        ws.Work.FileName = files.at('W');
        ws.Var.FileName = files.at('V');
        ws.Eq.FileName = files.at('E');
        ws.Work.Saved = c.workSaved;
        ws.Var.Saved = c.varSaved;
        ws.Eq.Saved = c.eqSaved;
        ui.answers.assign(c.answers.begin(), c.answers.end());
        for (char d : c.dialogs)
            ui.paths.push_back(d == '-'
                                   ? std::nullopt
                                   : std::optional<std::string>((folder_ / files.at(d)).string()));

        EXPECT_EQ(QueryExit(session), c.exits);
        EXPECT_EQ(ui.Messages(), c.asked);
        std::string saved;
        for (char d : std::string("WVE"))
            if (fs::exists(folder_ / files.at(d))) saved += d;
        EXPECT_EQ(saved, c.saved);
        for (const auto& shown : ui.transcript) {
            if (shown.kind == "message") {
                // Only the exit question offers Yes/No; every document question also offers
                // Cancel.
                EXPECT_EQ(shown.buttons,
                          shown.text == "Exit Tolvane?" ? Buttons::YesNo : Buttons::YesNoCancel);
            }
        }
        // DONE ran exactly when the program ends
        EXPECT_EQ(fs::exists(folder_ / "Tv.ini"), c.exits);
        EXPECT_EQ(fs::exists(folder_ / "TVDATA.3"), !c.exits);
    }
}

}  // namespace
}  // namespace tolvane
