// tolvane-cli show, run as a program.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "port/FileErrors.h"
#include "support/CliRunner.h"

namespace {

using tolvane::test::CliRun;
using tolvane::test::RunCli;

namespace fs = std::filesystem;

// The test data folder itself: show files lie under "show", older library files under "files" and
// "append".
const fs::path Data = fs::path(TOLVANE_TEST_DATA);

std::string ShowData(const std::string& name) {
    return (Data / "show" / name).string();
}

// Single quotes keep a path that holds spaces as one argument on the command line handed to
// RunCli.
std::string Quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

// Runs without a working folder, so every file is named by a full path.
CliRun RunShow(const std::string& args) {
    return RunCli("show " + args);
}

// Shared by two tests; Vin has no bounds entered and prints empty Minimum and Maximum, and numbers
// print without a leading zero, as ".5".
const std::string ShowLibTable =
    "Variables Library ShowLib.VAR: 3 variables\n"
    "Name\tDescription\tMinimum\tMaximum\tScale\tSamples\tPeaking\tSkew\tType\n"
    "R1\tinput\t990\t1010\tLIN\t3\t2.8\t.5\tStat\n"
    "R2\tfeedback\t9000\t11000\tLOG\t2\t3\t.25\tDyn\n"
    "Vin\tnot entered\t\t\tLIN\t2\t2.8\t.5\tStat\n";

// Show.TV is read together with ShowLib.VAR: a count line, tab-separated record rows, a blank
// line, the library table, then notes only for records that have one, each note line indented by
// two spaces.
TEST(ShowCommand, PrintsRecordsLibraryAndNotesAsTables) {
    CliRun run = RunShow(Quoted(ShowData("Show.TV")));
    EXPECT_EQ(run.status, 0);
    // A successful show writes nothing to standard error.
    EXPECT_EQ(run.err, "");
    // Spare has no formula: whatever word is stored, it shows none.
    EXPECT_EQ(run.out,
              "Worksheet Show.TV: 4 records\n"
              "No.\tStatus\tName\tFormula\tMin Limit\tMax Limit\tMinimum\tAverage\tMaximum\n"
              "1\tOK\tGain\tR2/R1\t9\t11\t9.5\t10\t10.5\n"
              "2\tQ/INFO\tVout\tGain*Vin\t\t\t.95\t1\t1.05\n"
              "3\t\tSpare\t\t\t\t0\t0\t0\n"
              "4\tALERT\tLoss\t20*LOG(Vout)\t\t.3\t-.445\t0\t.424\n"
              "\n" +
                  ShowLibTable +
                  "\n"
                  "Notes of the records\n"
                  "1 Gain\n"
                  "  Gain is set by R2/R1.\n"
                  "  Check the resistor tolerances.\n");
}

// The same worksheet as one JSON object: missing limits and bounds become null, numbers get a
// leading zero (0.95), a tab in a description becomes \t, a backslash is doubled, a note's lines
// are joined by \r\n, and non-ASCII characters such as the micro sign stay unescaped.
TEST(ShowCommand, PrintsOneJsonObject) {
    CliRun run = RunShow("--json " + Quoted(ShowData("Show.TV")));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(
        run.out,
        "{\"records\":["
        "{\"number\":1,\"status\":\"OK\",\"name\":\"Gain\",\"description\":\"Stage gain, "
        "5\u00b5F\\tfilm\",\"formula\":\"R2/R1\",\"min_limit\":9,\"max_limit\":11,"
        "\"minimum\":9.5,\"average\":10,\"maximum\":10.5,\"typical\":10,\"outside_prob\":0,"
        "\"note\":\"Gain is set by R2/R1.\\r\\nCheck the resistor tolerances.\"},"
        "{\"number\":2,\"status\":\"Q/INFO\",\"name\":\"Vout\",\"description\":\"Output\","
        "\"formula\":\"Gain*Vin\",\"min_limit\":null,\"max_limit\":null,\"minimum\":0.95,"
        "\"average\":1,\"maximum\":1.05,\"typical\":1,\"outside_prob\":0,\"note\":\"\"},"
        "{\"number\":3,\"status\":\"\",\"name\":\"Spare\",\"description\":\"\","
        "\"formula\":\"\",\"min_limit\":null,\"max_limit\":null,\"minimum\":0,\"average\":0,"
        "\"maximum\":0,\"typical\":0,\"outside_prob\":0,\"note\":\"\"},"
        "{\"number\":4,\"status\":\"ALERT\",\"name\":\"Loss\",\"description\":\"Loss \\\\ dB\","
        "\"formula\":\"20*LOG(Vout)\",\"min_limit\":null,\"max_limit\":0.3,\"minimum\":-0.445,"
        "\"average\":0,\"maximum\":0.424,\"typical\":0,\"outside_prob\":0.0125,\"note\":\"\"}],"
        "\"variables\":["
        "{\"name\":\"R1\",\"description\":\"input\",\"minimum\":990,\"maximum\":1010,"
        "\"scale\":\"LIN\",\"samples\":3,\"peaking\":2.8,\"skew\":0.5,\"type\":\"Stat\"},"
        "{\"name\":\"R2\",\"description\":\"feedback\",\"minimum\":9000,\"maximum\":11000,"
        "\"scale\":\"LOG\",\"samples\":2,\"peaking\":3,\"skew\":0.25,\"type\":\"Dyn\"},"
        "{\"name\":\"Vin\",\"description\":\"not entered\",\"minimum\":null,\"maximum\":null,"
        "\"scale\":\"LIN\",\"samples\":2,\"peaking\":2.8,\"skew\":0.5,\"type\":\"Stat\"}]}\n");
}

// An old Worksheet (old magic, records of 16 fields, notes inside the file, a library named by
// an old full path in other capitals) whose stored words are all stale.
TEST(ShowCommand, StatusWordsAreWorkedOutAgainNotRead) {
    // Every stored status word is ignored; each row's comment gives the stored word and why the
    // printed one differs.
    CliRun run = RunShow(Quoted(ShowData("Legacy.TV")));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              "Worksheet Legacy.TV: 6 records\n"
              "No.\tStatus\tName\tFormula\tMin Limit\tMax Limit\tMinimum\tAverage\tMaximum\n"
              // stored "OK": 2 % outside is above the 0.1 % threshold
              "1\tALERT\tGain\tR2/R1\t9\t10.2\t9.5\t10\t10.5\n"
              // stored "QUICK": a Quick-Calc result without limits
              "2\tQ/INFO\tVout\tGain*Vin\t\t\t.95\t1\t1.05\n"
              // stored "OK": 0.05 % outside
              "3\tCAUTION\tDrift\tGain*.001\t0\t.0104\t.0095\t.01\t.0105\n"
              // stored "OK": no formula
              "4\t\tSpare\t\t\t\t0\t0\t0\n"
              // stored "INFO": no name
              "5\tIncomplete\t\tVin*2\t\t\t1\t2\t3\n"
              // stored "OK": a constant above its maximum limit
              "6\tALERT\tFixed\t5\t\t4\t5\t5\t5\n"
              "\n"
              "Variables Library LEGACY.VAR: 3 variables\n"
              "Name\tDescription\tMinimum\tMaximum\tScale\tSamples\tPeaking\tSkew\tType\n"
              "R1\tinput\t990\t1010\tLIN\t3\t2.8\t.5\tStat\n"
              "R2\tfeedback\t9000\t11000\tLOG\t2\t3\t.25\tDyn\n"
              "Vin\tsupply\t.9\t1.1\tLIN\t2\t2.8\t.5\tStat\n"
              "\n"
              "Notes of the records\n"
              "1 Gain\n"
              "  General note\n"
              "  Gain note\n"
              "  second line\n");
}

