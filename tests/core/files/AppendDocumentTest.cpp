/*
 * Checks appending another saved Worksheet, Variables Library or Equations Library to the one
 * already open. Each test sets up the fixture's state, puts the path the fake file dialog should
 * return into ui.paths, runs WorkAppend, VarAppend, EqAppend or AppendDocument, and then checks
 * ui.transcript, the records, and their notes read back through Note. Appended records come after
 * the last used record. The open document keeps its own file name and folder, and its Saved flag
 * drops to 0. A refused or cancelled file leaves everything as it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FilesFixture.h"
#include "files/AppendDocument.h"
#include "files/RtfPlainText.h"

namespace tolvane::test {
namespace {

// Builds a path to a file in the append folder of the test data directory that the build sets in
// TOLVANE_TEST_DATA.
std::string AppendData(const std::string& name) {
    return (std::filesystem::path(TOLVANE_TEST_DATA) / "append" / name).string();
}

class AppendDocumentTest : public FilesFixture {
  protected:
    // Fills records 1 to records with names W1, W2, … and formula "1", then makes the worksheet
    // look saved as Mine.TV in the docs folder, so a test can check that appending keeps these
    // values and clears Saved.
    void OwnWorksheet(int records) {
        for (int n = 1; n <= records; ++n) {
            ws.Work[n].Name = "W" + std::to_string(n);
            ws.Work[n].Formula = "1";
        }
        ws.Work.MaxCalc();
        ws.Work.Folder = docs.string();
        ws.Work.FileName = "Mine.TV";
        ws.Work.Saved = 1;
    }

    // Reads a stored note back as plain text with its trailing line ends removed, so an empty note
    // compares equal to "".
    std::string Note(NoteKind kind, int n) {
        std::string text = RtfToPlainText(session.notes.ReadTemp(kind, n));
        while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
        return text;
    }
};

// The first transcript entry is the message before the file dialog; the second is the file dialog
// itself, whose text holds the default path and the filter.
TEST_F(AppendDocumentTest, WorksheetRecordsAndNotesFollowTheLastRecord) {
    OwnWorksheet(18);
    session.notes.WriteTemp(NoteKind::Work, 18, "{\\rtf1 own note\\par}");
    ui.paths.push_back(AppendData("Five.TV"));
    WorkAppend(session);

    ASSERT_EQ(ui.transcript.size(), 2u);
    EXPECT_EQ(ui.transcript[0].title, "WORKSHEET");
    EXPECT_EQ(ui.transcript[0].text,
              "Select another Worksheet and its records will be appended to this Worksheet");
    EXPECT_EQ(ui.transcript[0].buttons, Buttons::OKCancel);
    EXPECT_EQ(ui.transcript[1].kind, "file-open");
    EXPECT_EQ(ui.transcript[1].title, "APPEND WORKSHEET");
    EXPECT_EQ(ui.transcript[1].text, Doc("Mine.TV") + "|Worksheets (*.TV)|*.TV");

    // 18 own records plus the 5 records of Five.TV gives 23, in rows 19 to 23.
    EXPECT_EQ(ws.Work.Count(), 23);
    EXPECT_EQ(ws.Work.Rows(), 23);
    struct Expected {
        const char* name;
        const char* formula;
        const char* status;
        const char* note;
    };
    const Expected appended[] = {
        {"P1", "X*2", "INFO", "note of P1"},      {"P2", "P1+1", "OK", ""},
        {"P3", "P2*P1", "Q/ALERT", "note of P3"}, {"P4", "Y", "Incomplete", ""},
        {"P5", "7", "ALERT", "note of P5"},
    };
    for (int i = 0; i < 5; ++i) {
        const WorksheetRecord& r = ws.Work[19 + i];
        EXPECT_EQ(r.Name, appended[i].name);
        EXPECT_EQ(r.Formula, appended[i].formula) << r.Name;
        EXPECT_EQ(r.Status, appended[i].status) << r.Name;
        EXPECT_EQ(Note(NoteKind::Work, 19 + i), appended[i].note) << r.Name;
    }
    // Row 21 is the third appended record, P3; its numeric fields also have to come across, not
    // only the name, formula and status.
    EXPECT_EQ(ws.Work[21].OutsideProb, 0.01);
    EXPECT_EQ(ws.Work[21].ResultPeaking, 3.1);
    EXPECT_EQ(ws.Work[21].MaxLimit, 15);
    EXPECT_EQ(ws.Work[18].Name, "W18");
    EXPECT_EQ(Note(NoteKind::Work, 18), "own note");
    // The appended file's threshold and library stay behind.
    EXPECT_EQ(ws.AlertThreshold, 0.001);
    EXPECT_EQ(ws.Work.FileName, "Mine.TV");
    EXPECT_EQ(ws.Work.Folder, docs.string());
    EXPECT_EQ(ws.Work.Saved, 0);
    EXPECT_EQ(events.Lines("shown"), std::vector<std::string>{"shown Worksheet"});
    EXPECT_FALSE(ws.Busy.FileOpen);
    EXPECT_EQ(ws.LoadFailed, 0);
}

// With no records yet, the appended records start at row 1 and the table keeps its 20 rows, even
// though only 5 are used.
TEST_F(AppendDocumentTest, AnEmptyWorksheetTakesTheRecordsFromRowOne) {
    ws.Work.Folder = docs.string();
    ws.Work.FileName = "NewWork.TV";
    ui.paths.push_back(AppendData("Five.TV"));
    AppendDocument(session, "Work");
    EXPECT_EQ(ws.Work[1].Name, "P1");
    EXPECT_EQ(ws.Work.Count(), 5);
    EXPECT_EQ(ws.Work.Rows(), 20);
    EXPECT_EQ(Note(NoteKind::Work, 1), "note of P1");
}

// An empty path stands for a cancelled dialog; an empty message list means nothing should be shown
// for that case.
struct RefusedCase {
    const char* what;
    std::string path;
    std::vector<std::string> messages;
};

TEST_F(AppendDocumentTest, RefusedFilesLeaveTheWorksheetAsItWas) {
    const std::string old44 = DataFile("Old44.TV").string();
    const std::string library = DataFile("LIB4.VAR").string();
    const std::string missing = Doc("Missing.TV");
    const RefusedCase cases[] = {
        {"older layout", old44, {"WORKSHEET: " + old44 + std::string(OldWorksheetAppendMessage)}},
        {"not a Worksheet", library, {"WORKSHEET: " + library + " is not a TV Worksheet file."}},
        {"missing file", missing, {}},
        {"dialog cancelled", "", {}},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.what);
        ws.Work.Clear();
        OwnWorksheet(3);
        ui.transcript.clear();
        ui.paths.push_back(c.path);
        AppendDocument(session, "Work");
        std::vector<std::string> messages = ui.Messages();
        // For a missing file, only the "FILE ERROR: " prefix is checked, because the rest of the
        // message depends on the system.
        if (c.path == missing) {
            ASSERT_EQ(messages.size(), 1u) << "the file error is reported";
            EXPECT_TRUE(messages[0].starts_with("FILE ERROR: ")) << messages[0];
        } else {
            EXPECT_EQ(messages, c.messages);
        }
        // Every refused case has to leave the 3 own records, the saved state and the file name
        // unchanged, and must not set LoadFailed.
        EXPECT_EQ(ws.Work.MaxCalc(), 3);
        EXPECT_EQ(ws.Work.Saved, 1);
        EXPECT_EQ(ws.Work.FileName, "Mine.TV");
        EXPECT_EQ(ws.LoadFailed, 0);
    }
}

// Answering Cancel to the first message stops before the file dialog, so the transcript has only
// one entry.
TEST_F(AppendDocumentTest, CancelAtTheFirstMessageAsksForNoFile) {
    OwnWorksheet(2);
    ui.answers = {Answer::Cancel};
    ui.paths.push_back(AppendData("Five.TV"));
    WorkAppend(session);
    ASSERT_EQ(ui.transcript.size(), 1u);
    EXPECT_EQ(ws.Work.MaxCalc(), 2);
}

// Broken.TV holds a word where a number should be, and ends inside a quoted formula. No message is
// shown: the damaged fields keep their defaults, and reading stops after Q2, so row 4 stays blank.
TEST_F(AppendDocumentTest, DamagedFieldsKeepTheirDefaults) {
    OwnWorksheet(1);
    ui.paths.push_back(AppendData("Broken.TV"));
    AppendDocument(session, "Work");
    EXPECT_TRUE(ui.Messages().empty());
    const WorksheetRecord& q1 = ws.Work[2];
    EXPECT_EQ(q1.Name, "Q1");
    EXPECT_EQ(q1.Minimum, 0) << "a word where a number goes leaves the default";
    EXPECT_EQ(q1.Average, 2);
    EXPECT_EQ(q1.Maximum, 3);
    const WorksheetRecord& q2 = ws.Work[3];
    EXPECT_EQ(q2.Name, "Q2");
    EXPECT_EQ(q2.Description, "cut");
    EXPECT_EQ(q2.Formula, "") << "the file ends inside the quoted formula";
    EXPECT_EQ(q2.MaxLimit, NoHighLimitValue);
    EXPECT_TRUE(ws.Work[4].IsBlank());
}

// The header claims 2000000000 records. The table must not grow to that count, and the worksheet's
// own second record must survive.
TEST_F(AppendDocumentTest, AnAbsurdCountDoesNotSizeTheTable) {
    OwnWorksheet(2);
    WriteBytes(Doc("Huge.TV"), "\"TVWORK\",\"1/1/2024\",\"\",\"\",5.1,,,2000000000\r\n\"Z\"\r\n");
    ui.paths.push_back(Doc("Huge.TV"));
    AppendDocument(session, "Work");
    EXPECT_LE(ws.Work.Rows(), 20);
    EXPECT_EQ(ws.Work[2].Name, "W2");
}

struct VarCase {
    const char* file;
    std::vector<std::string> names;
    std::vector<int> scales;
    std::vector<double> peaking;
    std::vector<std::string> types;
};

// One file for each variables layout: an old library, a short 5.0 file and a 5.1 file with types.
// Each file's scales, peaking values and types must come out as listed.
TEST_F(AppendDocumentTest, VariablesAppendInEveryLayout) {
    const VarCase cases[] = {
        {"LIB4.VAR", {"R1", "R2", "X"}, {0, 1, 0}, {3, 2.8, 4}, {"Stat", "Stat", "Stat"}},
        {"Short50.VAR", {"A", "B"}, {0, 1}, {2.8, 2.8}, {"Stat", "Stat"}},
        {"Types51.VAR", {"C1", "T", "K"}, {1, 0, 0}, {2.8, 3, 5}, {"Prod", "App", "Dyn"}},
    };
    for (const VarCase& c : cases) {
        SCOPED_TRACE(c.file);
        ws.Var.Clear();
        ws.Var[1].Name = "Own";
        ws.Var.FileName = "Own.VAR";
        ws.Var.Folder = docs.string();
        ws.Var.Saved = 1;
        ui.transcript.clear();
        ui.paths.push_back(DataFile(c.file).string());
        VarAppend(session);
        ASSERT_GE(ui.transcript.size(), 2u);
        EXPECT_EQ(ui.transcript[0].text,
                  "Select another Variables Library and its records will be appended to this "
                  "Library");
        EXPECT_EQ(ui.transcript[1].title, "APPEND VARIABLES LIBRARY");
        // Appended variables keep the type from their file, so no question about the type may
        // follow the file dialog.
        EXPECT_EQ(ui.transcript.size(), 2u) << "no type question for appended records";
        int n = static_cast<int>(c.names.size());
        EXPECT_EQ(ws.Var.Count(), 1 + n);
        for (int i = 0; i < n; ++i) {
            const VariableRecord& v = ws.Var[2 + i];
            EXPECT_EQ(v.Name, c.names[i]);
            EXPECT_EQ(v.Scale, c.scales[i]) << v.Name;
            EXPECT_EQ(v.Peaking, c.peaking[i]) << v.Name;
            EXPECT_EQ(v.Type, c.types[i]) << v.Name;
        }
        EXPECT_EQ(ws.Var[1].Name, "Own");
        EXPECT_EQ(ws.Var.FileName, "Own.VAR");
        EXPECT_EQ(ws.Var.Saved, 0);
    }
}

// An appended variable whose name the library already has comes after the library's own, so the
// formulas keep the variable they used and their results stay good.
TEST_F(AppendDocumentTest, AVariableNameClashKeepsTheLibrarysOwnFirst) {
    ws.Var[1].Name = "R1";
    ws.Var[1].Minimum = 5;
    ws.Var[1].Maximum = 6;
    ws.Var.MaxCalc();
    ws.Var.FileName = "Own.VAR";
    ws.Var.Folder = docs.string();
    ws.Work[1].Name = "A";
    ws.Work[1].Formula = "R1*2";
    // A worksheet record marked as calculated has to stay that way, because the open library's own
    // R1 stays in row 1 and the formula still uses it.
    ws.Work[1].CalcState = Calculated::ByStandardCalc;
    ws.Work.MaxCalc();
    ws.WorkOpen = 1;
    ui.paths.push_back(DataFile("LIB4.VAR").string());
    VarAppend(session);
    ASSERT_EQ(ws.Var.Count(), 4);
    EXPECT_EQ(ws.Var[1].Name, "R1");
    EXPECT_EQ(ws.Var[1].Minimum, 5);
    EXPECT_EQ(ws.Var[1].Maximum, 6);
    EXPECT_EQ(ws.Var[2].Name, "R1");
    EXPECT_NE(ws.Var[2].Minimum, 5);
    EXPECT_EQ(ws.Work[1].CalcState, Calculated::ByStandardCalc);
    EXPECT_EQ(ws.Var.Saved, 0);
}

// Holds one equations file and the names and note texts it should add after the three own
// equations.
struct EqCase {
    std::string path;
    std::vector<std::string> names;
    std::vector<std::string> notes;
};

TEST_F(AppendDocumentTest, EquationsAppendWithTheirNotes) {
    const EqCase cases[] = {
        {AppendData("Two.EQ"), {"V", "P"}, {"", "power note"}},
        {DataFile("Old40.EQ").string(), {"V", "P"}, {"Voltage", "Watts"}},
    };
    for (const EqCase& c : cases) {
        SCOPED_TRACE(c.path);
        ws.Eq.Clear();
        for (int n = 1; n <= 3; ++n) ws.Eq[n].Name = "E" + std::to_string(n);
        ws.Eq.FileName = "Own.EQ";
        ui.transcript.clear();
        ui.paths.push_back(c.path);
        EqAppend(session);
        EXPECT_EQ(ui.transcript[1].title, "APPEND EQUATIONS LIBRARY");
        // Only the filter part after the first '|' is checked, because the default path in front
        // of it differs from case to case.
        EXPECT_EQ(ui.transcript[1].text.substr(ui.transcript[1].text.find('|')),
                  "|Equations (*.EQ)|*.EQ");
        // 3 own equations plus 2 appended gives 5, so the appended ones are rows 4 and 5.
        EXPECT_EQ(ws.Eq.Count(), 5);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(ws.Eq[4 + i].Name, c.names[i]);
            EXPECT_EQ(Note(NoteKind::Eq, 4 + i), c.notes[i]);
        }
        EXPECT_EQ(ws.Eq[5].Formula, "V*I");
        EXPECT_EQ(ws.Eq.FileName, "Own.EQ");
    }
}

}  // namespace
}  // namespace tolvane::test
