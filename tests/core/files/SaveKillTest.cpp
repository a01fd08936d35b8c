// A Worksheet saved with its library and notes, by a process that is killed part-way or whose
// disk fills up part-way: whatever point it stops at, every file is either the one that was
// there before, byte for byte, or the new one, whole; the Worksheet and its library always load
// together; and the next load clears the leftovers that hold nothing worth keeping.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <random>
#include <thread>

#include "FilesFixture.h"
#include "files/DiskFiles.h"
#include "files/DocumentFiles.h"
#include "files/RtfPlainText.h"
#include "port/NoWorkspaceEvents.h"

namespace tolvane::test {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;  // file name -> bytes

// What a folder holds, by file name.
Files FolderFiles(const fs::path& folder) {
    Files files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file())
            files[entry.path().filename().string()] = ReadBytes(entry.path());
    return files;
}

void PutFolder(const fs::path& folder, const Files& files) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const auto& [name, bytes] : files) WriteBytes(folder / name, bytes);
}

// One version of the analysis: its records, variables and notes, and the stamp of its save.
struct Version {
    std::vector<std::pair<std::string, std::string>> records;  // name, formula
    std::vector<std::pair<std::string, double>> variables;     // name, maximum
    std::map<int, std::string> notes;                          // record number -> text
    std::string saveStamp;
};

const Version Before{{{"Gain", "R2/R1"}, {"Vin", "5"}, {"Vout", "Gain*Vin"}},
                     {{"R1", 1100}, {"R2", 10100}},
                     {{1, "The gain of the first stage."}, {3, "Output before the filter."}},
                     "Sunday, December 13, 2026 1:05:03 AM"};
const Version After{{{"Gain", "R2/R1+1"}, {"Vin", "5.1"}, {"Vout", "Gain*Vin"}, {"Vmax", "Vout*2"}},
                    {{"R1", 1200}, {"R2", 10200}, {"R3", 33}},
                    {{2, "The supply, now 5.1 V."}, {3, "Output after the new filter."}},
                    "Sunday, December 13, 2026 2:00:00 AM"};

class SaveKill : public FilesFixture {
  protected:
    // Fills `w` (with the session `s` over it) with version v, notes in its program folder.
    void Fill(Workspace& w, FileSession& s, const Version& v) {
        int n = 0;
        for (const auto& [name, formula] : v.records) {
            w.Work[++n].Name = name;
            w.Work[n].Formula = formula;
        }
        n = 0;
        for (const auto& [name, max] : v.variables) {
            w.Var[++n].Name = name;
            w.Var[n].Minimum = 1;
            w.Var[n].Maximum = max;
        }
        for (const auto& [record, text] : v.notes)
            s.notes.WriteTemp(NoteKind::Work, record, PlainTextToRtf(text, "Arial"));
        w.Var.MaxCalc();
        w.Work.MaxCalc();
        w.Var.FileName = "W.VAR";
        w.Var.Folder = docs.string();
        w.Work.Folder = docs.string();
        s.saveStampNow = [stamp = v.saveStamp] { return stamp; };
    }

    // The files a save of version v writes into an empty folder.
    Files SavedFiles(const Version& v) {
        fs::remove_all(docs);
        fs::create_directories(docs);
        Workspace w;
        fs::path program = root / ("program-" + v.saveStamp.substr(29, 1));
        fs::create_directories(program);
        w.ProgramFolder = program.string();
        w.VarOpen = 1;
        ScriptedUi u;
        NoWorkspaceEvents e;
        FileSession s(w, u, e);
        s.today = [] { return FixedToday; };
        Fill(w, s, v);
        u.paths.push_back(Doc("W.VAR"));
        EXPECT_TRUE(SaveDocument(s, ".TV", Doc("W.TV")));
        return FolderFiles(docs);
    }

    void SetUp() override {
        FilesFixture::SetUp();
        newFiles = SavedFiles(After);
        oldFiles = SavedFiles(Before);
        // The session of the fixture saves the new version over the old files.
        Fill(ws, session, After);
        ui.paths.push_back(Doc("W.VAR"));
    }

