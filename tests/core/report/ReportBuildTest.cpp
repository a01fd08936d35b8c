/*
 * Drives ReportBuild through ReportFixture's Build, Saved, OutsideTexts and DocsFiles for
 * Worksheet, Variables and Equations reports, with ws, ui, notes and charts as the fixture's
 * fakes. SetUp fills three Worksheet records: a calculated Vout with graphs, a constant Gain in
 * ALERT, and an Incomplete Ripple. The tests read the saved document back and check table rows,
 * cell edges and RTF controls, the paragraphs outside the table, pasted notes, and the charts the
 * chart fake was asked for, in order. Other tests cover cancelling at several yields, folders that
 * cannot be written, PDF output through a FakePdf that keeps the HTML it was handed, and how wide
 * numbers and names are set smaller and narrowed in both outputs.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ReportFixture.h"
#include "files/RtfWriter.h"
#include "report/PdfLayout.h"
#include "report/ReportDocument.h"
#include "workspace/FormatValue.h"

namespace tolvane::test {
namespace {

// Low, Mid and High each rise 0.1 per sample. With n = 3, Low is 4.6, 4.7, 4.8, so each entry's
// first sample starts at 4.6.
GraphEntry Sweep(std::string varName, int varNum, int graphNum, int n) {
    GraphEntry g;
    g.VarName = std::move(varName);
    g.VarNum = varNum;
    g.GraphNum = graphNum;
    g.VarMin = 1;
    g.VarMax = 2;
    g.N = n;
    g.RecName = "Vout";
    g.RecMin = 4.6;
    g.RecMax = 5.4;
    for (int k = 0; k < n; ++k) {
        g.Low.push_back(4.6 + k * 0.1);
        g.High.push_back(5.0 + k * 0.1);
        g.Mid.push_back(4.8 + k * 0.1);
    }
    return g;
}

// maxLimit defaults to NoHighLimitValue, so a record without an upper limit can leave it out.
WorksheetRecord Record(std::string status, std::string name, std::string description,
                       std::string formula, double minLimit, double minimum, double average,
                       double maximum, double maxLimit = NoHighLimitValue) {
    WorksheetRecord w;
    w.Status = std::move(status);
    w.Name = std::move(name);
    w.Description = std::move(description);
    w.Formula = std::move(formula);
    w.MinLimit = minLimit;
    w.Minimum = minimum;
    w.Average = average;
    w.Maximum = maximum;
    w.MaxLimit = maxLimit;
    return w;
}

// Only the kind is set; every other request field keeps its default.
ReportRequest Library(ReportKind kind) {
    ReportRequest r;
    r.Kind = kind;
    return r;
}

class WorksheetReport : public ReportFixture {
  protected:
    // The fixture's own setup runs before the three records are filled in.
    void SetUp() override {
        ReportFixture::SetUp();
        // Work is indexed from 1, and that index is what the report's first column prints.
        WorksheetRecord& vout = ws.Work[1];
        vout = Record("OK", "Vout", "Output voltage", "Vin*R2/(R1+R2)", 4.5, 4.61234567, 5,
                      5.43219876);
        vout.CalcState = Calculated::ByStandardCalc;
        // The lines are split by CR LF. The summary test later finds "  Vout typical = 5" as a
        // paragraph of its own outside the table.
        vout.ResultsText =
            "  Vout minimum = Vin*R2/(R1+R2) = 4.61\r\n  Vout typical = 5\r\n"
            "  Vout maximum = Vin*R2/(R1+R2) = 5.43";
        // The short entry (its text cut after the first sample) is left out.
        std::string shortGraph = GraphEntryText(Sweep("R2", 3, 3, 3));
        vout.GraphText = GraphEntryText(Sweep("R1", 2, 1, 3)) +
                         GraphEntryText(Sweep("Vin", 1, 2, 2)) +
                         shortGraph.substr(0, shortGraph.find("@4.6") + 16);
        WorksheetRecord& gain = ws.Work[2];
        // The leading blanks of "  Gain" do not reach the report, which prints "Gain". The maximum
        // limit of 8 lies below the value of 10, and the 0.25 printed as "25.0 %" goes under the
        // status word.
        gain = Record("ALERT", "  Gain", "Constant gain", "10", ws.NoLowLimit, 10, 10, 10, 8);
        gain.OutsideProb = 0.25;
        gain.CalcState = Calculated::ByStandardCalc;
        gain.GraphText = GraphEntryText(Sweep("Vin", 1, 1, 2));
        WorksheetRecord& ripple = ws.Work[3];
        // Ripple has no CalcState and its Minimum is left at the no-limit marker. It therefore
        // prints an empty Min cell and gets neither sensitivities nor graphs.
        ripple = Record("Incomplete", "Ripple", "", "Vin/100", ws.NoLowLimit, ws.NoHighLimit, 0, 1);
        ripple.GraphText = GraphEntryText(Sweep("Vin", 1, 1, 2));
    }

    // `all` sets the three chart options together; tests that need a mix pass false and then set
    // each one.
    ReportRequest Request(WorkMode mode, bool all = true) const {
        ReportRequest r;
        r.Kind = ReportKind::Work;
        r.Mode = mode;
        r.Probabilities = r.Sensitivities = r.Graphs = all;
        return r;
    }
};

// The first column, headed by an empty cell, holds the record's number.
const std::vector<std::string> WorkHeadings = {
    "", "Status", "Name", "Description", "Formula", "Min Limit", "Min", "Avg", "Max", "Max Limit"};
// These are right edges in twips. Status spans 1400 - 500 = 900 twips, i.e. 45 points; Name spans
// 960 (48 points); Min spans 780 (39 points). These are the widths used in the CellFit cases.
const std::vector<int> WorkEdges = {500, 1400, 2360, 3740, 5740, 6520, 7300, 8080, 8860, 9640};

TEST_F(WorksheetReport, SummaryHasEachRecordsTableResultsAndNoCharts) {
    // In Summary mode there are three records, each with its own heading row, so rows alternate
    // heading and record: 6 in all.
    ReportResult result = Build(Request(WorkMode::Summary));
    ASSERT_EQ(result.Outcome, ReportOutcome::Saved);
    EXPECT_EQ(result.Path, (root / "docs" / "Pump Analysis Worksheet.doc").string());
    EXPECT_EQ(result.Records, 3);
    // Summary mode must never ask the chart source for anything.
    EXPECT_TRUE(charts.asked.empty());

    ReportRead doc = Saved(result);
    EXPECT_TRUE(doc.Pictures.empty());
    ASSERT_EQ(doc.Rows.size(), 6u);
    for (size_t r = 0; r < doc.Rows.size(); ++r) {
        EXPECT_EQ(doc.Rows[r].Edges, WorkEdges) << "row " << r;
        bool heading = r % 2 == 0;
        // A heading row is kept with the next row, so it cannot be left alone at the foot of a
        // page.
        EXPECT_EQ(doc.Rows[r].KeptWithNext, heading) << "row " << r;
        if (heading) {
            EXPECT_EQ(doc.Rows[r].Texts, WorkHeadings);
        }
        for (size_t c = 0; c < doc.Rows[r].Controls.size(); ++c) {
            if (doc.Rows[r].Texts[c].empty()) continue;  // an empty cell has no run
            const std::string& controls = doc.Rows[r].Controls[c];
            // "Incomplete" is wider than the Status column at 10 points.
            bool incomplete = doc.Rows[r].Texts[c] == "Incomplete";
            // `\fs` counts half points: 20 is 10 points, and 17 is the 8.5 points CellFit gives
            // "Incomplete" in 45 points.
            EXPECT_NE(controls.find(incomplete ? "\\fs17" : "\\fs20"), std::string::npos)
                << controls;
            // Bold appears in heading rows only.
            EXPECT_EQ(controls.find("\\b") != std::string::npos, heading) << r << controls;
        }
    }
    EXPECT_EQ(doc.Rows[1].Texts,
              (std::vector<std::string>{"1", "OK", "Vout", "Output voltage", "Vin*R2/(R1+R2)",
                                        "4.5", "4.612", "5.0", "5.432", ""}));
    EXPECT_EQ(doc.Rows[3].Texts,
              (std::vector<std::string>{"2", "ALERT\n25.0 %", "Gain", "Constant gain", "10", "",
                                        "10.0", "10.0", "10.0", "8.0"}));
    // A Minimum still at the no-limit marker prints an empty cell.
    EXPECT_EQ(doc.Rows[5].Texts[6], "");
    EXPECT_EQ(doc.Rows[5].Texts[8], "1.0");

    std::vector<std::string> texts = OutsideTexts(doc);
    ASSERT_FALSE(texts.empty());
    // The first paragraph outside the table is the title, set in Arial bold at 12 points.
    EXPECT_EQ(texts[0], "WORKSHEET   Pump.TV   12/13/2026");
    EXPECT_EQ(doc.Outside.Paragraphs[0].Runs[0].Format.Font, "Arial");
    EXPECT_TRUE(doc.Outside.Paragraphs[0].Runs[0].Format.Bold);
    EXPECT_EQ(doc.Outside.Paragraphs[0].Runs[0].Format.Size, 12);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "  Vout typical = 5"), texts.end());
    // Margins are in twips: 1440 is one inch on the left, right and bottom, and 1080 is three
    // quarters of an inch at the top.
    EXPECT_NE(doc.Controls.find("\\margl1440\\margr1440\\margt1080\\margb1440"), std::string::npos);
    // Building the report leaves the Worksheet's file name as it was.
    EXPECT_EQ(ws.Work.FileName, "Pump.TV");
}

TEST_F(WorksheetReport, NumbersFollowTheDisplayPrecision) {
    struct Row {
        double precision;
        std::string minimum;
    };
    const Row rows[] = {{Precision3, "4.612"}, {Precision5, "4.61235"}, {Precision9, "4.61234567"}};
    for (const Row& row : rows) {
        ws.DisplayPrecision = row.precision;
        ReportRead doc = Saved(Build(Request(WorkMode::Summary)));
        ASSERT_GE(doc.Rows.size(), 2u);
        EXPECT_EQ(doc.Rows[1].Texts[6], row.minimum);
        // Cross-checking with FormatNumber keeps the report's digits the same as the display's for
        // each precision.
        EXPECT_EQ(doc.Rows[1].Texts[6], FormatNumber(4.61234567, row.precision));
    }
}

TEST_F(WorksheetReport, ChartsFollowTheModeTheOptionsAndTheRecord) {
    struct Row {
        const char* name;
        WorkMode mode;
        int record;
        bool probabilities, sensitivities, graphs;
        std::vector<std::string> asked;
    };
    // Charts are asked record by record, and within a record in the order probabilities,
    // sensitivities, graphs.
    const Row rows[] = {
        {"SummaryNeverDraws", WorkMode::Summary, 1, true, true, true, {}},
        {"AllRecords",
         WorkMode::AllRecords,
         1,
         true,
         true,
         true,
         // Gain is constant: no chart; Ripple needs calculating: no sensitivities, and being
         // Incomplete no graphs.
         {"prob 1", "sens 1", "graph 1 R1: Vout vs R1", "graph 1 Vin: Vout vs Vin", "prob 3"}},
        {"ProbabilitiesOnly", WorkMode::AllRecords, 1, true, false, false, {"prob 1", "prob 3"}},
        {"SensitivitiesOnly", WorkMode::AllRecords, 1, false, true, false, {"sens 1"}},
        {"GraphsOfOneRecord",
         WorkMode::Record,
         1,
         false,
         false,
         true,
         {"graph 1 R1: Vout vs R1", "graph 1 Vin: Vout vs Vin"}},
        {"ConstantRecordAlone", WorkMode::Record, 2, true, true, true, {}},
        {"NothingTicked", WorkMode::AllRecords, 1, false, false, false, {}},
    };
    for (const Row& row : rows) {
        // The fake keeps adding to `asked`, so it is cleared before each row.
        charts.asked.clear();
        ReportRequest r = Request(row.mode, false);
        r.Record = row.record;
        r.Probabilities = row.probabilities;
        r.Sensitivities = row.sensitivities;
        r.Graphs = row.graphs;
        ReportResult result = Build(r);
        EXPECT_EQ(charts.asked, row.asked) << row.name;
        ReportRead doc = Saved(result);
        ASSERT_EQ(doc.Pictures.size(), row.asked.size()) << row.name;
        EXPECT_EQ(result.Charts, static_cast<int>(row.asked.size())) << row.name;
        for (size_t k = 0; k < doc.Pictures.size(); ++k)
            EXPECT_EQ(doc.Pictures[k].Bytes, row.asked[k]) << row.name;
    }
}

TEST_F(WorksheetReport, PicturesTakeTheirSizeOnThePage) {
    ReportRead doc = Saved(Build(Request(WorkMode::Record)));
    // With all options on, record 1 gives four charts. Picture 0 is the probability chart and
    // picture 2 the first graph, and each is placed at its own goal size.
    ASSERT_EQ(doc.Pictures.size(), 4u);
    EXPECT_EQ(doc.Pictures[0].GoalWidth, Twips(485));
    EXPECT_EQ(doc.Pictures[0].GoalHeight, Twips(160));
    EXPECT_EQ(doc.Pictures[2].GoalWidth, Twips(420));
    EXPECT_EQ(doc.Pictures[2].GoalHeight, Twips(221));
}

TEST_F(WorksheetReport, ChartsTheSourceCannotDrawAreCountedAndLeftOut) {
    charts.draws = false;
    ReportResult result = Build(Request(WorkMode::AllRecords));
    EXPECT_EQ(result.Outcome, ReportOutcome::Saved);
    EXPECT_EQ(result.Charts, 0);
    // The five charts the AllRecords row asks for are all counted as not drawn, and the document
    // is still saved without pictures.
    EXPECT_EQ(result.ChartsNotDrawn, 5);
    EXPECT_TRUE(Saved(result).Pictures.empty());
}

TEST_F(WorksheetReport, OneRecordIsHeadedByTheWorksheetAndSavedUnderItsName) {
    // The title and file name must come from the Worksheet's name plus the record's name, not from
    // LastFileName.
    ws.LastFileName = "Parts.VAR";  // the last file read is not the Worksheet
    ReportRequest r = Request(WorkMode::Record, false);
    r.Record = 2;
    ReportResult result = Build(r);
    EXPECT_EQ(result.Path, (root / "docs" / "Pump Analysis Worksheet Gain.doc").string());
    ReportRead doc = Saved(result);
    EXPECT_EQ(OutsideTexts(doc)[0], "WORKSHEET   Pump.TV Gain   12/13/2026");
    ASSERT_EQ(doc.Rows.size(), 2u);
    EXPECT_EQ(doc.Rows[1].Texts[0], "2");
}

TEST_F(WorksheetReport, NotesArePastedWithTheirFormatting) {
    RtfFormat bold;
    bold.Font = "Courier New";
    bold.Size = 14;
    bold.Bold = true;
    bold.Color = RtfColor{200, 0, 0};
    RtfParagraph centred;
    centred.Align = RtfAlign::Center;
    centred.Append("Checked against the bench", bold);
    RtfFormat plain;
    plain.Size = 9;
    RtfParagraph second;
    second.Append("second line", plain);
    RtfDocument note{{centred, second}};
    // The note for record 2 is written as RTF before the build, which must paste it with its
    // alignment, font, size, bold and colour intact.
    notes.WriteTemp(NoteKind::Work, 2, WriteRtf(note));

    ReportRead doc = Saved(Build(Request(WorkMode::Summary)));
    const auto& ps = doc.Outside.Paragraphs;
    auto at = std::find(ps.begin(), ps.end(), centred);
    ASSERT_NE(at, ps.end());
    ASSERT_NE(at + 1, ps.end());
    EXPECT_EQ(*(at + 1), second);
    // The note's first paragraph appears once, so the note is not pasted twice.
    EXPECT_EQ(std::count(ps.begin(), ps.end(), centred), 1);
}

TEST_F(WorksheetReport, ProgressCountsTheRecords) {
    ReportResult result = Build(Request(WorkMode::AllRecords));
    EXPECT_EQ(result.Outcome, ReportOutcome::Saved);
    EXPECT_NE(std::find(ui.captions.begin(), ui.captions.end(),
                        "Progress: Creating Document... record 3 of 3"),
              ui.captions.end());
    // Progress ends at 100 and RunBusy drops back to 0 after a completed build.
    EXPECT_EQ(ui.lastProgress, 100);
    EXPECT_TRUE(ui.cancelShown);
    EXPECT_EQ(ws.RunBusy, 0);
}

TEST_F(WorksheetReport, CancelLeavesNoDocument) {
    // Yields are counted through ui.onYield, and the cancel flag is raised at the 1st, 2nd, 4th
    // and 7th yield in turn. The docs folder is recreated each time, so any leftover file would
    // show.
    for (int cancelAt : {1, 2, 4, 7}) {
        std::filesystem::remove_all(root / "docs");
        std::filesystem::create_directories(root / "docs");
        ui.transcript.clear();
        int yields = 0;
        ui.onYield = [&] {
            if (++yields == cancelAt) ws.CancelWord = Cancel::Rec;
        };
        ReportResult result = Build(Request(WorkMode::AllRecords));
        EXPECT_EQ(result.Outcome, ReportOutcome::Cancelled) << cancelAt;
        EXPECT_TRUE(DocsFiles().empty()) << cancelAt;
        EXPECT_EQ(ws.RunBusy, 0);
        // A cancelled build still clears the cancel flag and RunBusy, and ends with a beep.
        EXPECT_EQ(ws.CancelWord, Cancel::None);
        ASSERT_FALSE(ui.transcript.empty());
        EXPECT_EQ(ui.transcript.back().kind, "beep");
    }
}

TEST_F(WorksheetReport, CancelKeepsTheDocumentPrintedBefore) {
    ReportResult first = Build(Request(WorkMode::Summary));
    std::string before = ReadBytesOf(first.Path);
    ws.Work[1].Description = "changed since";
    ui.onYield = [&] { ws.CancelWord = Cancel::Rec; };
    // The second build targets the same file name as the first; cancelling it must leave the
    // earlier file's bytes untouched.
    EXPECT_EQ(Build(Request(WorkMode::Summary)).Outcome, ReportOutcome::Cancelled);
    EXPECT_EQ(ReadBytesOf(first.Path), before);
    EXPECT_EQ(DocsFiles().size(), 1u);
}

TEST_F(WorksheetReport, AFolderThatCannotBeWrittenIsNotCalledSaved) {
    // The folder "gone" is never created, so the save has nowhere to write.
    ws.Work.Folder = (root / "docs" / "gone").string();
    ReportResult result = Build(Request(WorkMode::Summary));
    EXPECT_EQ(result.Outcome, ReportOutcome::NotSaved);
    EXPECT_NE(result.Error, FileErrorKind::None);
}

class LibraryReport : public ReportFixture {};

// Lays nothing out: keeps what it was handed and answers with the given bytes.
class FakePdf : public PdfLayout {
  public:
    // Left as nullopt, Pdf returns nothing, which the LayoutFailed case uses.
    std::optional<std::string> bytes;
    std::string html;
    size_t pictures = 0;
    // Keeps the HTML and the picture count of the document it is handed, for the test to inspect
    // afterwards.
    std::optional<std::string> Pdf(const ReportDocument& doc) override {
        html = doc.Html();
        pictures = doc.Pictures().size();
        return bytes;
    }
};

size_t Count(const std::string& text, std::string_view what) {
    size_t n = 0;
    // The search resumes one character past each match, so overlapping matches are each counted.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST_F(WorksheetReport, APdfIsLaidOutFromTheSameContentAndSavedInsteadOfTheDocument) {
    // The angle brackets and ampersand check that the text is escaped for the HTML.
    ws.Work[1].Description = "Output <after> R1 & R2";
    struct Case {
        const char* name;
        bool layout;  // whether a PDF layout is at hand
        std::optional<std::string> bytes;
        std::string path;  // asked for; empty: the document's own name
        ReportOutcome outcome;
        const char* saved;  // the file saved in the Worksheet's folder, or ""
    };
    const Case cases[] = {
        {"Saved", true, "%PDF-1.4 pages", "", ReportOutcome::Saved, "Pump Analysis Worksheet.pdf"},
        {"SavedWhereAsked", true, "%PDF-1.4 pages", (root / "docs" / "out.pdf").string(),
         ReportOutcome::Saved, "out.pdf"},
        {"LayoutFailed", true, std::nullopt, "", ReportOutcome::NoPdf, ""},
        {"NoLayout", false, "%PDF-1.4 pages", "", ReportOutcome::NoPdf, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(root / "docs");
        std::filesystem::create_directories(root / "docs");
        FakePdf pdf;
        pdf.bytes = c.bytes;
        ReportRequest request = Request(WorkMode::AllRecords);
        request.Pdf = true;
        request.Path = c.path;
        // A null layout pointer means no PDF layout is at hand.
        ReportResult result =
            ReportBuild(ws, ui, notes, charts, request, c.layout ? &pdf : nullptr);
        EXPECT_EQ(result.Outcome, c.outcome);
        std::vector<std::string> files = DocsFiles();
        if (*c.saved) {
            // Only the PDF is saved; no .doc is written beside it.
            ASSERT_EQ(files, std::vector<std::string>{c.saved});
            EXPECT_EQ(ReadBytesOf(result.Path), *c.bytes);
        } else {
            EXPECT_TRUE(files.empty());
        }
        if (!c.layout) continue;
        // Every record's table row, its text made safe for the markup, every picture in place.
        for (const char* text : {"Vout", "Gain", "Ripple", "Vin*R2/(R1+R2)", "Max Limit",
                                 "Output &lt;after&gt; R1 &amp; R2", "Vout typical = 5"})
            EXPECT_NE(pdf.html.find(text), std::string::npos) << text;
        // Six rows: three heading rows and three record rows, the same as in the document.
        EXPECT_EQ(Count(pdf.html, "<tr>"), 6u);
        EXPECT_EQ(pdf.pictures, static_cast<size_t>(result.Charts));
        EXPECT_EQ(Count(pdf.html, "<img src=\"picture:"), pdf.pictures);
        EXPECT_GT(pdf.pictures, 0u);
    }
}

TEST_F(LibraryReport, VariablesTableHasItsHeadingRowAndOneRowPerVariable) {
    // A Scale of 0 prints as LIN and 1 as LOG. Rx's limits at the NoLowLimit marker print as empty
    // Minimum and Maximum cells.
    ws.Var[1] = {"Vin", "Input", 11.5, 12.5, 0, 3, 2.8, 0.5, "Stat"};
    ws.Var[2] = {"R1", "Top resistor", 9900, 10100, 1, 2, 5, 0.25, "Dyn"};
    ws.Var[3] = {"Rx", "Not yet entered", ws.NoLowLimit, ws.NoLowLimit, 0, 2, 2.8, 0.5, "Stat"};
    ReportResult result = Build(Library(ReportKind::Var));
    EXPECT_EQ(result.Path, (root / "docs" / "Parts Analysis Variables.doc").string());
    ReportRead doc = Saved(result);
    EXPECT_EQ(OutsideTexts(doc)[0], "VARIABLES   Parts.VAR   12/12/2026");
    ASSERT_EQ(doc.Rows.size(), 4u);
    const std::vector<int> edges = {500, 1500, 3500, 4600, 5700, 6360, 7260, 8100, 8760, 9420};
    EXPECT_EQ(doc.Rows[0].Texts,
              (std::vector<std::string>{"", "Name", "Description", "Minimum", "Maximum", "Scale",
                                        "Samples", "Peaking", "Skew", "Type"}));
    EXPECT_EQ(doc.Rows[1].Texts, (std::vector<std::string>{"1", "Vin", "Input", "11.5", "12.5",
                                                           "LIN", "3", "2.8", "0.5", "Stat"}));
    EXPECT_EQ(doc.Rows[2].Texts[5], "LOG");
    EXPECT_EQ(doc.Rows[3].Texts[3], "");
    EXPECT_EQ(doc.Rows[3].Texts[4], "");
    for (size_t r = 0; r < doc.Rows.size(); ++r) {
        EXPECT_EQ(doc.Rows[r].Edges, edges);
        std::string c = doc.Rows[r].Controls[1];
        // Heading cells are bold at 8 points (`\fs16`); body cells are 9 points (`\fs18`) and not
        // bold.
        EXPECT_EQ(c.find(r == 0 ? "\\fs16\\b" : "\\fs18") != std::string::npos, true) << c;
        if (r > 0) {
            EXPECT_EQ(c.find("\\b"), std::string::npos);
        }
    }
}

// The Equations report has no heading row, its title is set at 10 points, and equation 1's note is
// pasted outside the table.
TEST_F(LibraryReport, EquationsEachHaveARowAndTheirNote) {
    ws.Eq[1] = {"Divider", "Voltage divider", "Vin*R2/(R1+R2)"};
    ws.Eq[2] = {"Power", "Dissipation", "V^2/R"};
    RtfParagraph p;
    RtfFormat italic;
    italic.Italic = true;
    p.Append("Use with care", italic);
    notes.WriteTemp(NoteKind::Eq, 1, WriteRtf(RtfDocument{{p}}));
    ReportResult result = Build(Library(ReportKind::Eq));
    EXPECT_EQ(result.Path, (root / "docs" / "Formulas Equations.doc").string());
    ReportRead doc = Saved(result);
    std::vector<std::string> texts = OutsideTexts(doc);
    EXPECT_EQ(texts[0], "EQUATIONS   Formulas.EQ   12/11/2026");
    EXPECT_EQ(doc.Outside.Paragraphs[0].Runs[0].Format.Size, 10);
    ASSERT_EQ(doc.Rows.size(), 2u);
    EXPECT_EQ(doc.Rows[0].Texts,
              (std::vector<std::string>{"1", "Divider", "Voltage divider", "Vin*R2/(R1+R2)"}));
    EXPECT_EQ(doc.Rows[1].Edges, (std::vector<int>{500, 1700, 4700, 9500}));
    EXPECT_NE(std::find(doc.Outside.Paragraphs.begin(), doc.Outside.Paragraphs.end(), p),
              doc.Outside.Paragraphs.end());
}

// A cell's RTF controls set its text at `halfPoints`, narrowed to `scale` per cent when below
// 100 (and then first, before any other control) and not narrowed otherwise.
void ExpectSetAt(const std::string& controls, int halfPoints, int scale) {
    EXPECT_NE(controls.find("\\fs" + std::to_string(halfPoints)), std::string::npos) << controls;
    EXPECT_EQ(controls.find("\\charscalex") != std::string::npos, scale < 100) << controls;
    if (scale < 100) {
        // The narrowing must be the first control. The backslash after the number keeps, for
        // example, 94 from matching a longer number that starts with it.
        EXPECT_EQ(controls.find("\\charscalex" + std::to_string(scale) + "\\"), 0u) << controls;
    }
}

// A number wider than its narrow column is set smaller (then narrowed) so that the word
// processor never breaks it; the text itself is the grid's, whole, with nothing added.
TEST_F(WorksheetReport, WideNumbersAreSetSmallerInTheirCellNeverBroken) {
    struct Case {
        double precision;
        double value;
        const char* text;
        int halfPoints;
        int scale;  // per cent of the characters' width
    };
    // Half points are twice the CellFit size: 17 is 8.5 points and 12 is the smallest size, 6
    // points, as in the 39-point cases of CellFit.
    const Case cases[] = {
        {Precision3, 10.62645123456, "10.626", 20, 100},
        {Precision5, 10.62645123456, "10.62645", 17, 100},
        {Precision9, 10.62645123456, "10.626451235", 12, 94},
        {Precision3, -1.123456789e-123, "-1.123E-123", 12, 100},
        {Precision9, -1.123456789e-123, "-1.123456789E-123", 12, 67},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ws.DisplayPrecision = c.precision;
        ws.Work[1].Minimum = c.value;
        ReportRead doc = Saved(Build(Request(WorkMode::Summary)));
        ASSERT_GE(doc.Rows.size(), 2u);
        EXPECT_EQ(doc.Rows[1].Texts[6], c.text);
        const std::string& controls = doc.Rows[1].Controls[6];
        ExpectSetAt(controls, c.halfPoints, c.scale);
        // The narrowing belongs to this cell alone.
        EXPECT_EQ(doc.Rows[1].Controls[7].find("charscalex"), std::string::npos);
        EXPECT_NE(doc.Rows[1].Controls[7].find("\\fs20"), std::string::npos);
    }

    // The Variables' narrow Skew column at nine decimals.
    ws.DisplayPrecision = Precision9;
    ws.Var[1] = {"Vin", "Input", 11.5, 12.5, 0, 3, 2.8, -0.123456789, "Stat"};
    ReportRead var = Saved(Build(Library(ReportKind::Var)));
    ASSERT_GE(var.Rows.size(), 2u);
    EXPECT_EQ(var.Rows[1].Texts[8], "-0.123456789");
    const std::string& skew = var.Rows[1].Controls[8];
    // 79 per cent at 6 points, the same as the CellFit case for "-0.123456789" in 33 points at 9.
    EXPECT_EQ(skew.find("\\charscalex79\\"), 0u) << skew;
    EXPECT_NE(skew.find("\\fs12"), std::string::npos) << skew;
}

// A name is one word: one wider than its column is set smaller (then narrowed) like a number,
// in the Worksheet's, the Variables' and the Equations' tables; descriptions and formulas wrap.
TEST_F(WorksheetReport, LongNamesAreSetSmallerInTheirCellNeverBroken) {
    struct Case {
        ReportKind kind;
        const char* name;
        size_t column;
        int halfPoints;
        int scale;  // per cent of the characters' width
    };
    const Case cases[] = {
        {ReportKind::Work, "Gain_MAX", 2, 17, 100},
        {ReportKind::Work, "OutputStageGainLimit", 2, 12, 75},
        {ReportKind::Var, "AmbientTemperatureXY", 1, 12, 72},
        {ReportKind::Eq, "OhmsLawForResistorXY", 1, 12, 86},
    };
    // Although it has no blank, this stays a cell of text, so it is expected to wrap at full size
    // rather than shrink.
    const std::string description = "Description_without_a_single_blank_in_it";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ws.Work[1].Name = c.name;
        ws.Work[1].Description = description;
        // The same name goes into all three tables, so one loop can check each report kind.
        ws.Var[1] = {c.name, description, 11.5, 12.5, 0, 3, 2.8, 0.5, "Stat"};
        ws.Eq[1] = {c.name, description, "Vin*R2/(R1+R2)"};
        ReportRead doc =
            Saved(Build(c.kind == ReportKind::Work ? Request(WorkMode::Summary) : Library(c.kind)));
        // The Equations document has no heading row.
        size_t first = c.kind == ReportKind::Eq ? 0 : 1;
        ASSERT_GT(doc.Rows.size(), first);
        const TableRowRead& row = doc.Rows[first];
        EXPECT_EQ(row.Texts[c.column], c.name);
        const std::string& controls = row.Controls[c.column];
        ExpectSetAt(controls, c.halfPoints, c.scale);
        // The description beside it keeps its size and wraps as text does.
        const std::string& beside = row.Controls[c.column + 1];
        EXPECT_EQ(row.Texts[c.column + 1], description);
        EXPECT_EQ(beside.find("charscalex"), std::string::npos) << beside;
        // The Variables' text cells are 9 points; the other two tables use 10.
        EXPECT_NE(beside.find(c.kind == ReportKind::Var ? "\\fs18" : "\\fs20"), std::string::npos)
            << beside;
    }
}

// The PDF's rendition of the same cells: the smaller size, and the narrowing named for the
// layout; the number's or name's text is the grid's, nothing added.
TEST_F(WorksheetReport, WideNumbersAndNamesInThePdfAreSetAsInTheDocument) {
    struct Case {
        double precision;
        const char* cell;
    };
    // Widths 52 and 64 are the 39- and 48-point columns times 4/3. Narrowing is written as an
    // anchor named "scale:" plus the percentage around the span.
    const Case cases[] = {
        {Precision5,
         "<td width=\"52\" valign=\"top\"><span style=\"font-family:'Times New "
         "Roman'; font-size:8.5pt; font-weight:normal\">10.62645</span></td>"},
        {Precision9,
         "<td width=\"52\" valign=\"top\"><a name=\"scale:94\"><span "
         "style=\"font-family:'Times New Roman'; font-size:6pt; "
         "font-weight:normal\">10.626451235</span></a></td>"},
        // The record's name, in its 48-point column.
        {Precision3,
         "<td width=\"64\" valign=\"top\"><a name=\"scale:75\"><span "
         "style=\"font-family:'Times New Roman'; font-size:6pt; "
         "font-weight:normal\">OutputStageGainLimit</span></a></td>"},
    };
    ws.Work[1].Name = "OutputStageGainLimit";
    ws.Work[1].Minimum = 10.62645123456;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        ws.DisplayPrecision = c.precision;
        FakePdf pdf;
        pdf.bytes = "%PDF-1.4 pages";
        ReportRequest request = Request(WorkMode::Summary);
        request.Pdf = true;
        ASSERT_EQ(ReportBuild(ws, ui, notes, charts, request, &pdf).Outcome, ReportOutcome::Saved);
        EXPECT_NE(pdf.html.find(c.cell), std::string::npos) << pdf.html;
        // No zero-width space is inserted into the text to allow a break.
        EXPECT_EQ(pdf.html.find("&#8203;"), std::string::npos);
    }
}

}  // namespace
}  // namespace tolvane::test
