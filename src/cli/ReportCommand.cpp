/*
 * Runs the report command. ParseArgs fills ReportOptions, the file's extension gives its document
 * kind, and ChooseKind checks the requested kind against it. The document is then loaded into a
 * fresh Workspace whose program folder is a scratch folder. FindRecord resolves a named record,
 * and ReportBuild writes the report with the chart source and an optional PDF layout. The exit
 * status is 2 for usage, kind, load, record or missing-PDF faults, 1 when the report cannot be
 * made or written, and 0 with the written path on standard output.
 */
#include "ReportCommand.h"

#include <filesystem>
#include <ostream>
#include <string_view>

#include "CliUi.h"
#include "OptionValues.h"
#include "ReportCharts.h"
#include "ScratchFolder.h"
#include "files/DocumentFiles.h"
#include "files/DocumentKind.h"
#include "files/FileNames.h"
#include "files/FileSession.h"
#include "port/NoWorkspaceEvents.h"
#include "report/ReportBuild.h"
#include "workspace/FormatValue.h"
#include "workspace/RecordNames.h"

namespace tolvane::cli {

namespace {

constexpr std::string_view ReportUsage =
    "usage: tolvane-cli report FILE.TV|FILE.VAR|FILE.EQ [--kind work|var|eq]\n"
    "       [--mode summary|record NAME|all] [--probabilities] [--sensitivities] [--graphs]\n"
    "       [--pdf] [--precision 3|5|9] [-o OUT]\n";

struct ReportOptions {
    std::string file;
    std::string kind;  // "work", "var", "eq"; empty: the file's own kind
    std::string recordName;
    double precision = Precision5;
    // Parsing fills in the mode, the flags and the output path; ChooseKind and FindRecord set Kind
    // and Record later.
    ReportRequest request;
};

// Each option with a value reads it from args[i + 1] and moves i past it. Each returns what is
// wrong, or "" when the value is taken.
std::string ParseKind(const std::vector<std::string>& args, size_t& i, ReportOptions& o) {
    constexpr std::string_view Takes = "work, var or eq";
    if (i + 1 >= args.size()) return RefusedValue("--kind", Takes, nullptr);
    // The value is kept even when refused, so the fault message can quote it.
    o.kind = args[++i];
    if (o.kind == "work" || o.kind == "var" || o.kind == "eq") return {};
    return RefusedValue("--kind", Takes, &o.kind);
}

std::string ParseMode(const std::vector<std::string>& args, size_t& i, ReportOptions& o) {
    constexpr std::string_view Takes = "summary, record NAME or all";
    if (i + 1 >= args.size()) return RefusedValue("--mode", Takes, nullptr);
    const std::string& mode = args[++i];
    if (mode == "summary") {
        o.request.Mode = WorkMode::Summary;
    } else if (mode == "all") {
        o.request.Mode = WorkMode::AllRecords;
    } else if (mode == "record") {
        // The record mode needs one more word, the record's name, so "--mode record" takes two
        // arguments.
        if (i + 1 >= args.size()) return "--mode record takes the name of a record";
        o.request.Mode = WorkMode::Record;
        o.recordName = args[++i];
    } else {
        return RefusedValue("--mode", Takes, &mode);
    }
    return {};
}

bool ParseArgs(const std::vector<std::string>& args, ReportOptions& o, std::ostream& err) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string fault;
        if (a == "--kind") {
            fault = ParseKind(args, i, o);
        } else if (a == "--mode") {
            fault = ParseMode(args, i, o);
        } else if (a == "--precision") {
            fault = ParsePrecision(args, i, o.precision);
        } else if (a == "-o" && i + 1 < args.size()) {
            o.request.Path = args[++i];
        } else if (a == "--probabilities") {
            o.request.Probabilities = true;
        } else if (a == "--sensitivities") {
            o.request.Sensitivities = true;
        } else if (a == "--graphs") {
            o.request.Graphs = true;
        } else if (a == "--pdf") {
            o.request.Pdf = true;
        } else if (o.file.empty() && !a.starts_with("-")) {
            o.file = a;
        } else {
            fault = "unexpected argument '" + a + "'";
        }
        // Parsing stops at the first fault, after printing that fault and the usage.
        if (!fault.empty()) {
            err << "tolvane-cli report: " << fault << "\n" << ReportUsage;
            return false;
        }
    }
    // A missing file is also a usage error; it is reported with the usage text alone.
    if (o.file.empty()) err << ReportUsage;
    return !o.file.empty();
}

