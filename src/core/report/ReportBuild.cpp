/*
 * Builds one report document and saves it. ReportBuild fills a Build with the workspace, the UI,
 * the notes, the chart source, the request, the document under construction and the running
 * result. It passes the Build to the builder that BuildKind picks from the request's Kind. Each
 * builder adds headings and table rows record by record, calling Step before each piece of work so
 * the progress window moves and a cancel is seen; a false from Step unwinds straight back to
 * ReportBuild. Only when a builder returns true is the RTF or PDF produced and written.
 */
#include "report/ReportBuild.h"

#include <cmath>
#include <optional>
#include <vector>

#include "files/DiskFiles.h"
#include "files/NotesStore.h"
#include "files/RtfReader.h"
#include "port/Ui.h"
#include "report/ChartSource.h"
#include "report/PdfLayout.h"
#include "report/ReportDocument.h"
#include "stats/GraphText.h"
#include "windows/GridKind.h"
#include "workspace/FormatValue.h"
#include "workspace/NumberText.h"
#include "workspace/RecordNames.h"
#include "workspace/Workspace.h"

namespace tolvane {
namespace {

// Lives for one ReportBuild call only: the references point at that call's arguments, while doc
// and result are owned here and filled in by the builders.
struct Build {
    Workspace& ws;
    Ui& ui;
    const NotesStore& notes;
    ChartSource& charts;
    const ReportRequest& request;
    ReportDocument doc;
    ReportResult result;
};

// Shows how far the build is and lets the user act; false once the user cancelled.
bool Step(Build& b, double percent, int n, int count) {
    b.ui.ProgressCaption("Creating Document... record " + std::to_string(n) + " of " +
                         std::to_string(count));
    // The percentage is rounded for the bar, so 37.5 shows as 38.
    b.ui.ProgressValue(static_cast<int>(std::lround(percent)));
    b.ui.YieldNow();
    // The cancel word is read after YieldNow has let the UI run; only Rec and All stop the build,
    // and any other value lets it go on.
    if (b.ws.CancelWord != Cancel::Rec && b.ws.CancelWord != Cancel::All) return true;
    b.ui.Beep();
    return false;
}

// The calculation's progress window serves: its bar shown, the iteration's controls hidden, and
// Cancel offered for the Worksheet, whose charts take time.
void OpenProgress(Build& b, bool cancel) {
    b.ui.ShowProgress();
    b.ui.ShowStopIteration(false);
    b.ui.ShowIteration(false, "");
    b.ui.ShowProgressBar(true);
    b.ui.ShowCancelButton(cancel);
}

std::string Caption(std::string_view title, const DocumentState& doc) {
    // The title, three blanks, the file name, three blanks and the stamp.
    return std::string(title) + "   " + doc.FileName + "   " + doc.Stamp;
}

std::string Shown(const Workspace& ws, double x) {
    return FormatNumber(x, ws.DisplayPrecision);
}

std::string ShownUnless(const Workspace& ws, double x, double marker) {
    // A field still holding the marker prints as an empty cell.
    return x == marker ? std::string() : Shown(ws, x);
}

// A calculated value: nothing while it still holds a no-limit marker.
std::string Result(const Workspace& ws, double x) {
    return x == ws.NoLowLimit || x == ws.NoHighLimit ? std::string() : Shown(ws, x);
}

void PasteNote(Build& b, NoteKind kind, int n) {
    std::string rtf = b.notes.ReadTemp(kind, n);
    // A note without text adds nothing, not even the blank line that follows a pasted note.
    if (!NotesStore::HasText(rtf)) return;
    b.doc.Note(ReadRtf(rtf));
    b.doc.LineBreak();
}

void AddPicture(Build& b, const std::optional<ReportPicture>& picture, int lineBreaks) {
    // A chart the source did not give is counted in ChartsNotDrawn and adds no line breaks.
    if (!picture) {
        ++b.result.ChartsNotDrawn;
        return;
    }
    b.doc.Picture(*picture);
    for (int k = 0; k < lineBreaks; ++k) b.doc.LineBreak();
}

bool BuildEquations(Build& b) {
    Workspace& ws = b.ws;
    int count = ws.EqMaxCalc();
    b.doc.Heading(Caption(GridKind::Equations().Title, ws.Eq), 10);
    OpenProgress(b, false);
    for (int i = 1; i <= count; ++i) {
        // Progress counts whole equations: with 4 equations, the second one shows at 50 per cent.
        if (!Step(b, i * 100.0 / count, i, count)) return false;
        const EquationRecord& e = ws.Eq[i];
        b.doc.TableRow(
            {{25, std::to_string(i)}, {60, e.Name, true}, {150, e.Description}, {240, e.Formula}},
            10, false);
        PasteNote(b, NoteKind::Eq, i);
        ++b.result.Records;
    }
    return true;
}

std::string ScaleWord(int scale) {
    return scale == 0 ? "LIN" : "LOG";
}

bool BuildVariables(Build& b) {
    Workspace& ws = b.ws;
    int count = ws.VarMaxCalc();
    b.doc.Heading(Caption(GridKind::Variables().Title, ws.Var), 12);
    OpenProgress(b, false);
    static constexpr double Widths[] = {25, 50, 100, 55, 55, 33, 45, 42, 33, 33};
    static constexpr std::string_view Headings[] = {"",        "Name",  "Description", "Minimum",
                                                    "Maximum", "Scale", "Samples",     "Peaking",
                                                    "Skew",    "Type"};
    // The name and the type are one word each.
    static constexpr bool Whole[] = {false, true,  false, false, false,
                                     false, false, false, false, true};
    std::vector<ReportCell> row;
    // The heading row fixes each column's width and Whole flag. The data rows reuse this vector
    // and change only Text, so every row has the same columns.
    for (size_t c = 0; c < std::size(Widths); ++c)
        row.push_back({Widths[c], std::string(Headings[c]), Whole[c]});
    // The heading row is kept with the first data row, so it is never left alone at the foot of a
    // page.
    b.doc.TableRow(row, 8, true, true);
    for (int i = 1; i <= count; ++i) {
        if (!Step(b, i * 100.0 / count, i, count)) return false;
        const VariableRecord& v = ws.Var[i];
        const std::string texts[] = {std::to_string(i),
                                     v.Name,
                                     v.Description,
                                     ShownUnless(ws, v.Minimum, ws.NoLowLimit),
                                     ShownUnless(ws, v.Maximum, ws.NoLowLimit),
                                     ScaleWord(v.Scale),
                                     NumberText(v.Samples),
                                     Shown(ws, v.Peaking),
                                     Shown(ws, v.Skew),
                                     v.Type};
        for (size_t c = 0; c < row.size(); ++c) row[c].Text = texts[c];
        b.doc.TableRow(row, 9, false);
        ++b.result.Records;
    }
    return true;
}

void WorkTable(Build& b, int i) {
    const Workspace& ws = b.ws;
    const WorksheetRecord& w = ws.Work[i];
    std::string status = w.Status;
    // An OutsideProb of 0.034 adds a second line to the status cell: 3.4 at the display precision,
    // then " %". A value of zero or less adds nothing.
    if (w.OutsideProb > 0) status += "\n" + Shown(ws, 100 * w.OutsideProb) + " %";
    static constexpr double Widths[] = {25, 45, 48, 69, 100, 39, 39, 39, 39, 39};
    static constexpr std::string_view Headings[] = {"",        "Status",    "Name", "Description",
                                                    "Formula", "Min Limit", "Min",  "Avg",
                                                    "Max",     "Max Limit"};
    // The status and the name are one word each ("Q/CAUTION" included).
    static constexpr bool Whole[] = {false, true,  true,  false, false,
                                     false, false, false, false, false};
    const std::string values[] = {std::to_string(i),
                                  status,
                                  std::string(TrimmedName(w.Name)),
                                  w.Description,
                                  w.Formula,
                                  ShownUnless(ws, w.MinLimit, ws.NoLowLimit),
                                  Result(ws, w.Minimum),
                                  Result(ws, w.Average),
                                  Result(ws, w.Maximum),
                                  ShownUnless(ws, w.MaxLimit, ws.NoHighLimit)};
    std::vector<ReportCell> headings, row;
    for (size_t c = 0; c < std::size(Widths); ++c) {
        headings.push_back({Widths[c], std::string(Headings[c]), Whole[c]});
        row.push_back({Widths[c], values[c], Whole[c]});
    }
    // Each record gets its own heading row directly above its value row.
    b.doc.TableRow(headings, 10, true, true);
    b.doc.TableRow(row, 10, false);
}

bool EndsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// The graphs the Graph window would show whole: none for an unnamed or Incomplete record, and
// none whose data is short.
void WorkGraphs(Build& b, int i) {
    const WorksheetRecord& w = b.ws.Work[i];
    std::string name(TrimmedName(w.Name));
    // The name is trimmed first, so a name made only of blanks counts as unnamed.
    if (name.empty() || EndsWith(w.Status, "Incomplete")) return;
    for (const GraphEntry& graph : ParseGraphText(w.GraphText)) {
        if (!graph.Complete()) continue;
        // Each graph is titled " name vs variable" and followed by two line breaks.
        AddPicture(b, b.charts.Graph(b.ws, i, graph, " " + name + " vs " + graph.VarName), 2);
    }
}

// The charts of one record; false once the user cancelled.
bool WorkCharts(Build& b, int i, int first, int count) {
    const WorksheetRecord& w = b.ws.Work[i];
    const ReportRequest& r = b.request;
    // A summary prints no charts, and neither does a record whose minimum equals its maximum.
    if (r.Mode == WorkMode::Summary || w.Minimum == w.Maximum) return true;
    int n = i - first + 1;
    if (r.Probabilities) {
        if (!Step(b, (n - 0.5) * 100 / count, n, count)) return false;
        AddPicture(b, b.charts.ProbabilityChart(b.ws, i), 1);
    }
    // Sensitivities are drawn only for a calculated record.
    if (r.Sensitivities && IsCalculated(w.CalcState)) {
        if (!Step(b, (n - 0.25) * 100 / count, n, count)) return false;
        AddPicture(b, b.charts.SensitivityChart(b.ws, i), 1);
    }
    if (r.Graphs) {
        if (!Step(b, n * 100.0 / count, n, count)) return false;
        WorkGraphs(b, i);
    }
    return true;
}

bool BuildWorksheet(Build& b) {
    Workspace& ws = b.ws;
    int count = ws.WorkMaxCalc();
    int first = 1, last = count;
    if (b.request.Mode == WorkMode::Record) {
        // Record mode prints only the selected record, held to the range 1..Rows(): a Record of 0
        // prints record 1.
        first = last = std::clamp(b.request.Record, 1, ws.Work.Rows());
        b.doc.Heading("WORKSHEET   " + ws.Work.FileName + " " +
                          std::string(TrimmedName(ws.Work[first].Name)) + "   " + ws.Work.Stamp,
                      12);
    } else {
        b.doc.Heading(Caption(GridKind::Worksheet().Title, ws.Work), 12);
    }
    // Only the Worksheet offers Cancel.
    OpenProgress(b, true);
    // In Record mode n is 1, so the caption reads "record 1 of 1".
    int n = last - first + 1;
    for (int i = first; i <= last; ++i) {
        // Each record's share of the bar is split in quarters. With 4 records, the second record's
        // table shows at 31.25, its probability chart at 37.5, its sensitivity chart at 43.75 and
        // its graphs at 50 per cent.
        if (!Step(b, (i - first + 0.25) * 100 / n, i - first + 1, n)) return false;
        WorkTable(b, i);
        b.doc.Text(ws.Work[i].ResultsText, 10);
        b.doc.LineBreak();
        PasteNote(b, NoteKind::Work, i);
        if (!WorkCharts(b, i, first, n)) return false;
        ++b.result.Records;
    }
    return true;
}

bool BuildKind(Build& b) {
    switch (b.request.Kind) {
        case ReportKind::Eq:
            return BuildEquations(b);
        case ReportKind::Var:
            return BuildVariables(b);
        case ReportKind::Work:
            return BuildWorksheet(b);
    }
    // A Kind outside the three values ends like a cancelled build.
    return false;
}

// The document's own name with ".pdf" in place of ".doc".
std::string PdfPath(std::string path) {
    // "Report.doc" becomes "Report.pdf", and "Report" also becomes "Report.pdf".
    if (path.ends_with(".doc")) path.resize(path.size() - 4);
    return path + ".pdf";
}

}  // namespace

ReportResult ReportBuild(Workspace& ws, Ui& ui, const NotesStore& notes, ChartSource& charts,
                         const ReportRequest& request, PdfLayout* pdf) {
    Build b{ws, ui, notes, charts, request, {}, {}};
    b.result.Path = request.Path;
    // Only the default name takes ".pdf"; a path given in the request is used as it stands.
    if (b.result.Path.empty()) {
        b.result.Path = ReportDocumentPath(ws, request.Kind, request.Mode, request.Record);
        if (request.Pdf) b.result.Path = PdfPath(b.result.Path);
    }
    // Windows stay disabled and RunBusy stays set for the whole build. Both are undone before the
    // outcome is decided, so a cancelled build restores them too.
    ui.DisableWindows();
    ws.RunBusy = 1;
    // Any cancel left from an earlier run is cleared, so the first Step does not stop at once.
    ws.CancelWord = Cancel::None;
    bool finished = BuildKind(b);
    if (finished) ui.Beep();
    ui.HideProgress();
    ui.EnableWindows();
    ws.RunBusy = 0;
    // Pictures are counted even when the build was cancelled.
    b.result.Charts = b.doc.PictureCount();
    if (!finished) {
        // The cancel that stopped this build is cleared rather than left in the workspace.
        ws.CancelWord = Cancel::None;
        b.result.Outcome = ReportOutcome::Cancelled;
        return b.result;
    }
    std::optional<std::string> bytes = b.doc.Finish();
    // The RTF is always made. For a PDF request it is replaced by the layout's bytes, or by
    // nothing when no layout was passed or the layout failed, which gives NoPdf.
    if (request.Pdf) bytes = pdf ? pdf->Pdf(b.doc) : std::nullopt;
    if (!bytes) {
        b.result.Outcome = ReportOutcome::NoPdf;
        return b.result;
    }
    // Writing happens only here, after a finished build; the file error decides between Saved and
    // NotSaved.
    b.result.Error = WriteFileReplacing(b.result.Path, *bytes);
    b.result.Outcome =
        b.result.Error == FileErrorKind::None ? ReportOutcome::Saved : ReportOutcome::NotSaved;
    return b.result;
}

}  // namespace tolvane
