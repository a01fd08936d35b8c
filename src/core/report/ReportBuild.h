#pragma once
// Builds, saves and reports on one printed document: the Equations Library, the Variables
// Library, or the Worksheet as a summary, one record or all records with their charts.
//
// The document is built in memory while the progress window shows "record n of N" and lets the
// user cancel; only a finished document is written, beside its final name and renamed over it,
// so a cancelled or failed build leaves no file and never a half-written one.

#include <string>

#include "port/FileErrors.h"
#include "report/ReportNames.h"

namespace tolvane {

class Workspace;
class Ui;
class NotesStore;
class ChartSource;
class PdfLayout;

struct ReportRequest {
    ReportKind Kind = ReportKind::Work;
    WorkMode Mode = WorkMode::Summary;
    int Record = 1;  // the selected Worksheet record: the one printed in WorkMode::Record
    bool Probabilities = false;
    bool Sensitivities = false;
    bool Graphs = false;
    // A PDF file (the document's name ending in ".pdf") instead of the word-processor document.
    bool Pdf = false;
    std::string Path;  // where to save; empty: the document's own name in the Worksheet's folder
};

// NoPdf: the document was built but no PDF layout was at hand or it failed; nothing was written.
enum class ReportOutcome { Saved, Cancelled, NotSaved, NoPdf };

struct ReportResult {
    ReportOutcome Outcome = ReportOutcome::NotSaved;
    std::string Path;
    FileErrorKind Error = FileErrorKind::None;  // why a finished document was not saved
    int Records = 0;                            // records (or variables, equations) printed
    int Charts = 0;                             // pictures in the document
    int ChartsNotDrawn = 0;  // charts the options asked for that the chart source left out
};

// pdf lays the document out when the request asks for a PDF; it may be null otherwise.
ReportResult ReportBuild(Workspace& ws, Ui& ui, const NotesStore& notes, ChartSource& charts,
                         const ReportRequest& request, PdfLayout* pdf = nullptr);

}  // namespace tolvane
