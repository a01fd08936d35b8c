// Finding the installed examples and fixed documents, and the first run's copies of them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "app/InstalledFiles.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;

// Each test gets its own empty folder under the system temp folder. The random number in its name
// keeps separate runs apart. Everything under it is removed afterwards.
class InstalledFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device rd;
        root = fs::temp_directory_path() / ("tolvane-installed-" + std::to_string(rd()));
        fs::create_directories(root);
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload of remove_all reports a failure instead of throwing, so a folder
        // that cannot be removed does not fail the test.
        fs::remove_all(root, ec);
    }

    // An installation under prefix: PREFIX/bin/tolvane and PREFIX/share/tolvane/<folders>.
    fs::path Install(const std::string& prefix, std::initializer_list<const char*> folders) {
        // Builds a fake installation under root/prefix: an empty PREFIX/bin/tolvane file and the
        // named folders under PREFIX/share/tolvane. It returns PREFIX.
        fs::path p = root / prefix;
        fs::create_directories(p / "bin");
        // The temporary stream creates the file and closes it at once; writing "" leaves it with
        // zero bytes.
        std::ofstream(p / "bin" / "tolvane") << "";
        for (const char* f : folders) fs::create_directories(p / "share" / "tolvane" / f);
        return p;
    }
    static void Write(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        // Binary mode writes the text byte for byte, with no line-end translation. Missing parent
        // folders are created first, so any depth of path works.
        std::ofstream(p, std::ios::binary) << text;
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        // Reads the whole file through stream iterators; a file that cannot be opened reads as an
        // empty string.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path root;
};