// The kind printed, and whether the loaded document holds it: a Worksheet brings its
// Variables Library along, a library only itself.
bool ChooseKind(ReportOptions& o, std::string_view fileKind, std::ostream& err) {
    // With no --kind the file's own kind is used, so the check below can fail only for an explicit
    // --kind, such as --kind eq on a .TV file.
    if (o.kind.empty()) o.kind = fileKind == ".TV" ? "work" : fileKind == ".VAR" ? "var" : "eq";
    bool held = (o.kind == "work" && fileKind == ".TV") ||
                (o.kind == "var" && (fileKind == ".TV" || fileKind == ".VAR")) ||
                (o.kind == "eq" && fileKind == ".EQ");
    if (!held) err << "tolvane-cli report: " << o.file << " holds no " << o.kind << " document\n";
    // Kind is set even when the kind is not held; the caller stops on false before using it.
    o.request.Kind = o.kind == "work"  ? ReportKind::Work
                     : o.kind == "var" ? ReportKind::Var
                                       : ReportKind::Eq;
    return held;
}

bool FindRecord(Workspace& ws, ReportOptions& o, std::ostream& err) {
    // Only a Worksheet report of one record needs a record number; every other request passes.
    if (o.request.Kind != ReportKind::Work || o.request.Mode != WorkMode::Record) return true;
    int count = ws.WorkMaxCalc();
    for (int n = 1; n <= count; ++n) {
        // Names are compared after trimming, and the first match among the calculated records
        // wins.
        if (TrimmedName(ws.Work[n].Name) == TrimmedName(o.recordName)) {
            o.request.Record = n;
            return true;
        }
    }
    err << "tolvane-cli report: no record named '" << o.recordName << "' in " << o.file << "\n";
    return false;
}

}  // namespace

int RunReportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ReportOptions o;
    if (!ParseArgs(args, o, err)) return 2;
    std::error_code ec;
    std::filesystem::path path = std::filesystem::absolute(o.file, ec);
    // If the absolute path cannot be formed, the path as given is used.
    if (ec) path = o.file;
    std::string_view fileKind = DocumentKindOfPath(path.string());
    if (fileKind.empty()) {
        err << "tolvane-cli report: " << o.file
            << " is not a Worksheet, Variables Library or Equations Library\n";
        return 2;
    }
    if (!ChooseKind(o, fileKind, err)) return 2;

    // Declared before ws and session, the scratch folder is destroyed after them, so the note
    // files written during the load are removed only after nothing else uses them.
    ScratchFolder scratch("tolvane-report-");
    Workspace ws;
    ws.ProgramFolder = scratch.String();
    ws.DisplayPrecision = o.precision;
    CliUi ui(err);
    NoWorkspaceEvents events;
    FileSession session(ws, ui, events);
    // The document prints the results it was saved with.
    session.onLibraryMismatch = LibraryMismatch::Keep;
    if (!LoadDocument(session, fileKind, path.string())) return 2;
    if (!FindRecord(ws, o, err)) return 2;
    // A library printed alone goes beside its own file.
    if (ws.Work.Folder.empty()) ws.Work.Folder = FolderPart(path.string());

    std::unique_ptr<ChartSource> charts = MakeReportCharts(ui);
    std::unique_ptr<PdfLayout> pdf = o.request.Pdf ? MakeReportPdf() : nullptr;
    // A build without Qt has no PDF layout, so a PDF request fails with status 2 before any report
    // work.
    if (o.request.Pdf && !pdf) {
        err << "tolvane-cli report: this tolvane-cli was built without Qt and writes no PDF\n";
        return 2;
    }
    ReportResult result = ReportBuild(ws, ui, session.notes, *charts, o.request, pdf.get());
    // NoPdf and any other outcome than Saved exit with 1; charts that are left out only cause a
    // warning and still count as success.
    if (result.Outcome == ReportOutcome::NoPdf) {
        err << "tolvane-cli report: the PDF document could not be made\n";
        return 1;
    }
    if (result.Outcome != ReportOutcome::Saved) {
        err << "tolvane-cli report: " << result.Path << " could not be written\n";
        return 1;
    }
    if (result.ChartsNotDrawn > 0)
        err << "tolvane-cli report: " << result.ChartsNotDrawn
            << " charts left out: " << ChartsLeftOutReason << "\n";
    // The written path is the only line on standard output.
    out << result.Path << "\n";
    return 0;
}

}  // namespace tolvane::cli