// One library file, extra command-line options and the exact standard output expected.
struct LibraryCase {
    const char* what;
    fs::path file;
    const char* options;
    std::string out;
};

TEST(ShowCommand, LibrariesOfEveryVersion) {
    // Variables and Equations Libraries of different layouts, in table form when options is empty
    // and as JSON with "--json"; notes stored inside the file and notes kept in files beside the
    // library must both be printed.
    const LibraryCase cases[] = {
        {"variables, old magic and layout: scale words, types not stored",
         Data / "files" / "LIB4.VAR", "",
         "Variables Library LIB4.VAR: 3 variables\n"
         "Name\tDescription\tMinimum\tMaximum\tScale\tSamples\tPeaking\tSkew\tType\n"
         "R1\tinput resistor\t990\t1010\tLIN\t3\t3\t.5\tStat\n"
         "R2\tfeedback\t9000\t11000\tLOG\t2\t2.8\t.5\tStat\n"
         "X\tunset\t\t\tLIN\t2\t4\t.25\tStat\n"},
        {"variables, old type words", Data / "files" / "Types51.VAR", "--json",
         "{\"variables\":["
         "{\"name\":\"C1\",\"description\":\"coupling 100 \u00b5F \u2013 film\","
         "\"minimum\":1e-07,\"maximum\":1.5e-07,\"scale\":\"LOG\",\"samples\":2,"
         "\"peaking\":2.8,\"skew\":0.5,\"type\":\"Stat\"},"
         "{\"name\":\"T\",\"description\":\"temperature \u00b0C\",\"minimum\":-40,"
         "\"maximum\":85,\"scale\":\"LIN\",\"samples\":4,\"peaking\":3,\"skew\":0.4,"
         "\"type\":\"Dyn\"},"
         "{\"name\":\"K\",\"description\":\"gain\",\"minimum\":0.5,\"maximum\":0.75,"
         "\"scale\":\"LIN\",\"samples\":2,\"peaking\":5,\"skew\":0.5,\"type\":\"Dyn\"}]}\n"},
        {"equations, old magic, notes in ten pieces inside the file", Data / "files" / "Old40.EQ",
         "",
         "Equations Library Old40.EQ: 2 equations\n"
         "No.\tName\tDescription\tFormula\n"
         "1\tV\tOhm's law\tI*R\n"
         "2\tP\tpower\tV*I\n"
         "\n"
         "Notes of the equations\n"
         "1 V\n"
         "  Voltage\n"
         "2 P\n"
         "  Watts\n"},
        {"equations, notes in files beside the library", Data / "append" / "Two.EQ", "--json",
         "{\"equations\":["
         "{\"number\":1,\"name\":\"V\",\"description\":\"Ohm\",\"formula\":\"I*R\",\"note\":\"\"},"
         "{\"number\":2,\"name\":\"P\",\"description\":\"power\",\"formula\":\"V*I\","
         "\"note\":\"power note\"}]}\n"},
    };
    for (const LibraryCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Options follow the file, so an empty options string leaves only a trailing space.
        CliRun run = RunShow(Quoted(c.file) + " " + c.options);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, c.out);
    }
}

