// Every reader meets damaged files: each mutated file must end in a load or in a message, with
// the table sized within bounds and the program still able to save.

#include <gtest/gtest.h>

#include <random>

#if __has_include(<sys/stat.h>)
#include <sys/stat.h>
#endif

#include "FilesFixture.h"
#include "files/DocumentFiles.h"
#include "files/FileNames.h"
#include "files/RtfPlainText.h"

namespace tolvane::test {
namespace {

namespace fs = std::filesystem;

class MalformedInput : public FilesFixture {
  protected:
    // Seeds: the hand-written old layouts and files of the current layout made by a save.
    std::vector<std::pair<std::string, std::string>> Seeds() {
        // Each data file's kind is taken from its path with KindOfPath.
        std::vector<std::pair<std::string, std::string>> seeds;
        for (const auto& e : fs::directory_iterator(DataFile("")))
            seeds.emplace_back(KindOfPath(e.path().string()), ReadBytes(e.path()));
        // Four records in each table give the saved seeds real content, including a two-line
        // results text with a CR LF inside.
        for (int n = 1; n <= 4; ++n) {
            ws.Work[n].Name = "R" + std::to_string(n);
            ws.Work[n].ResultsText = "min 1\r\nmax 2";
            ws.Var[n].Name = "V" + std::to_string(n);
            ws.Eq[n] = {"E" + std::to_string(n), "d", "1+2"};
        }
        // The .TV save asks for a library path, answered with Seed.VAR, so that one save writes
        // both Seed.TV and Seed.VAR.
        ui.paths = {Doc("Seed.VAR")};
        EXPECT_TRUE(SaveDocument(session, ".TV", Doc("Seed.TV")));
        EXPECT_TRUE(SaveDocument(session, ".EQ", Doc("Seed.EQ")));
        for (const char* name : {"Seed.TV", "Seed.VAR", "Seed.EQ"})
            seeds.emplace_back(KindOfPath(name), ReadBytes(Doc(name)));
        return seeds;
    }

