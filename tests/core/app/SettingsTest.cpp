/*
 * Tests the settings file, a text file of twelve comma-separated lines. Its first nine lines hold
 * the window rectangles, then come the work folder with the saved layout, nine on/off values, and
 * the display precision with two more flags. Each test gets a fresh folder of its own, and file_
 * is the settings file inside it. Bytes and WriteBytes read and plant the raw file contents.
 * Everything() supplies Preferences with every field set to a value other than its default.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/Settings.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;

class SettingsFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id plus the test's own name keep tests and concurrent runs apart. Any folder
        // left by an earlier crashed run is removed before use.
        dir_ = fs::temp_directory_path() /
               ("tolvane-settings-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = dir_ / SettingsFileName;
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Bytes() const {
        std::ifstream in(file_, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void WriteBytes(const std::string& bytes) const {
        std::ofstream(file_, std::ios::binary) << bytes;
    }

    fs::path dir_;
    fs::path file_;
};

// Every rectangle differs by its index n, so a rectangle read into the wrong slot fails the
// comparison. For n = 2 it gives top 1502, left 1270, height 5398 and width 9132.5.
Preferences Everything() {
    Preferences p;
    for (int n = 0; n < 9; ++n) {
        // The fields are top, left, height, width and saved; the .5 in the last field checks that
        // fractions are written.
        p.Rects[n] = {1500.0 + n, 1250.0 + 10 * n, 5400.0 - n, 9130.5 + n, true};
    }
    p.WorkFolder = "/home/eng/Pump Designs";
    p.LayoutSaved = -1;
    p.ShowEntryHelp = 1;
    p.ShowEqEntryHelp = 0;
    p.ShowVarEntryHelp = 1;
    p.StdCalcOn = 1;
    p.QCalcOn = 0;
    p.QScanOn = 0;
    p.ShowResults = 1;
    p.ShowGraphs = 0;
    p.ShowNotes = 1;
    p.DisplayPrecision = 0.0001;
    p.RawDataOn = 1;
    p.MakeMinMaxOn = true;
    return p;
}

TEST_F(SettingsFile, WritesTheTwelveLines) {
    Preferences p = Everything();
    // An unsaved rectangle is written as three bare commas; saved ones write whole values without
    // a decimal point.
    p.Rects[7] = {};  // the Math Terms rectangle was never saved
    ASSERT_TRUE(WriteSettings(file_, p));
    std::string expected;
    for (int n = 0; n < 9; ++n) {
        if (n == 7) {
            expected += ",,,\r\n";
            continue;
        }
        expected += std::to_string(1500 + n) + "," + std::to_string(1250 + 10 * n) + "," +
                    std::to_string(5400 - n) + "," + std::to_string(9130 + n) + ".5\r\n";
    }
    // The folder is written in double quotes so that its spaces and commas stay inside one field.
    expected += "\"/home/eng/Pump Designs\",-1\r\n";
    expected += "1,0,1,1,0,0,1,0,1\r\n";
    // A precision below one is written with no leading zero, and the boolean is written as #TRUE#.
    expected += ".0001,1,#TRUE#\r\n";
    EXPECT_EQ(Bytes(), expected);
}

TEST_F(SettingsFile, WritesAFirstRunWithEmptyRectangles) {
    Preferences p;
    p.WorkFolder = "/data";
    ASSERT_TRUE(WriteSettings(file_, p));
    std::string expected;
    for (int n = 0; n < 9; ++n) expected += ",,,\r\n";
    // Default Preferences give a zero layout, nine zero flags, a precision of 0 and #FALSE#.
    expected += "\"/data\",0\r\n0,0,0,0,0,0,0,0,0\r\n0,0,#FALSE#\r\n";
    EXPECT_EQ(Bytes(), expected);
}

TEST_F(SettingsFile, RoundTrips) {
    std::vector<std::function<void(Preferences&)>> variants = {
        [](Preferences&) {},
        [](Preferences& p) { p = Everything(); },
        [](Preferences& p) {
            p = Everything();
            p.Rects[4] = {};
            // A rectangle saved as all zeros must stay distinct from an unsaved one after a round
            // trip.
            p.Rects[0] = {0, 0, 0, 0, true};
            p.MakeMinMaxOn = false;
            p.DisplayPrecision = 1;
        },
        [](Preferences& p) {
            // Non-ASCII UTF-8 bytes and a comma inside the folder name must survive the quoting.
            p.WorkFolder = "/home/jos\xC3\xA9/\xCE\xA9 \xE2\x82\xAC, values";
            p.LayoutSaved = 1;
            p.DisplayPrecision = 0.01;
            // Very large, very small and negative fractional values must read back exactly equal.
            p.Rects[6] = {-120.25, 3e7, 1e-3, 7.5e-9, true};
        },
    };
    for (size_t i = 0; i < variants.size(); ++i) {
        Preferences written;
        variants[i](written);
        ASSERT_TRUE(WriteSettings(file_, written));
        Preferences read;
        ASSERT_TRUE(ReadSettings(file_, read));
        EXPECT_EQ(read, written) << "variant " << i;
    }
}

// A folder with a double quote cannot be written as a text field; what follows the quote must
// not be read as the settings after it.
TEST_F(SettingsFile, AFolderWithAQuoteIsForgottenAndTheRestKept) {
    // A quote may stand inside the name, at its end, or in a name built to look like more fields.
    // In each case the folder is dropped on reading and every other setting still matches.
    for (const char* folder : {"/home/eng/\"quoted\"", "/a\",5,\"b", "/x/\""}) {
        Preferences written = Everything();
        written.WorkFolder = folder;
        ASSERT_TRUE(WriteSettings(file_, written));
        Preferences read;
        ASSERT_TRUE(ReadSettings(file_, read));
        Preferences expected = written;
        expected.WorkFolder.clear();
        EXPECT_EQ(read, expected) << folder;
    }
}

TEST_F(SettingsFile, MissingFileIsAFirstRun) {
    Preferences p;
    // A missing file makes ReadSettings return false and leaves the Preferences at their defaults.
    EXPECT_FALSE(ReadSettings(file_, p));
    EXPECT_EQ(p, Preferences{});
}

TEST_F(SettingsFile, FieldsAreReadRegardlessOfLineEnds) {
    Preferences written = Everything();
    ASSERT_TRUE(WriteSettings(file_, written));
    std::string oneLine;
    for (char c : Bytes()) {
        if (c == '\n') continue;
        // Each CR becomes a comma and each LF is dropped, so the whole file becomes a single line.
        // Its fields are still read in the same order.
        oneLine += c == '\r' ? ',' : c;
    }
    // The file is tried three ways: as one line, with leading spaces, and with LF line ends only.
    const std::string forms[] = {oneLine, "  " + Bytes(), [&] {
                                     std::string lf;  // LF alone
                                     for (char c : Bytes())
                                         if (c != '\r') lf += c;
                                     return lf;
                                 }()};
    for (const auto& form : forms) {
        WriteBytes(form);
        Preferences read;
        ASSERT_TRUE(ReadSettings(file_, read));
        EXPECT_EQ(read, written) << form;
    }
}

struct DamagedCase {
    const char* what;
    std::string bytes;
    std::function<void(const Preferences&)> check;
};

// Any existing file, however damaged, makes ReadSettings return true. Fields that cannot be read
// keep their defaults or a repaired value.
TEST_F(SettingsFile, DamagedFilesNeverStopTheReading) {
    // One rectangle line followed by 32 bare commas for the other eight, which depends on line
    // ends counting as field separators.
    const std::string rects = std::string("1,2,3,4\r\n") + std::string(8 * 4, ',');
    const DamagedCase cases[] = {
        {"empty", "", [](const Preferences& p) { EXPECT_EQ(p, Preferences{}); }},
        {"three lines only", "1,2,3,4\r\n5,6,7,8\r\n9,10,11,12\r\n",
         [](const Preferences& p) {
             EXPECT_EQ(p.Rects[2], (WindowRect{9, 10, 11, 12, true}));
             EXPECT_FALSE(p.Rects[3].Saved);
             EXPECT_EQ(p.WorkFolder, "");
             EXPECT_EQ(p.LayoutSaved, 0);
         }},
        {"unterminated quote", std::string(9 * 4, ',') + "\"/home/eng\r\n1,1,1",
         [](const Preferences& p) {
             // An unterminated quote runs to the end of the file, line ends included, so the later
             // fields are never reached.
             EXPECT_EQ(p.WorkFolder, "/home/eng\r\n1,1,1");
             EXPECT_EQ(p.ShowEntryHelp, 0);
         }},
        {"words in number fields", "top,left,x,y\r\n",
         [](const Preferences& p) {
             // Words read as 0, yet the rectangle still counts as saved.
             EXPECT_EQ(p.Rects[0], (WindowRect{0, 0, 0, 0, true}));
         }},
        {"numbers out of range",
         "1E+400,-1E+400,5,6\r\n" + std::string(8 * 4, ',') + "\"f\",1E+300\r\n",
         [](const Preferences& p) {
             // A value beyond double's range reads as 0. An integer field too large for an int is
             // limited to 2147483647.
             EXPECT_EQ(p.Rects[0].Top, 0);
             EXPECT_EQ(p.Rects[0].Height, 5);
             EXPECT_EQ(p.LayoutSaved, 2147483647);
         }},
        {"binary junk", std::string("\x00\xFF\x01\"\x80\x81,,\xFE\n\n\r\r", 14),
         [](const Preferences&) {}},
        {"flag spelled as a number", rects + "\"f\",0\r\n0,0,0,0,0,0,0,0,0\r\n1,0,-1\r\n",
         [](const Preferences& p) {
             // -1 counts as true, the value 1 is kept as the precision, and 0 is kept as the
             // raw-data flag.
             EXPECT_TRUE(p.MakeMinMaxOn);
             EXPECT_EQ(p.DisplayPrecision, 1);
         }},
        {"damaged precision kept for the formatter to repair",
         rects + "\"f\",0\r\n0,0,0,0,0,0,0,0,0\r\n.5,0,#FALSE#\r\n",
         [](const Preferences& p) { EXPECT_EQ(p.DisplayPrecision, 0.5); }},
        {"old Windows-1252 folder", rects + "\"C:\\Daten\\M\xFCller\",-1\r\n",
         [](const Preferences& p) {
             // A byte that is not valid UTF-8 is taken as Windows-1252 and turned into its
             // two-byte UTF-8 form.
             EXPECT_EQ(p.WorkFolder, "C:\\Daten\\M\xC3\xBCller");
             EXPECT_EQ(p.LayoutSaved, -1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(c.bytes);
        Preferences p;
        ASSERT_TRUE(ReadSettings(file_, p));
        c.check(p);
    }
}

TEST_F(SettingsFile, AFailedWriteKeepsTheOldFile) {
    ASSERT_TRUE(WriteSettings(file_, Everything()));
    std::string good = Bytes();
    // A folder where the new file should go makes the write fail.
    fs::create_directory(dir_ / "Tv.ini.new");
    std::ofstream(dir_ / "Tv.ini.new" / "x") << "x";
    EXPECT_FALSE(WriteSettings(file_, Preferences{}));
    EXPECT_EQ(Bytes(), good);
}

TEST_F(SettingsFile, PrefsWritesIntoTheProgramFolder) {
    Workspace ws;
    ws.ProgramFolder = dir_.string();
    ws.Prefs = Everything();
    // Prefs writes ws.Prefs to the Tv.ini file in ws.ProgramFolder.
    Prefs(ws);
    Preferences read;
    ASSERT_TRUE(ReadSettings(dir_ / "Tv.ini", read));
    EXPECT_EQ(read, ws.Prefs);
}

}  // namespace
}  // namespace tolvane