// For tests that need files copied or written under new names; the per-process folder is emptied
// before and removed after each test.
class ShowCommandCopies : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tolvane-show-cli-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // copy_file without options throws if the name already exists in dir; each test starts from an
    // empty folder.
    fs::path Copy(const fs::path& from, const std::string& name) {
        fs::copy_file(from, dir / name);
        return dir / name;
    }
    // Writes the bytes exactly, in binary, and returns the new file's path.
    fs::path Write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return dir / name;
    }

    fs::path dir;
};

// Two.EQ saved as Two.TV still shows as an Equations Library, and Show.TV saved as sheet.var still
// reads as a Worksheet.
TEST_F(ShowCommandCopies, TheFirstFieldDecidesTheKindNotTheExtension) {
    fs::path eq = Copy(Data / "append" / "Two.EQ", "Two.TV");
    CliRun run = RunShow(Quoted(eq));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "Equations Library Two.TV: 2 equations");

    // The library goes beside the renamed worksheet first, so the worksheet finds it and its table
    // appears in the output.
    Copy(ShowData("ShowLib.VAR"), "ShowLib.VAR");
    fs::path work = Copy(ShowData("Show.TV"), "sheet.var");
    run = RunShow(Quoted(work));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "Worksheet sheet.var: 4 records");
    EXPECT_NE(run.out.find(ShowLibTable), std::string::npos) << run.out;
}

