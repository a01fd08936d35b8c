/*
 * Round-trips the Variables and Equations libraries through SaveDocument and LoadDocument, and
 * loads older-layout files copied from the test data folder. Saved bytes are compared exactly,
 * which the fixture's fixed save stamp makes possible, and a second save after a load must give
 * the same bytes. The older files show that missing shape fields keep their defaults, that old
 * type words and Windows-1252 text are read, and that old notes come in as text. Files that cannot
 * be read leave a new library with LoadFailed set.
 */
#include <gtest/gtest.h>

#include "FilesFixture.h"
#include "files/DocumentFiles.h"
#include "files/RtfPlainText.h"

namespace tolvane::test {
namespace {

namespace fs = std::filesystem;

class LibraryFiles : public FilesFixture {
  protected:
    // Copies a data file into the scratch docs folder so each load works on a throwaway copy, and
    // returns its full path.
    std::string Fixture(const std::string& name) {
        fs::copy(DataFile(name), docs / name);
        return Doc(name);
    }
    // Reads the temp note of Equations record n back as plain text, which gives "" when no note
    // was made.
    std::string EqNote(int n) { return RtfToPlainText(session.notes.ReadTemp(NoteKind::Eq, n)); }
};

TEST_F(LibraryFiles, VariablesSaveLoadSaveGivesTheSameBytes) {
    ws.Var.Stamp = "10/2/2026";
    VariableRecord& r = ws.Var[1];
    r.Name = "R1";
    // The quotes and the micro sign test text escaping: the expected bytes show a double quote
    // written as two single quotes and µ as the single byte 0xB5.
    r.Description = "input \"A\" 5\u00b5";
    r.Minimum = 990;
    r.Maximum = NoLowLimitValue;  // not entered
    r.Scale = 1;
    r.Samples = 7;
    r.Peaking = 3.5;
    r.Skew = 0.25;
    r.Type = "Dyn";
    ws.Var[2].Name = "T";
    ASSERT_TRUE(SaveDocument(session, ".VAR", Doc("A.VAR")));
    std::string first = ReadBytes(Doc("A.VAR"));
    // The header line comes first, then one line per record, then the save stamp. Then comes one
    // line per record of peaking, skew and type, where record 2 gets the defaults 2.8, .5 and
    // "Stat".
    EXPECT_EQ(first,
              "\"TVVAR\",2,\"10/2/2026\",5.1\r\n"
              "\"R1\",990,-1E+30,1,7,\"input ''A'' 5\xb5\"\r\n"
              "\"T\",-1E+30,-1E+30,0,2,\"\"\r\n"
              "\"" +
                  FixedSaveStamp +
                  "\"\r\n"
                  "3.5,.25,\"Dyn\"\r\n2.8,.5,\"Stat\"\r\n");
    EXPECT_EQ(ws.VarSaveStamp, FixedSaveStamp);

    // Changing the name first proves the load really replaces the table.
    ws.Var[1].Name = "changed";
    ASSERT_TRUE(LoadDocument(session, ".VAR", Doc("A.VAR")));
    EXPECT_EQ(ws.Var[1].Name, "R1");
    // The load keeps the two single quotes, so the original double quote is not restored, yet a
    // second save still gives identical bytes.
    EXPECT_EQ(ws.Var[1].Description, "input ''A'' 5\u00b5");
    EXPECT_EQ(ws.Var[1].Maximum, NoLowLimitValue);
    EXPECT_EQ(ws.Var[1].Samples, 7);
    EXPECT_EQ(ws.Var.Stamp, "10/2/2026");
    ASSERT_TRUE(SaveDocument(session, ".VAR", Doc("B.VAR")));
    EXPECT_EQ(ReadBytes(Doc("B.VAR")), first);
}

TEST_F(LibraryFiles, Version4ScaleWordsAndAskedTypes) {
    // The load asks the type of each variable; only the first prompt is answered Dynamic.
    ChoiceFlags dyn;
    dyn.Choice2 = true;
    ui.choices = {dyn};  // the other two prompts are cancelled and keep "Stat"
    ASSERT_TRUE(LoadDocument(session, ".VAR", Fixture("LIB4.VAR")));
    const struct {
        const char* name;
        int scale;
        double peaking, skew;
        const char* type;
    } expected[] = {{"R1", 0, 3, .5, "Dyn"}, {"R2", 1, 2.8, .5, "Stat"}, {"X", 0, 4, .25, "Stat"}};
    for (int n = 1; n <= 3; ++n) {
        const auto& e = expected[n - 1];
        EXPECT_EQ(ws.Var[n].Name, e.name);
        EXPECT_EQ(ws.Var[n].Scale, e.scale) << e.name;
        EXPECT_EQ(ws.Var[n].Peaking, e.peaking) << e.name;
        EXPECT_EQ(ws.Var[n].Skew, e.skew) << e.name;
        EXPECT_EQ(ws.Var[n].Type, e.type) << e.name;
    }
    std::vector<std::string> prompts;
    for (const auto& shown : ui.transcript)
        if (shown.kind == "choice") prompts.push_back(shown.title + "|" + shown.text);
    EXPECT_EQ(prompts, (std::vector<std::string>{"Enter Type of Variable for R1:|Static|Dynamic|",
                                                 "Enter Type of Variable for R2:|Static|Dynamic|",
                                                 "Enter Type of Variable for X:|Static|Dynamic|"}));
    EXPECT_EQ(events.help, std::vector<std::string>{"column Var 9"});
    // The library-mismatch question is asked once while loading this file.
    EXPECT_EQ(MarkWorkQuestions(), 1);
    EXPECT_EQ(ws.Var.Stamp, "3/4/1996");
    EXPECT_EQ(ws.VarSaveStamp, "Monday, March 4, 1996 10:00:00 AM");
}

TEST_F(LibraryFiles, Version5WithoutShapesKeepsTheDefaults) {
    ASSERT_TRUE(LoadDocument(session, ".VAR", Fixture("Short50.VAR")));
    for (int n = 1; n <= 2; ++n) {
        EXPECT_EQ(ws.Var[n].Peaking, 2.8);
        EXPECT_EQ(ws.Var[n].Skew, 0.5);
        EXPECT_EQ(ws.Var[n].Type, "Stat");
    }
    EXPECT_EQ(ws.Var[2].Scale, 1) << "a quoted \"1\" is the number 1 from version 5";
    EXPECT_EQ(ws.Var[1].Samples, 5);
    EXPECT_EQ(MarkWorkQuestions(), 0);
    // Nothing is asked or shown while loading this file.
    EXPECT_TRUE(ui.transcript.empty());
}

TEST_F(LibraryFiles, OldTypeWordsAndWindows1252Texts) {
    ASSERT_TRUE(LoadDocument(session, ".VAR", Fixture("Types51.VAR")));
    EXPECT_EQ(ws.Var[1].Type, "Stat");
    EXPECT_EQ(ws.Var[2].Type, "Dyn");
    EXPECT_EQ(ws.Var[3].Type, "Dyn");
    // These descriptions are Windows-1252 bytes in the file and are decoded into the UTF-8 strings
    // compared here.
    EXPECT_EQ(ws.Var[1].Description, "coupling 100 \u00b5F \u2013 film");
    EXPECT_EQ(ws.Var[2].Description, "temperature \u00b0C");
    EXPECT_EQ(ws.Var[1].Minimum, 1e-7);
    EXPECT_EQ(ws.Var.Stamp, "1/2/2005");
}

TEST_F(LibraryFiles, VariablesThatCannotBeReadGiveANewLibrary) {
    // An Equations header in a .VAR file must be refused as the wrong kind.
    WriteBytes(docs / "Eq.VAR", "\"TVEQ\",1,5.1\r\n");
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {Doc("Missing.VAR"), "VARIABLES: Can't locate Variables Library associated with Worksheet"},
        {Doc("Eq.VAR"), "VARIABLES: " + Doc("Eq.VAR") + " is not a Tolvane Variables file"},
    };
    for (const auto& c : cases) {
        ui.transcript.clear();
        // Set before each case so that the reset to a blank NewVar.VAR after the failed load is
        // visible.
        ws.Var[1].Name = "old";
        ws.Var.FileName = "Old.VAR";
        EXPECT_FALSE(LoadDocument(session, ".VAR", c.path));
        EXPECT_EQ(ui.Messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(ws.LoadFailed, 1);
        EXPECT_TRUE(ws.Var[1].IsBlank());
        EXPECT_EQ(ws.Var.FileName, "NewVar.VAR");
        ws.LoadFailed = 0;
    }
}

TEST_F(LibraryFiles, EquationsSaveLoadSaveGivesTheSameBytesAndNotes) {
    ws.Eq.Stamp = "9/9/2026";
    ws.Eq[1] = {"Ohm", "Ohm's law", "I*R"};
    // Record 2 is left empty, so the save must write a blank line for it between records 1 and 3.
    ws.Eq[3] = {"P", "", "V*I"};
    session.notes.WriteTemp(NoteKind::Eq, 1, PlainTextToRtf("volts", "Arial"));
    ASSERT_TRUE(SaveDocument(session, ".EQ", Doc("Lib.EQ")));
    std::string first = ReadBytes(Doc("Lib.EQ"));
    // Each record line holds the description before the name. Record 3 has no note, so no
    // LibEqNote3.rtf is made.
    EXPECT_EQ(first,
              "\"TVEQ\",3,5.1\r\n\"Ohm's law\",\"Ohm\",\"I*R\"\r\n\"\",\"\",\"\"\r\n"
              "\"\",\"P\",\"V*I\"\r\n\"9/9/2026\"\r\n");
    EXPECT_TRUE(fs::exists(docs / "LibEqNote1.rtf"));
    EXPECT_FALSE(fs::exists(docs / "LibEqNote3.rtf"));

    // Temp notes are dropped so that the load has to bring note 1 back from LibEqNote1.rtf.
    session.notes.DeleteTemps(NoteKind::Eq);
    ASSERT_TRUE(LoadDocument(session, ".EQ", Doc("Lib.EQ")));
    EXPECT_EQ(ws.Eq[1].Name, "Ohm");
    EXPECT_EQ(ws.Eq[1].Description, "Ohm's law");
    EXPECT_EQ(EqNote(1), "volts");
    EXPECT_EQ(EqNote(3), "");
    ASSERT_TRUE(SaveDocument(session, ".EQ", Doc("Lib2.EQ")));
    EXPECT_EQ(ReadBytes(Doc("Lib2.EQ")), first);
}

TEST_F(LibraryFiles, TheFirstFieldOfAnEquationIsItsDescription) {
    ASSERT_TRUE(LoadDocument(session, ".EQ", Fixture("Plain51.EQ")));
    EXPECT_EQ(ws.Eq[1].Name, "B");
    EXPECT_EQ(ws.Eq[1].Description, "A");
    EXPECT_EQ(ws.Eq[1].Formula, "C");
    EXPECT_EQ(ws.Eq[2].Name, "S2");
    EXPECT_EQ(ws.Eq[2].Description, "second");
    EXPECT_EQ(ws.Eq[3].Description, "caf\u00e9");
    EXPECT_EQ(ws.Eq.Stamp, "12/13/2026");
    EXPECT_EQ(ws.Eq.FileName, "Plain51.EQ");
    EXPECT_EQ(ws.Eq.Rows(), 20);
}

TEST_F(LibraryFiles, OldEquationsCarryTheirNotesAsText) {
    const struct {
        const char* file;
        const char* note1;
        const char* note2;
    } cases[] = {{"Old40.EQ", "Voltage", "Watts"}, {"Old44.EQ", "Divider note", ""}};
    for (const auto& c : cases) {
        ASSERT_TRUE(LoadDocument(session, ".EQ", Fixture(c.file))) << c.file;
        EXPECT_EQ(EqNote(1), c.note1) << c.file;
        EXPECT_EQ(EqNote(2), c.note2) << c.file;
        // The old text notes are stored as RTF temp notes, and that RTF contains "Terminal".
        EXPECT_NE(session.notes.ReadTemp(NoteKind::Eq, 1).find("Terminal"), std::string::npos);
    }
    EXPECT_EQ(ws.Eq[2].Formula, "1+R2/R1");
    EXPECT_EQ(ws.Eq.Stamp, "5/6/1998");
}

TEST_F(LibraryFiles, EquationsOfAnotherKindAreRefused) {
    WriteBytes(docs / "W.EQ", "\"TVWORK\",\"\",\"\",\"\",5.1,,,1\r\n");
    EXPECT_FALSE(LoadDocument(session, ".EQ", Doc("W.EQ")));
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{"EQUATIONS: " + Doc("W.EQ") +
                                                      " is not a TV Equations file."});
    EXPECT_EQ(ws.LoadFailed, 1);
}

}  // namespace
}  // namespace tolvane::test
