// tolvane-cli calc stopped by Ctrl+C or SIGTERM in the middle of a record that would run for
// days: it says how long the run would take, stops within moments, keeps the record Incomplete,
// saves nothing and tells by its exit status that it was interrupted.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include "files/DocumentFiles.h"
#include "files/FileSession.h"
#include "port/NoWorkspaceEvents.h"
#include "support/CliRunner.h"
#include "support/ScriptedUi.h"

namespace tolvane::test {
namespace {

namespace fs = std::filesystem;

class CalcInterrupt : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tolvane-calc-stop-" + std::to_string(::getpid()));
        fs::create_directories(dir / "program");
    }
    void TearDown() override { fs::remove_all(dir); }

    // A quick record, one of 1000^4 = 10^12 combinations, and one after it.
    std::string Save() {
        Workspace ws;
        ws.ProgramFolder = (dir / "program").string();
        ws.VarOpen = 1;
        ScriptedUi ui;
        NoWorkspaceEvents events;
        FileSession s(ws, ui, events);
        const char* names[] = {"A", "B", "C", "D"};
        for (int v = 1; v <= 4; ++v) {
            ws.Var[v].Name = names[v - 1];
            ws.Var[v].Minimum = 1;
            ws.Var[v].Maximum = 2;
            ws.Var[v].Samples = 1000;
        }
        const char* records[][2] = {{"Quick", "A*2"}, {"Huge", "A+B*C-D"}, {"After", "A*3"}};
        int n = 0;
        for (const auto& r : records) {
            ws.Work[++n].Name = r[0];
            ws.Work[n].Formula = r[1];
        }
        ws.Var.MaxCalc();
        ws.Work.MaxCalc();
        ws.Var.FileName = "T.VAR";
        ui.paths.push_back((dir / "T.VAR").string());
        EXPECT_TRUE(SaveDocument(s, ".TV", (dir / "T.TV").string()));
        return (dir / "T.TV").string();
    }

    fs::path dir;
};

// Waits until the program has written `text` to its standard error, at most `seconds`.
bool WaitForError(const CliProcess& p, const std::string& text, double seconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (ReadWholeFile(p.err).find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

TEST_F(CalcInterrupt, SignalStopsTheRunAndNothingIsSaved) {
    struct Case {
        int signal;
        int status;
    };
    for (const Case& c : {Case{SIGINT, 130}, Case{SIGTERM, 143}}) {
        SCOPED_TRACE(c.signal);
        std::string path = Save();
        std::string tvBefore = ReadWholeFile(path);
        std::string varBefore = ReadWholeFile(dir / "T.VAR");

        CliProcess p = StartCli({"calc", path, "--json", "--save", "--threads", "2"});
        ASSERT_GT(p.pid, 0);
        // The estimate comes after the eleventh evaluation of the huge record.
        EXPECT_TRUE(WaitForError(p, "(Compute time", 60));
        std::this_thread::sleep_for(std::chrono::seconds(1));
        ::kill(p.pid, c.signal);
        CliRun run = FinishCli(p, 60);

        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.err.find("Calculating Huge     (Compute time ~ "), std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find(" hours)\n"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("tolvane-cli calc: interrupted; nothing was saved"),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(JsonText(RecordJson(run.out, "Quick"), "status"), "INFO") << run.out;
        EXPECT_EQ(JsonText(RecordJson(run.out, "Huge"), "status"), "Incomplete") << run.out;
        EXPECT_EQ(JsonText(RecordJson(run.out, "After"), "status"), "Incomplete") << run.out;
        EXPECT_EQ(ReadWholeFile(path), tvBefore);
        EXPECT_EQ(ReadWholeFile(dir / "T.VAR"), varBefore);
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().extension() == ".saving") left.push_back(entry.path().string());
        EXPECT_TRUE(left.empty());
        // Its scratch folder for the notes goes as after a run that ends by itself.
        EXPECT_FALSE(
            fs::exists(fs::temp_directory_path() / ("tolvane-cli-" + std::to_string(p.pid))));
    }
}

// A run killed outright cannot remove its scratch folder of notes: the next run removes the
// folders of runs whose process is gone, and leaves those of running ones and other names alone.
TEST_F(CalcInterrupt, AbandonedScratchFoldersGoAtTheNextRun) {
    pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    fs::path temp = fs::temp_directory_path();
    const std::string goneName = "tolvane-cli-" + std::to_string(gone);
    const fs::path abandoned = temp / (goneName + "-12345");
    const fs::path abandonedOlder = temp / goneName;  // as older runs named it
    const fs::path running = temp / ("tolvane-cli-" + std::to_string(::getpid()) + "-1");
    const fs::path other = temp / (goneName + "x");
    for (const fs::path& folder : {abandoned, abandonedOlder, running, other}) {
        fs::create_directories(folder);
        std::ofstream(folder / "TempWorkNote1.rtf") << "{\\rtf1 note}";
    }
    CliRun run = RunCli("calc '" + Save() + "' --record Quick");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(fs::exists(abandoned));
    EXPECT_FALSE(fs::exists(abandonedOlder));
    EXPECT_TRUE(fs::exists(running / "TempWorkNote1.rtf"));
    EXPECT_TRUE(fs::exists(other / "TempWorkNote1.rtf"));
    for (const fs::path& folder : {abandoned, abandonedOlder, running, other})
        fs::remove_all(folder);
}

}  // namespace
}  // namespace tolvane::test
