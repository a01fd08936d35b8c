/*
 * Tests saving and loading worksheet files through SaveDocument and LoadDocument with a scripted
 * UI, checking exact bytes, round trips and older file formats. A saved worksheet is a header
 * line, then seventeen CRLF-terminated fields per record, then a trailer with the library's file
 * name and a save stamp. Saving the worksheet asks for a library path as well. Loading opens the
 * library named in the trailer, looked for beside the worksheet, and the stamps decide whether
 * records are questioned. Wrong kinds of file, missing files, truncated files and absurd record
 * counts are each refused with one message.
 */
#include <gtest/gtest.h>

#include "FilesFixture.h"
#include "files/DocumentFiles.h"
#include "files/RtfPlainText.h"

namespace tolvane::test {
namespace {

namespace fs = std::filesystem;

class WorksheetFile : public FilesFixture {
  protected:
    // Fills record 1 with a value in every field, including text results, sensitivity and graph
    // data. Record 2 is left blank between two used records, and a stamp and alert threshold are
    // set that must survive a load.
    void FillWorksheet(Workspace& w) {
        WorksheetRecord& a = w.Work[1];
        a.Name = "Gain";
        a.Description = "Stage gain, 5\u00b5F \u2013 film";
        a.Formula = "R2/R1";
        a.Minimum = 9.5;
        a.Average = 10.0000000001;
        a.Maximum = 10.5;
        a.ResultPeaking = 3.25;
        a.MinLimit = 9;
        a.MaxLimit = 11;
        a.Status = "Q/CAUTION";  // as its numbers give it: a load works the word again
        a.OutsideProb = 1.5e-7;
        a.Estimate = -0.25;
        a.CalcState = Calculated::ByQuickCalc;
        a.Typical = 10;
        a.ResultsText = "Minimum 9.5\r\nMaximum 10.5\r\n";
        a.SensitivityText = "R1 -1 R2 1";
        a.GraphText = "1,2,3";
        // Record 2 stays blank between two used records; without a formula it has no word.
        w.Work[2].Status = "";
        w.Work[3].Name = "Vout";
        w.Work[3].Formula = "Gain*Vin";
        w.Work.Stamp = "11/30/2026";
        w.AlertThreshold = 0.02;
    }