TEST_F(InstalledFiles, FoundBesideTheProgramFirstThenUnderTheConfiguredPrefix) {
    // Three installations: two complete ones and a third, "half", that has only an examples
    // folder. The build path is never created, so nothing lies beside it.
    fs::path moved = Install("opt/tolvane", {"examples", "docs"});
    fs::path configured = Install("usr", {"examples", "docs"});
    fs::path half = Install("half", {"examples"});
    fs::path build = root / "build" / "src" / "app" / "tolvane";
    auto share = [](const fs::path& prefix, const char* f) {
        return prefix / "share" / "tolvane" / f;
    };
    struct Case {
        const char* what;
        fs::path executable, prefix, examples, docs;
    };
    // Folders beside the executable win over the configured prefix, and each folder is looked up
    // on its own. In the "half" case, examples come from beside the program and docs fall back to
    // the prefix. When neither place has a folder, or no paths are given, the result is an empty
    // path.
    const Case cases[] = {
        {"an installation moved away from its prefix", moved / "bin" / "tolvane", configured,
         share(moved, "examples"), share(moved, "docs")},
        {"run from the build folder", build, configured, share(configured, "examples"),
         share(configured, "docs")},
        {"each folder found where it is", half / "bin" / "tolvane", configured,
         share(half, "examples"), share(configured, "docs")},
        {"nothing installed", build, root / "nowhere", {}, {}},
        {"nothing known", {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InstalledFolders found = FindInstalledFolders(c.executable, c.prefix);
        EXPECT_EQ(found.Examples, c.examples);
        EXPECT_EQ(found.Docs, c.docs);
    }
}

TEST_F(InstalledFiles, TheRunningProgramKnowsItsFileAndThePrefixOfTheBuild) {
    // RunningExecutable is asked about this test program itself, so the file must exist as a
    // regular file.
    fs::path self = RunningExecutable();
    ASSERT_TRUE(self.is_absolute()) << self;
    EXPECT_TRUE(fs::is_regular_file(self)) << self;
    EXPECT_TRUE(ConfiguredInstallPrefix().is_absolute()) << ConfiguredInstallPrefix();
}

TEST_F(InstalledFiles, OnlyMissingFilesAreCopiedAndTheUsersOwnAreKept) {
    fs::path docs = root / "share" / "docs";
    Write(docs / "Tolvane Manual.doc", "manual, new edition");
    Write(docs / "Welcome.doc", "welcome");
    Write(docs / "WCA REPORT TEMPLATE.doc", "template");
    fs::create_directories(docs / "images");  // not a file: not copied
    fs::path program = root / "home" / "tolvane";
    Write(program / "Welcome.doc", "welcome, as the user changed it");

    // Only plain files absent from the target are copied, and their names are returned in this
    // order. Welcome.doc already exists and keeps the user's text; the images folder is skipped.
    EXPECT_EQ(CopyMissingFiles(docs, program),
              (std::vector<std::string>{"Tolvane Manual.doc", "WCA REPORT TEMPLATE.doc"}));
    EXPECT_EQ(Read(program / "Tolvane Manual.doc"), "manual, new edition");
    EXPECT_EQ(Read(program / "WCA REPORT TEMPLATE.doc"), "template");
    EXPECT_EQ(Read(program / "Welcome.doc"), "welcome, as the user changed it");
    EXPECT_FALSE(fs::exists(program / "images"));

    // A second run finds everything there; a user who deleted a document gets it back.
    EXPECT_TRUE(CopyMissingFiles(docs, program).empty());
    // Deleting one copy makes exactly that file missing again, so the next call returns only its
    // name.
    fs::remove(program / "Welcome.doc");
    EXPECT_EQ(CopyMissingFiles(docs, program), (std::vector<std::string>{"Welcome.doc"}));
}

TEST_F(InstalledFiles, CopiesIntoANewFolderAndSurviveAMissingSource) {
    fs::path examples = root / "share" / "examples";
    Write(examples / "Amp.TV", "worksheet");
    Write(examples / "AmpWorkNote1.rtf", "{\\rtf1 note}");
    // The target folder does not exist yet; the copy creates it, including the missing parents
    // home/tolvane.
    EXPECT_EQ(CopyMissingFiles(examples, root / "home" / "tolvane" / "Examples"),
              (std::vector<std::string>{"Amp.TV", "AmpWorkNote1.rtf"}));
    EXPECT_EQ(Read(root / "home" / "tolvane" / "Examples" / "Amp.TV"), "worksheet");

    // A source that does not exist, or an empty source path, copies nothing. The target folder is
    // not created either.
    EXPECT_TRUE(CopyMissingFiles(root / "nowhere", root / "home" / "other").empty());
    EXPECT_FALSE(fs::exists(root / "home" / "other"));
    EXPECT_TRUE(CopyMissingFiles({}, root / "home" / "other").empty());
}

TEST_F(InstalledFiles, AFirstRunHasNoSettingsFile) {
    fs::path program = root / "tolvane";
    // The settings file Tv.ini alone decides: a missing program folder and an empty one both count
    // as a first run. Even an empty Tv.ini ends the first run.
    EXPECT_TRUE(IsFirstRun(program));  // not even the folder yet
    fs::create_directories(program);
    EXPECT_TRUE(IsFirstRun(program));
    Write(program / "Tv.ini", "");
    EXPECT_FALSE(IsFirstRun(program));
}

// A new user finds the examples in the program folder's "Examples" and the Worksheet's file
// dialogs start there; later starts only give back missing documents and leave the folder the
// user works in alone.
TEST_F(InstalledFiles, TheProgramFolderIsGivenTheDocumentsAndOnAFirstRunTheExamples) {
    // Examples and Docs point at two folders under root/share, each holding one file the cases
    // look for.
    InstalledFolders installed{root / "share" / "examples", root / "share" / "docs"};
    Write(installed.Examples / "Amp.TV", "worksheet");
    Write(installed.Docs / "Welcome.doc", "welcome");
    struct Case {
        const char* what;
        bool firstRun;
        InstalledFolders from;
        bool examplesCopied;
        bool welcomeCopied;
    };
    // Examples are copied only on a first run and only when an examples folder is known. Documents
    // are copied whenever a docs folder is known. The "nothing installed" case passes empty paths
    // for both.
    const Case cases[] = {
        {"first run", true, installed, true, true},
        {"later run", false, installed, false, true},
        {"first run without installed examples", true, {{}, installed.Docs}, false, true},
        {"nothing installed", true, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own program folder named after the case text, so files copied by an
        // earlier case cannot satisfy a later one.
        fs::path program = root / "home" / c.what;
        fs::create_directories(program);
        Workspace ws;
        ws.ProgramFolder = program.string();
        // Both work folders start at root/designs. They must both move to program/Examples exactly
        // when the examples were copied, and otherwise stay as they were.
        ws.Work.Folder = ws.Prefs.WorkFolder = (root / "designs").string();

        ProvideInstalledFiles(ws, c.from, c.firstRun);

        fs::path examples = program / "Examples";
        EXPECT_EQ(fs::exists(examples / "Amp.TV"), c.examplesCopied);
        EXPECT_EQ(fs::exists(program / "Welcome.doc"), c.welcomeCopied);
        std::string folder = c.examplesCopied ? examples.string() : (root / "designs").string();
        EXPECT_EQ(ws.Work.Folder, folder);
        EXPECT_EQ(ws.Prefs.WorkFolder, folder);
    }
}

}  // namespace
}  // namespace tolvane
