/*
 * AskWorksheetReport and AskLibraryReport are driven through a ScriptedUi, and the tests check the
 * ReportRequest each returns along with every message and question shown. A Worksheet report shows
 * an OK/Cancel message, then asks whether to prepare a summary, this record or all records. For a
 * record or all records it then asks about charts, and the PDF box of the last question answered
 * decides Pdf. PrintedReport runs PrintReport with an injected opener to check that the document
 * is opened, that the user is told where it is, that left-out charts are reported and that a
 * failed save shows the usual file-error message.
 */
#include <gtest/gtest.h>

#include "ReportFixture.h"
#include "port/FileErrors.h"
#include "report/ReportPrint.h"

namespace tolvane::test {
namespace {

// The message names the document without ".doc" and without a record name, so it is the same for
// every row, Record mode included.
const std::string WorkMessage =
    "TV REPORT: A Word document will be prepared with file name Pump Analysis Worksheet and "
    "saved to the current Worksheet directory.";

// This answers the charts question with Create and the three chart boxes as given.
ChoiceFlags Ticked(bool probabilities, bool sensitivities, bool graphs) {
    ChoiceFlags c;
    c.ChoiceCreate = true;
    c.PrintProbabilities = probabilities;
    c.PrintSensitivities = sensitivities;
    c.PrintGraphs = graphs;
    return c;
}

// This closes a question; at either question it makes the ask return nullopt.
ChoiceFlags Closed() {
    ChoiceFlags c;
    c.ChoiceCancel = true;
    return c;
}

// This picks the third option, a report for all records.
ChoiceFlags Third() {
    ChoiceFlags c;
    c.Choice3 = true;
    return c;
}

// It takes a copy and ticks "Save as PDF" on it, so the same answer can be reused with and without
// PDF.
ChoiceFlags AsPdf(ChoiceFlags c) {
    c.SaveAsPdf = true;
    return c;
}

TEST(ReportPrint, WorksheetQuestionsChooseTheReport) {
    struct Row {
        const char* name;
        Answer message;
        std::vector<ChoiceFlags> choices;
        std::optional<ReportRequest> expected;
        std::vector<bool> pdfBoxes;  // each question's "Save as PDF" box as it was shown
    };
    // Record is always 4 here, matching the record passed to AskWorksheetReport below.
    auto request = [](WorkMode mode, bool p, bool s, bool g, bool pdf = false) {
        ReportRequest r;
        r.Mode = mode;
        r.Record = 4;
        r.Probabilities = p;
        r.Sensitivities = s;
        r.Graphs = g;
        r.Pdf = pdf;
        return r;
    };
    // For example, "PdfClearedWithTheCharts" ticks PDF at the first question, so the charts
    // question shows its box ticked, which gives pdfBoxes {false, true}. Answered without PDF, it
    // still yields Pdf false. A summary ends after one question.
    const Row rows[] = {
        {"MessageCancelled", Answer::Cancel, {}, std::nullopt, {}},
        {"ChoiceClosed", Answer::OK, {Closed()}, std::nullopt, {false}},
        {"Summary",
         Answer::OK,
         {Chose(1)},
         request(WorkMode::Summary, false, false, false),
         {false}},
        {"SummaryAsPdf",
         Answer::OK,
         {AsPdf(Chose(1))},
         request(WorkMode::Summary, false, false, false, true),
         {false}},
        {"RecordOptionsClosed", Answer::OK, {Chose(2), Closed()}, std::nullopt, {false, false}},
        {"RecordWithCharts",
         Answer::OK,
         {Chose(2), Ticked(true, false, true)},
         request(WorkMode::Record, true, false, true),
         {false, false}},
        {"AllRecords",
         Answer::OK,
         {Third(), Ticked(false, true, false)},
         request(WorkMode::AllRecords, false, true, false),
         {false, false}},
        // The box ticked with the report comes ticked in the charts' question, which decides.
        {"AllRecordsAsPdf",
         Answer::OK,
         {AsPdf(Third()), AsPdf(Ticked(false, true, false))},
         request(WorkMode::AllRecords, false, true, false, true),
         {false, true}},
        {"PdfClearedWithTheCharts",
         Answer::OK,
         {AsPdf(Chose(2)), Ticked(true, false, false)},
         request(WorkMode::Record, true, false, false),
         {false, true}},
        {"PdfTickedWithTheCharts",
         Answer::OK,
         {Chose(2), AsPdf(Ticked(true, false, false))},
         request(WorkMode::Record, true, false, false, true),
         {false, false}},
    };
    for (const Row& row : rows) {
        Workspace ws;
        ws.Work.FileName = "Pump.TV";
        ScriptedUi ui;
        // One answer covers the opening message, and the choices are used in order, one per
        // question.
        ui.answers = {row.message};
        ui.choices.assign(row.choices.begin(), row.choices.end());
        std::optional<ReportRequest> asked = AskWorksheetReport(ws, ui, 4);
        ASSERT_EQ(asked.has_value(), row.expected.has_value()) << row.name;
        if (asked) {
            EXPECT_EQ(asked->Kind, ReportKind::Work) << row.name;
            EXPECT_EQ(asked->Mode, row.expected->Mode) << row.name;
            EXPECT_EQ(asked->Record, 4) << row.name;
            EXPECT_EQ(asked->Probabilities, row.expected->Probabilities) << row.name;
            EXPECT_EQ(asked->Sensitivities, row.expected->Sensitivities) << row.name;
            EXPECT_EQ(asked->Graphs, row.expected->Graphs) << row.name;
            EXPECT_EQ(asked->Pdf, row.expected->Pdf) << row.name;
        }
        // The messages and questions are the same whatever the document's kind.
        ASSERT_EQ(ui.Messages(), std::vector<std::string>{WorkMessage}) << row.name;
        EXPECT_EQ(ui.transcript[0].buttons, Buttons::OKCancel);
        // The transcript holds the opening message plus one entry per question, and pdfBoxes has
        // one entry per question.
        size_t questions = row.pdfBoxes.size();
        ASSERT_EQ(ui.transcript.size(), 1 + questions) << row.name;
        EXPECT_EQ(ui.pdfBoxes, row.pdfBoxes) << row.name;
        if (questions >= 1) {
            // The three options arrive as one text joined by '|'.
            EXPECT_EQ(ui.transcript[1].title, "WCA REPORT");
            EXPECT_EQ(ui.transcript[1].text,
                      "Prepare a Summary Report|Prepare a Report for this Record|Prepare a "
                      "Report for All Records");
        }
        // Only a report for one record or for all records reaches the charts question.
        if (questions == 2) {
            EXPECT_EQ(ui.transcript[2].text,
                      "Print Probabilities|Print Sensitivities|Print Graphs");
        }
    }
}

// A library report shows only the opening message. "Word" becomes "PDF" when printing as PDF. OK
// returns a request carrying the kind and the PDF flag, and Cancel returns nullopt.
TEST(ReportPrint, LibraryMessagesNameTheirDocuments) {
    struct Row {
        ReportKind kind;
        bool pdf;  // File > Print as PDF
        Answer answer;
        const char* message;
    };
    const Row rows[] = {
        {ReportKind::Var, false, Answer::OK,
         "TV REPORT: A Word document will be prepared with file name Parts Analysis Variables and "
         "saved to the current Worksheet directory."},
        {ReportKind::Eq, false, Answer::Cancel,
         "TV REPORT: A Word document will be prepared with file name Formulas Equations and saved "
         "to the current Worksheet directory."},
        {ReportKind::Var, true, Answer::OK,
         "TV REPORT: A PDF document will be prepared with file name Parts Analysis Variables and "
         "saved to the current Worksheet directory."},
        {ReportKind::Eq, true, Answer::OK,
         "TV REPORT: A PDF document will be prepared with file name Formulas Equations and saved "
         "to the current Worksheet directory."},
        {ReportKind::Eq, true, Answer::Cancel,
         "TV REPORT: A PDF document will be prepared with file name Formulas Equations and saved "
         "to the current Worksheet directory."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        Workspace ws;
        ws.Var.FileName = "Parts.VAR";
        // The equations file name has no extension, so the whole name "Formulas" appears in the
        // message.
        ws.Eq.FileName = "Formulas";
        ScriptedUi ui;
        ui.answers = {row.answer};
        std::optional<ReportRequest> asked = AskLibraryReport(ws, ui, row.kind, row.pdf);
        EXPECT_EQ(ui.Messages(), std::vector<std::string>{row.message});
        ASSERT_EQ(asked.has_value(), row.answer == Answer::OK);
        if (asked) {
            EXPECT_EQ(asked->Kind, row.kind);
            EXPECT_EQ(asked->Pdf, row.pdf);
        }
    }
}

// Record 1 gets a name and a formula, so an all-records report with probabilities asks for exactly
// one chart.
class PrintedReport : public ReportFixture {
  protected:
    void SetUp() override {
        ReportFixture::SetUp();
        ws.Work[1].Name = "Vout";
        ws.Work[1].Formula = "Vin/2";
        ws.Work[1].Minimum = 1;
        ws.Work[1].Maximum = 2;
    }
    ReportResult Print(bool opens) {
        ReportRequest r;
        r.Mode = WorkMode::AllRecords;
        r.Probabilities = true;
        // The opener records each path it is given and returns the row's opens value, which stands
        // for whether the desktop opened the document.
        return PrintReport(ws, ui, notes, charts, r, [&, opens](const std::string& path) {
            opened.push_back(path);
            return opens;
        });
    }
    std::vector<std::string> opened;
};

TEST_F(PrintedReport, TheFinishedDocumentIsOpened) {
    ReportResult result = Print(true);
    EXPECT_EQ(opened, std::vector<std::string>{result.Path});
    // An opened document needs no message.
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(PrintedReport, WhenNothingOpensItTheUserIsToldWhereItIs) {
    ReportResult result = Print(false);
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{"TV REPORT: The document was saved as " +
                                                      result.Path + "."});
}

// With only record 1 charted, exactly one chart is left out, which gives the message "1 charts".
TEST_F(PrintedReport, ChartsLeftOutAreSaid) {
    charts.draws = false;
    Print(true);
    EXPECT_EQ(ui.Messages(),
              std::vector<std::string>{
                  "TV REPORT: 1 charts could not be drawn and were left out of the document."});
}

TEST_F(PrintedReport, ADocumentThatCannotBeSavedIsAFileErrorAndNothingOpens) {
    // A folder that does not exist makes the save fail.
    ws.Work.Folder = (root / "missing").string();
    ReportResult result = Print(true);
    EXPECT_EQ(result.Outcome, ReportOutcome::NotSaved);
    EXPECT_TRUE(opened.empty());
    // The file-error message of the failure, as every failed write shows it.
    ScriptedUi told;
    // A second ScriptedUi receives ReportFileError's message for the same error, so the test can
    // compare it with what PrintReport showed.
    ReportFileError(ws, told, result.Error);
    ASSERT_EQ(told.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages(), told.Messages());
}

}  // namespace
}  // namespace tolvane::test