    // Every file is the old one or the new one; a new Worksheet has its new library; the pair
    // loads; a load leaves no leftover older than its document.
    void CheckFolder(const std::string& when) {
        SCOPED_TRACE(when);
        Files now = FolderFiles(docs);
        for (const auto& [name, bytes] : now) {
            if (name.ends_with(".saving")) continue;
            bool wasOld = oldFiles.count(name) && oldFiles.at(name) == bytes;
            bool isNew = newFiles.count(name) && newFiles.at(name) == bytes;
            EXPECT_TRUE(wasOld || isNew) << name;
        }
        // A note the new version has not is deleted last, once the new Worksheet is in place.
        bool worksheetNew = now.count("W.TV") && now.at("W.TV") == newFiles.at("W.TV");
        for (const auto& [name, bytes] : oldFiles)
            if (!newFiles.count(name) && !now.count(name) && !worksheetNew)
                ADD_FAILURE() << name << " is gone";
        for (const char* doc : {"W.TV", "W.VAR"})
            EXPECT_TRUE(now.count(doc)) << doc << " is missing";
        if (now["W.TV"] == newFiles["W.TV"]) {
            EXPECT_EQ(now["W.VAR"], newFiles["W.VAR"]);
        }

        Workspace w;
        w.ProgramFolder = (root / "program").string();
        ScriptedUi u;
        NoWorkspaceEvents e;
        FileSession s(w, u, e);
        s.onLibraryMismatch = LibraryMismatch::Mark;
        ASSERT_TRUE(LoadDocument(s, ".TV", Doc("W.TV"))) << ::testing::PrintToString(u.Messages());
        bool newWorksheet = now["W.TV"] == newFiles["W.TV"];
        bool newLibrary = now["W.VAR"] == newFiles["W.VAR"];
        EXPECT_EQ(w.Work.Count(), static_cast<int>((newWorksheet ? After : Before).records.size()));
        EXPECT_EQ(w.Var.Count(), static_cast<int>((newLibrary ? After : Before).variables.size()));
        for (const auto& [name, bytes] : FolderFiles(docs)) {
            if (!name.ends_with(".saving")) continue;
            fs::path document = docs / name.substr(0, name.size() - 7);
            if (fs::exists(document)) {
                EXPECT_GE(fs::last_write_time(docs / name), fs::last_write_time(document)) << name;
            }
        }
    }

    // Saves the new version as a user does who changed both documents.
    bool SaveNew() {
        ws.Work.Saved = 0;
        ws.Var.Saved = 0;
        // As after a load of the files that are there before each save.
        ws.VarSaveStamp = Before.saveStamp;
        ui.paths = {Doc("W.VAR")};
        return SaveDocument(session, ".TV", Doc("W.TV"));
    }

    Files oldFiles, newFiles;
};

// The steps a whole save takes, counted by a probe that lets each one through.
int CountSteps(const std::function<void()>& save) {
    int steps = 0;
    SetWriteProbe([&](WriteStep, const fs::path&) {
        ++steps;
        return true;
    });
    save();
    SetWriteProbe(nullptr);
    return steps;
}

TEST_F(SaveKill, KilledAtEveryStepOfTheSave) {
    const int steps = CountSteps([&] { EXPECT_TRUE(SaveNew()); });
    EXPECT_EQ(FolderFiles(docs), newFiles);
    ASSERT_GT(steps, 12);
    for (int k = 1; k <= steps; ++k) {
        PutFolder(docs, oldFiles);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int seen = 0;
            SetWriteProbe([&](WriteStep, const fs::path&) {
                if (++seen == k) ::kill(::getpid(), SIGKILL);
                return true;
            });
            SaveNew();
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "step " << k;
        CheckFolder("killed at step " + std::to_string(k));
    }
}