    // Makes one to four random edits: overwrite a byte, erase up to 39 bytes, insert a token,
    // truncate, copy a slice of up to 199 bytes from elsewhere, or blank about one in eight double
    // quotes.
    static std::string Mutate(std::string bytes, std::mt19937& rng) {
        auto pick = [&](size_t n) {
            // pick(0) returns 0 without building a distribution, because n - 1 would wrap to the
            // largest size_t.
            return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(rng);
        };
        static const char* inserts[] = {"\"",      ",",    "\r\n",      "99999999999",
                                        "-1E+400", "\x1a", "1E+30",     "\xff\xfe",
                                        "\r",      "\"\"", "2147483647"};
        int edits = 1 + static_cast<int>(pick(4));
        for (int e = 0; e < edits; ++e) {
            // at may equal size(), so insert and resize can act at the very end.
            size_t at = pick(bytes.size() + 1);
            switch (pick(6)) {
                case 0:
                    if (!bytes.empty()) bytes[pick(bytes.size())] = static_cast<char>(pick(256));
                    break;
                case 1:
                    bytes.erase(at, pick(40));
                    break;
                case 2:
                    bytes.insert(at, inserts[pick(std::size(inserts))]);
                    break;
                case 3:
                    bytes.resize(at);
                    break;
                case 4:
                    // substr clips the count to what is left, and a start equal to size() gives an
                    // empty string instead of throwing.
                    bytes.insert(at, bytes.substr(pick(bytes.size() + 1), pick(200)));
                    break;
                default:
                    for (char& c : bytes)
                        if (c == '"' && pick(8) == 0) c = ' ';
                    break;
            }
        }
        return bytes;
    }
};

TEST_F(MalformedInput, EveryMutatedFileEndsInALoadOrAMessage) {
    auto seeds = Seeds();
    // A fixed seed makes every run make the same edits, so a failing file can be reproduced.
    std::mt19937 rng(20261213);
    int loads = 0, refused = 0;
    const int rounds = 250;
    for (int round = 0; round < rounds; ++round) {
        for (const auto& [kind, bytes] : seeds) {
            std::string damaged = Mutate(bytes, rng);
            // A fresh name each time: truncating a file costs more than making one on some disks.
            std::string path = Doc("Damaged" + std::to_string(round) + kind);
            WriteBytes(path, damaged);
            ui.transcript.clear();
            ws.LoadFailed = 0;
            bool loaded = LoadDocument(session, kind, path);
            // Every document is marked saved after each attempt, so none counts as changed in the
            // next round.
            ws.Work.Saved = ws.Var.Saved = ws.Eq.Saved = 1;
            if (loaded) {
                ++loads;
            } else {
                ++refused;
                EXPECT_FALSE(ui.Messages().empty()) << kind << " round " << round;
            }
            // Whatever the outcome, no table may grow past MaxStoredRecords.
            EXPECT_LE(ws.Work.Rows(), MaxStoredRecords);
            EXPECT_LE(ws.Var.Rows(), MaxStoredRecords);
            EXPECT_LE(ws.Eq.Rows(), MaxStoredRecords);
            // Stops at the first file that fails and prints its bytes.
            ASSERT_FALSE(HasFailure()) << "damaged bytes: " << damaged;
            fs::remove(path);
        }
    }
    EXPECT_GT(loads, 0);
    EXPECT_GT(refused, 0);
    // With 250 rounds this needs at least 10 seeds; for example 10 seeds give 2500 attempts.
    EXPECT_GE(loads + refused, 2500);

    // Still usable: a save and a load of a good file work after all that.
    ws.Work.Clear();
    ws.Work[1].Name = "after";
    ui.transcript.clear();
    ASSERT_TRUE(SaveDocument(session, ".TV", Doc("After.TV")));
    ASSERT_TRUE(LoadDocument(session, ".TV", Doc("After.TV")));
    EXPECT_EQ(ws.Work[1].Name, "after");
}

TEST_F(MalformedInput, BinaryJunkAndEmptyFilesAreRefusedWithAMessage) {
    const std::string junk[] = {
        "",           std::string(1, '\0'), std::string(4096, '\xff'), "\"TVWORK\"",
        "\"TVVAR\",", "\"TVEQ\",3",         "\"unterminated"};
    // Every junk sample is tried as each of the three kinds, and each try must fail with a message
    // and set LoadFailed.
    for (const std::string kind : {".TV", ".VAR", ".EQ"}) {
        for (const auto& bytes : junk) {
            ui.transcript.clear();
            WriteBytes(Doc("Junk" + kind), bytes);
            EXPECT_FALSE(LoadDocument(session, kind, Doc("Junk" + kind))) << kind << bytes;
            EXPECT_FALSE(ui.Messages().empty()) << kind << bytes;
            EXPECT_EQ(ws.LoadFailed, 1);
            ws.LoadFailed = 0;
        }
    }
}

TEST_F(MalformedInput, APipeOrFolderInPlaceOfAFileIsRefusedWithoutWaiting) {
    fs::create_directories(docs / "Folder.TV");
    std::vector<std::string> paths = {Doc("Folder.TV")};
#if __has_include(<sys/stat.h>)
    // mkfifo is only tried where <sys/stat.h> exists, and the pipe case is skipped if it fails.
    // Opening a FIFO for reading would block with no writer, which the expected immediate disk
    // error rules out.
    if (::mkfifo(Doc("Pipe.TV").c_str(), 0600) == 0) paths.push_back(Doc("Pipe.TV"));
#endif
    for (const auto& path : paths) {
        ui.transcript.clear();
        EXPECT_FALSE(LoadDocument(session, ".TV", path)) << path;
        EXPECT_EQ(
            ui.Messages(),
            std::vector<std::string>{"DISK ERROR: Can't open your file for that type of access."})
            << path;
    }
}

TEST_F(MalformedInput, NamesFromFilesNeverLeaveTheWorksheetsFolder) {
    fs::create_directories(root / "outside");
    WriteBytes(root / "outside" / "Evil.VAR",
               "\"TVVAR\",1,\"1/1/2026\",5.1\r\n\"FROM OUTSIDE\",1,2,0,2,\"\"\r\n\"s\"\r\n");
    const std::string names[] = {"../outside/Evil.VAR", "..\\outside\\Evil.VAR",
                                 (root / "outside" / "Evil.VAR").string(), ".."};
    for (const auto& name : names) {
        ui.transcript.clear();
        // The Worksheet names its library with a path that climbs out of docs, an absolute path,
        // or ".." alone. The load must still succeed but report the library missing instead of
        // reading Evil.VAR.
        WriteBytes(Doc("Trap.TV"),
                   "\"TVWORK\",\"\",\"\",\"\",5.1,,,0\r\n\"" + name + "\",.001\r\n");
        ASSERT_TRUE(LoadDocument(session, ".TV", Doc("Trap.TV"))) << name;
        EXPECT_NE(ws.Var[1].Name, "FROM OUTSIDE") << name;
        EXPECT_EQ(
            ui.Messages(),
            std::vector<std::string>{"VARIABLES: Can't locate Variables Library associated with "
                                     "Worksheet"})
            << name;
    }
    // Only the last component of a backslash path is kept.
    EXPECT_EQ(CleanStoredName("C:\\TV\\AMP.VAR"), "AMP.VAR");
}

}  // namespace
}  // namespace tolvane::test