// The library was saved again after the Worksheet: the load asks whether to mark the records,
// the command line answers Yes, and every record with a formula reads Incomplete.
TEST_F(ShowCommandCopies, ALibrarySavedAfterTheWorksheetMarksItsRecords) {
    // Only the library's save stamp is changed; if the stamp is not in ShowLib.VAR, find returns
    // npos and replace throws std::out_of_range.
    Copy(ShowData("Show.TV"), "Show.TV");
    std::string library = tolvane::test::ReadWholeFile(ShowData("ShowLib.VAR"));
    const std::string stamp = "Friday, March 1, 2024 9:00:00 AM";
    library.replace(library.find(stamp), stamp.size(), "Monday, March 4, 2024 8:00:00 AM");
    Write("ShowLib.VAR", library);

    CliRun run = RunShow("--json " + Quoted(dir / "Show.TV"));
    EXPECT_EQ(run.status, 0);
    // The question goes to standard error word for word, and the run still exits with status 0.
    EXPECT_EQ(run.err,
              "VARIABLES: The loaded Variables Library is not identical to the Variables Library "
              "saved with the Worksheet. Do you want to mark the Worksheet records as "
              "incomplete?\n");
    // Spare is left out: a record without a formula shows no status word.
    for (const char* name : {"Gain", "Vout", "Loss"}) {
        std::string key = "\"name\":\"" + std::string(name) + "\"";
        size_t at = run.out.find(key);
        ASSERT_NE(at, std::string::npos) << name;
        // In each object "status" precedes "name", so searching backwards from the name finds that
        // record's status; 22 characters cover "status":"Incomplete", (9 + 12 + 1) including the
        // closing comma.
        size_t status = run.out.rfind("\"status\":", at);
        EXPECT_EQ(run.out.substr(status, 22), "\"status\":\"Incomplete\",") << name;
    }
}

struct UnreadableCase {
    const char* what;
    std::string args;
    // Compared in full, not as a fragment.
    std::string err;  // standard error, exactly
};

TEST_F(ShowCommandCopies, UnreadableFilesGiveTheirMessageAndStatus2) {
    using tolvane::FileErrorKind;
    // Expected text for read failures is built from FileErrorTitle and FileErrorMessage with the
    // bare file name, so their wording is checked only through those functions.
    auto fileError = [](FileErrorKind kind, const std::string& name) {
        return tolvane::FileErrorTitle(kind) + ": " + tolvane::FileErrorMessage(kind, name) + "\n";
    };
    // The same junk bytes are written under .var and .EQ: unreadable content gets the refusal of
    // the kind its extension names.
    const std::string junk = tolvane::test::ReadWholeFile(ShowData("Junk.TV"));
    const fs::path junkVar = Write("Junk.var", junk), junkEq = Write("Junk.EQ", junk);
    // A first field naming no known document gives the command's own message rather than a file
    // error.
    const fs::path text = Write("notes.txt", "\"TVWORKS\",1\r\n");
    // An empty file fails as reading past the end, the same kind as a file cut short.
    const fs::path empty = Write("Empty.TV", "");
    const UnreadableCase cases[] = {
        {"missing", Quoted(ShowData("Nope.TV")), fileError(FileErrorKind::FileNotFound, "Nope.TV")},
        {"cut short", Quoted(ShowData("Cut.TV")), fileError(FileErrorKind::ReadPastEnd, "Cut.TV")},
        {"binary junk named as a Worksheet", Quoted(ShowData("Junk.TV")) + " --json",
         "WORKSHEET: " + ShowData("Junk.TV") + " is not a TV Worksheet file.\n"},
        {"binary junk named as a Variables Library", Quoted(junkVar),
         "VARIABLES: " + junkVar.string() + " is not a Tolvane Variables file\n"},
        {"binary junk named as an Equations Library", Quoted(junkEq),
         "EQUATIONS: " + junkEq.string() + " is not a TV Equations file.\n"},
        {"empty", Quoted(empty), fileError(FileErrorKind::ReadPastEnd, "Empty.TV")},
        {"no document at all", Quoted(text),
         "tolvane-cli show: " + text.string() +
             " is not a Worksheet, Variables Library or Equations Library\n"},
        {"a folder", Quoted(dir), fileError(FileErrorKind::WrongAccess, "")},
        {"no file named", "", "usage: tolvane-cli show FILE.TV|FILE.VAR|FILE.EQ [--json]\n"},
        {"two files named", Quoted(ShowData("Show.TV")) + " " + Quoted(ShowData("Show.TV")),
         "tolvane-cli show: unexpected argument '" + ShowData("Show.TV") + "'\n" +
             "usage: tolvane-cli show FILE.TV|FILE.VAR|FILE.EQ [--json]\n"},
    };
    // Every case must exit with status 2, print nothing on standard output and give exactly the
    // expected standard error.
    for (const UnreadableCase& c : cases) {
        SCOPED_TRACE(c.what);
        CliRun run = RunShow(c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
    }
}

}  // namespace