TEST_F(SaveKill, KilledAfterRandomDelays) {
    // How long a save takes from the fork, so that the kills fall all over it.
    auto started = std::chrono::steady_clock::now();
    const int runs = 5;
    for (int i = 0; i < runs; ++i) {
        PutFolder(docs, oldFiles);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) ::_exit(SaveNew() ? 0 : 1);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    auto perSave = (std::chrono::steady_clock::now() - started) / runs;
    std::mt19937 random(20261213);
    for (int trial = 0; trial < 60; ++trial) {
        PutFolder(docs, oldFiles);
        auto delay = perSave * std::uniform_real_distribution<double>(0, 1.2)(random);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SaveNew();
            ::_exit(0);
        }
        std::this_thread::sleep_for(delay);
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        CheckFolder("trial " + std::to_string(trial));
    }
}

// A disk that fills up at any step of any file: the save says so and keeps every old file, or
// the files it had already replaced are whole new ones; it leaves no ".saving" behind.
TEST_F(SaveKill, DiskFullAtEveryStep) {
    const int steps = CountSteps([&] { EXPECT_TRUE(SaveNew()); });
    for (int k = 1; k <= steps; ++k) {
        SCOPED_TRACE("full at step " + std::to_string(k));
        PutFolder(docs, oldFiles);
        ui.transcript.clear();
        int seen = 0;
        bool failed = false;
        SetWriteProbe([&](WriteStep step, const fs::path&) {
            bool full = ++seen == k && step != WriteStep::SyncFolder;
            failed = failed || full;
            return !full;
        });
        bool saved = SaveNew();
        SetWriteProbe(nullptr);
        EXPECT_EQ(saved, !failed);
        if (failed) {
            std::vector<std::string> messages = ui.Messages();
            ASSERT_FALSE(messages.empty());
            EXPECT_TRUE(messages.back().starts_with("DISK ERROR") ||
                        messages.back().starts_with("FILE ERROR"))
                << messages.back();
        }
        for (const auto& [name, bytes] : FolderFiles(docs))
            EXPECT_FALSE(name.ends_with(".saving")) << name;
        CheckFolder("full at step " + std::to_string(k));
    }
}

// At the next load a ".saving" older than its document goes; one that is newer, or beside a
// missing document, may be the only copy of the last save and stays.
TEST_F(SaveKill, LoadRemovesOnlyLeftoversOlderThanTheirDocument) {
    PutFolder(docs, oldFiles);
    auto touch = [&](const std::string& name, int secondsFromNow) {
        WriteBytes(docs / name, "half a save");
        fs::last_write_time(
            docs / name, fs::file_time_type::clock::now() + std::chrono::seconds(secondsFromNow));
    };
    touch("W.TV.saving", -100);
    touch("W.VAR.saving", 100);
    touch("WWorkNote1.rtf.saving", -100);
    touch("Gone.TV.saving", -100);
    touch("WWorkNote9.rtf.saving", -100);
    fs::last_write_time(docs / "W.TV", fs::file_time_type::clock::now());
    fs::last_write_time(docs / "W.VAR", fs::file_time_type::clock::now());
    fs::last_write_time(docs / "WWorkNote1.rtf", fs::file_time_type::clock::now());
    Workspace w;
    w.ProgramFolder = (root / "program").string();
    ScriptedUi u;
    NoWorkspaceEvents e;
    FileSession s(w, u, e);
    s.onLibraryMismatch = LibraryMismatch::Mark;
    ASSERT_TRUE(LoadDocument(s, ".TV", Doc("W.TV")));
    EXPECT_FALSE(fs::exists(docs / "W.TV.saving"));
    EXPECT_TRUE(fs::exists(docs / "W.VAR.saving"));
    EXPECT_FALSE(fs::exists(docs / "WWorkNote1.rtf.saving"));
    EXPECT_TRUE(fs::exists(docs / "Gone.TV.saving"));
    EXPECT_TRUE(fs::exists(docs / "WWorkNote9.rtf.saving"));
}

}  // namespace
}  // namespace tolvane::test