    std::string NoteText(NoteKind kind, int n) {
        return RtfToPlainText(session.notes.ReadTemp(kind, n));
    }
};

TEST_F(WorksheetFile, WritesTheHeaderRecordsAndTrailerLineByLine) {
    ws.Work[1].Name = "A";
    ws.Work[1].Formula = "1+1";
    ws.Work.Stamp = "12/1/2026";
    ws.Var.FileName = "Lib.VAR";
    ui.paths.push_back(Doc("Lib.VAR"));
    // The header carries the stamp and ends with the record count, 1. The record's seventeen
    // fields follow, with the unset limits written as -1E+30 and 1E+30, and the trailer names the
    // library the dialog chose.
    ASSERT_TRUE(SaveDocument(session, ".TV", Doc("One.TV")));
    EXPECT_EQ(ReadBytes(Doc("One.TV")),
              "\"TVWORK\",\"12/1/2026\",\"\",\"\",5.1,,,1\r\n"
              "\"A\"\r\n\"\"\r\n\"1+1\"\r\n0\r\n0\r\n0\r\n2.8\r\n-1E+30\r\n1E+30\r\n"
              "\"Incomplete\"\r\n0\r\n0\r\n1\r\n0\r\n\"\"\r\n\"\"\r\n\"\"\r\n"
              "\"Lib.VAR\",.001,\"" +
                  FixedSaveStamp + "\"\r\n");
    // A successful save marks the worksheet saved.
    EXPECT_EQ(ws.Work.Saved, 1);
}

TEST_F(WorksheetFile, SaveLoadSaveGivesTheSameBytes) {
    FillWorksheet(ws);
    ws.Var[1].Name = "R1";
    ws.Var[1].Minimum = 990;
    ws.Var[1].Maximum = 1010;
    ui.paths.push_back(Doc("Amp.VAR"));
    ASSERT_TRUE(SaveDocument(session, ".TV", Doc("Amp.TV")));
    std::string first = ReadBytes(Doc("Amp.TV"));

    // A fresh workspace and session share the program folder and the fixed clock functions, so the
    // second save writes the same stamps as the first.
    Workspace ws2;
    ws2.ProgramFolder = ws.ProgramFolder;
    ScriptedUi ui2;
    FileSession s2(ws2, ui2, events);
    s2.today = session.today;
    s2.saveStampNow = session.saveStampNow;
    ASSERT_TRUE(LoadDocument(s2, ".TV", Doc("Amp.TV")));
    EXPECT_TRUE(ui2.Messages().empty()) << "the library carries the stamp the Worksheet recorded";

    const WorksheetRecord& a = ws2.Work[1];
    EXPECT_EQ(a.Name, "Gain");
    EXPECT_EQ(a.Description, ws.Work[1].Description);
    EXPECT_EQ(a.ResultsText, "Minimum 9.5\r\nMaximum 10.5\r\n");
    EXPECT_EQ(a.Average, 10.0000000001);
    EXPECT_EQ(a.OutsideProb, 1.5e-7);
    EXPECT_EQ(a.CalcState, Calculated::ByQuickCalc);
    EXPECT_EQ(a.Status, "Q/CAUTION");
    // Record 2 was given only an empty status, so it loads as blank.
    EXPECT_TRUE(ws2.Work[2].IsBlank());
    EXPECT_EQ(ws2.Work[3].Formula, "Gain*Vin");
    EXPECT_EQ(ws2.Work[3].MinLimit, NoLowLimitValue);
    EXPECT_EQ(ws2.Work[3].MaxLimit, NoHighLimitValue);
    EXPECT_EQ(ws2.Work.Stamp, "11/30/2026");
    EXPECT_EQ(ws2.AlertThreshold, 0.02);
    EXPECT_EQ(ws2.Work.FileName, "Amp.TV");
    EXPECT_EQ(ws2.Work.Folder, docs.string());
    EXPECT_EQ(ws2.Var.FileName, "Amp.VAR");
    EXPECT_EQ(ws2.Var[1].Maximum, 1010);
    // The loaded worksheet keeps the save stamp recorded when its library was saved.
    EXPECT_EQ(ws2.WorkVarStamp, FixedSaveStamp);

    // Read before resaving, to show that the library is rewritten byte for byte too.
    std::string library = ReadBytes(Doc("Amp.VAR"));
    ui2.paths.push_back(Doc("Amp.VAR"));
    ASSERT_TRUE(SaveDocument(s2, ".TV", Doc("Amp.TV")));
    EXPECT_EQ(ReadBytes(Doc("Amp.TV")), first);
    EXPECT_EQ(ReadBytes(Doc("Amp.VAR")), library);
}

TEST_F(WorksheetFile, SizesTheTableByTheStoredCount) {
    const struct {
        int records;
        int rows;
    } cases[] = {{3, 20}, {20, 20}, {35, 35}};
    for (const auto& c : cases) {
        Workspace w;
        w.ProgramFolder = ws.ProgramFolder;
        w.VarOpen = 1;
        FileSession s(w, ui, events);
        s.today = session.today;
        s.saveStampNow = session.saveStampNow;
        for (int n = 1; n <= c.records; ++n) {
            // The table is grown before each fill so that it can hold 35 records.
            w.Work.GrowIfLastRowUsed();
            w.Work[n].Name = "R" + std::to_string(n);
        }
        std::string path = Doc("Size" + std::to_string(c.records) + ".TV");
        ASSERT_TRUE(SaveDocument(s, ".TV", path));
        // A stale name in the fixture's worksheet must be cleared by the load. For the 3-record
        // case the blank-row loop below catches it at row 5.
        ws.Work[5].Name = "stale";
        ASSERT_TRUE(LoadDocument(session, ".TV", path));
        EXPECT_EQ(ws.Work.Rows(), c.rows);
        EXPECT_EQ(ws.Work.MaxCalc(), c.records);
        EXPECT_EQ(ws.Work[c.records].Name, "R" + std::to_string(c.records));
        // The loop runs one row past Rows so that the row beyond the table is checked as blank
        // too.
        for (int n = c.records + 1; n <= ws.Work.Rows() + 1; ++n)
            EXPECT_TRUE(ws.Work[n].IsBlank()) << n;
    }
}

TEST_F(WorksheetFile, AnEmptyWorksheetSavesOneRecord) {
    ASSERT_TRUE(SaveDocument(session, ".TV", Doc("Empty.TV")));
    std::string bytes = ReadBytes(Doc("Empty.TV"));
    EXPECT_TRUE(bytes.starts_with("\"TVWORK\",\"\",\"\",\"\",5.1,,,1\r\n"));
    size_t lines = 0;
    for (size_t i = 0; i + 1 < bytes.size(); ++i) lines += bytes[i] == '\r' && bytes[i + 1] == '\n';
    // One header line, seventeen field lines for the single blank record, and one trailer line.
    EXPECT_EQ(lines, 1u + 17u + 1u);
}

TEST_F(WorksheetFile, ReadsAVersion4FileWithNotesBeforeVersion44) {
    fs::copy(DataFile("Old40.TV"), docs / "Old40.TV");
    fs::copy(DataFile("LIB4.VAR"), docs / "LIB4.VAR");
    ChoiceFlags stat, dyn;
    stat.Choice1 = true;
    dyn.Choice2 = true;
    // The scripted choices are used in order; the loaded variables are expected to end up Stat and
    // Dyn.
    ui.choices = {stat, dyn, stat};
    ui.answers = {Answer::No};  // the records keep their results
    // Set beforehand to show that loading the old file leaves the threshold alone.
    ws.AlertThreshold = 0.05;
    ASSERT_TRUE(LoadDocument(session, ".TV", Doc("Old40.TV")));
    EXPECT_EQ(ui.Messages(),
              std::vector<std::string>{"VARIABLES: " + std::string(LibraryMismatchQuestion)})
        << "a library without the variables' types counts as changed";

    const WorksheetRecord& g = ws.Work[1];
    EXPECT_EQ(g.Name, "Gain");
    EXPECT_EQ(g.Formula, "R2/R1");
    EXPECT_EQ(g.Minimum, 9.5);
    EXPECT_EQ(g.Maximum, 10.5);
    EXPECT_EQ(g.ResultPeaking, 3.1);
    EXPECT_EQ(g.MinLimit, 9);
    EXPECT_EQ(g.MaxLimit, 11);
    EXPECT_EQ(g.Status, "OK");
    EXPECT_EQ(g.Estimate, 10);
    EXPECT_EQ(g.Typical, 10);
    EXPECT_EQ(g.CalcState, Calculated::ByStandardCalc);
    const WorksheetRecord& v = ws.Work[2];
    EXPECT_EQ(v.Formula, "Gain*Vin");
    EXPECT_EQ(v.OutsideProb, 0.5);
    EXPECT_EQ(v.Status, "Q/ALERT") << "the stored Q/OK is worked again from the probability";
    EXPECT_EQ(v.CalcState, Calculated::ByQuickCalc)
        << "a status beginning with Q marks a Quick-Calc result";
    EXPECT_EQ(ws.AlertThreshold, 0.05);
    EXPECT_EQ(ws.Work.Stamp, "3/4/1996");

    EXPECT_EQ(NoteText(NoteKind::Work, 1), "Amplifier study\r\nby R. Smith\r\nFirst note");
    EXPECT_EQ(NoteText(NoteKind::Work, 2), "line1\r\nline2");
    // The stored RTF of note 1 contains a word its plain text does not show, so the rich text from
    // the old file is kept rather than reduced to plain words.
    EXPECT_NE(session.notes.ReadTemp(NoteKind::Work, 1).find("Terminal"), std::string::npos);

    // The library is the file named in the old trailer, looked for beside the Worksheet.
    EXPECT_EQ(ws.Var.FileName, "LIB4.VAR");
    EXPECT_EQ(ws.Var[1].Name, "R1");
    EXPECT_EQ(ws.Var[2].Scale, 1);
    EXPECT_EQ(ws.Var[1].Type, "Stat");
    EXPECT_EQ(ws.Var[2].Type, "Dyn");
    // One record is counted here, against 0 in the later test where the library matches the
    // worksheet's stamp.
    EXPECT_EQ(MarkWorkQuestions(), 1);
}

TEST_F(WorksheetFile, ReadsAVersion44FileWithAGeneralNote) {
    fs::copy(DataFile("Old44.TV"), docs / "Old44.TV");
    fs::copy(DataFile("LIB4.VAR"), docs / "lib4.var");  // capitals differ from the trailer's
    ui.answers = {Answer::No};                          // the records keep their results
    ASSERT_TRUE(LoadDocument(session, ".TV", Doc("Old44.TV")));
    EXPECT_EQ(ws.Work[1].CalcState, Calculated::No);
    EXPECT_EQ(ws.Work[2].CalcState, Calculated::ByQuickCalc);
    EXPECT_EQ(ws.Work[2].MinLimit, NoLowLimitValue);
    EXPECT_EQ(NoteText(NoteKind::Work, 1), "General\r\nnote A");
    EXPECT_EQ(NoteText(NoteKind::Work, 2), "note B");
    EXPECT_EQ(ws.Var[1].Name, "R1");
    // This older file records no library stamp, so WorkVarStamp stays empty.
    EXPECT_TRUE(ws.WorkVarStamp.empty());
}

TEST_F(WorksheetFile, ATrailerNamingNewVarStartsAnEmptyLibrary) {
    ws.Work[1].Name = "A";
    ASSERT_TRUE(SaveDocument(session, ".TV", Doc("NoLib.TV")));  // library dialog cancelled
    ws.Var[1].Name = "leftover";
    ws.Var.FileName = "Other.VAR";
    ASSERT_TRUE(LoadDocument(session, ".TV", Doc("NoLib.TV")));
    // With no library saved, the trailer names NewVar.VAR. Loading then starts an empty library
    // stamped with today, clearing the leftover record and file name without a message.
    EXPECT_EQ(ws.Var.FileName, "NewVar.VAR");
    EXPECT_TRUE(ws.Var[1].IsBlank());
    EXPECT_EQ(ws.Var.Stamp, FixedToday);
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(WorksheetFile, ALibrarySavedAfterTheWorksheetMarksItsRecords) {
    ws.Work[1].Name = "A";
    ws.Var[1].Name = "X";
    ui.paths.push_back(Doc("L.VAR"));
    ASSERT_TRUE(SaveDocument(session, ".TV", Doc("W.TV")));
    ASSERT_TRUE(LoadDocument(session, ".TV", Doc("W.TV")));
    EXPECT_EQ(MarkWorkQuestions(), 0);

    // A later save stamp makes the library newer than the stamp the worksheet recorded, so the
    // next worksheet load marks one record.
    session.saveStampNow = [] { return std::string("Monday, December 14, 2026 9:00:00 AM"); };
    ASSERT_TRUE(SaveDocument(session, ".VAR", Doc("L.VAR")));
    ASSERT_TRUE(LoadDocument(session, ".TV", Doc("W.TV")));
    EXPECT_EQ(MarkWorkQuestions(), 1);
}

TEST_F(WorksheetFile, RefusesAFileOfAnotherKind) {
    // A library header written into a .TV file; the first field names the kind of file.
    WriteBytes(docs / "Lib.TV", "\"TVVAR\",1,\"x\",5.1\r\n");
    ws.Work[1].Name = "kept?";
    EXPECT_FALSE(LoadDocument(session, ".TV", Doc("Lib.TV")));
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{"WORKSHEET: " + Doc("Lib.TV") +
                                                      " is not a TV Worksheet file."});
    EXPECT_EQ(ws.LoadFailed, 1);
    // A refused load still leaves the worksheet cleared.
    EXPECT_TRUE(ws.Work[1].IsBlank());
}

TEST_F(WorksheetFile, AMissingFileIsReportedByName) {
    EXPECT_FALSE(LoadDocument(session, ".TV", Doc("Gone.TV")));
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{"FILE ERROR: File Gone.TV not found"});
}

TEST_F(WorksheetFile, AFileThatEndsEarlyIsReportedAsReadPastTheEnd) {
    // The header promises 2 records, but only two fields of the first record follow.
    WriteBytes(docs / "Cut.TV", "\"TVWORK\",\"1/1/2026\",\"\",\"\",5.1,,,2\r\n\"A\"\r\n\"\"\r\n");
    EXPECT_FALSE(LoadDocument(session, ".TV", Doc("Cut.TV")));
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_TRUE(ui.Messages()[0].starts_with("DISK ERROR: This file has a nonstandard"));
    EXPECT_EQ(ws.LoadFailed, 1);
}

TEST_F(WorksheetFile, AnAbsurdRecordCountIsRefusedWithoutSizingTheTable) {
    // One count too large for an int, one too large for a table, and one in exponent form. Each is
    // refused before the table grows past MinimumRows.
    const char* counts[] = {"2000000000", "99999", "1E+300"};
    for (const char* count : counts) {
        ui.transcript.clear();
        WriteBytes(docs / "Huge.TV",
                   std::string("\"TVWORK\",\"\",\"\",\"\",5.1,,,") + count + "\r\n\"A\"\r\n");
        EXPECT_FALSE(LoadDocument(session, ".TV", Doc("Huge.TV"))) << count;
        EXPECT_EQ(ui.Messages().size(), 1u) << count;
        EXPECT_EQ(ws.Work.Rows(), MinimumRows) << count;
    }
}

}  // namespace
}  // namespace tolvane::test
