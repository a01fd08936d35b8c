/*
 * Runs the print commands of the record windows. The Ask functions show the message naming the
 * document and, for the Worksheet, two choice dialogs, then turn the answers into a ReportRequest,
 * or into nothing on any cancel. PrintReport passes that request to ReportBuild and tells the user
 * the outcome: a failed PDF, a failed save, charts left out, or where the document went when no
 * program opened it. All of these messages share the title TV REPORT.
 */
#include "report/ReportPrint.h"

#include "files/FileNames.h"
#include "port/FileErrors.h"
#include "port/Ui.h"
#include "workspace/Workspace.h"

namespace tolvane {
namespace {

constexpr std::string_view Title = "TV REPORT";

// Only OK counts as going on; Cancel, or closing the message, stops the command.
bool Told(Ui& ui, const std::string& text) {
    return ui.Message(Title, text, Buttons::OKCancel, Icon::None) == Answer::OK;
}

std::string Prepared(std::string_view name, bool pdf = false) {
    return std::string(pdf ? "A PDF document" : "A Word document") +
           " will be prepared with file name " + std::string(name) +
           " and saved to the current Worksheet directory.";
}

}  // namespace

std::optional<ReportRequest> AskWorksheetReport(const Workspace& ws, Ui& ui, int row) {
    // The name announced here has neither the record part nor the ".doc" that the saved name gets.
    if (!Told(ui, Prepared(BaseName(ws.Work.FileName) + " Analysis Worksheet"))) return {};
    ChoiceFlags kind = ui.AskReportChoice(
        "WCA REPORT", "Prepare a Summary Report", "Prepare a Report for this Record",
        "Prepare a Report for All Records", ChoiceMode::Options, false);
    // Closing the dialog without picking any of the three reports is treated as a cancel.
    if (kind.ChoiceCancel || !(kind.Choice1 || kind.Choice2 || kind.Choice3)) return {};
    ReportRequest request;
    request.Kind = ReportKind::Work;
    // Record is set for every choice, but only Record mode puts it into the file name; the Summary
    // choice returns with Mode left at ReportRequest's default.
    request.Record = row;
    request.Pdf = kind.SaveAsPdf;
    if (kind.Choice1) return request;
    request.Mode = kind.Choice2 ? WorkMode::Record : WorkMode::AllRecords;
    // The first dialog's PDF box is passed in so that it arrives already ticked, and the second
    // dialog's answer then replaces it.
    ChoiceFlags charts =
        ui.AskReportChoice("WCA REPORT", "Print Probabilities", "Print Sensitivities",
                           "Print Graphs", ChoiceMode::CheckBoxes, kind.SaveAsPdf);
    if (charts.ChoiceCancel) return {};
    request.Probabilities = charts.PrintProbabilities;
    request.Sensitivities = charts.PrintSensitivities;
    request.Graphs = charts.PrintGraphs;
    request.Pdf = charts.SaveAsPdf;
    return request;
}

std::optional<ReportRequest> AskLibraryReport(const Workspace& ws, Ui& ui, ReportKind kind,
                                              bool pdf) {
    std::string name = kind == ReportKind::Var ? BaseName(ws.Var.FileName) + " Analysis Variables"
                                               : BaseName(ws.Eq.FileName) + " Equations";
    if (!Told(ui, Prepared(name, pdf))) return {};
    ReportRequest request;
    request.Kind = kind;
    request.Pdf = pdf;
    return request;
}

ReportResult PrintReport(Workspace& ws, Ui& ui, const NotesStore& notes, ChartSource& charts,
                         const ReportRequest& request, const OpenDocument& open, PdfLayout* pdf) {
    ReportResult result = ReportBuild(ws, ui, notes, charts, request, pdf);
    if (result.Outcome == ReportOutcome::NoPdf) {
        ui.Message(Title, "The PDF document could not be made; nothing was saved.", Buttons::OK,
                   Icon::Exclamation);
        return result;
    }
    if (result.Outcome == ReportOutcome::NotSaved) {
        // Only the file part of the path goes into ws.LastFileName, and it is stored before the
        // error is reported.
        ws.LastFileName = FileNamePart(result.Path);
        ReportFileError(ws, ui, result.Error);
        return result;
    }
    // Any outcome other than the three handled here returns without a message.
    if (result.Outcome != ReportOutcome::Saved) return result;
    if (result.ChartsNotDrawn > 0)
        ui.Message(Title,
                   std::to_string(result.ChartsNotDrawn) +
                       " charts could not be drawn and were left out of the document.",
                   Buttons::OK, Icon::Information);
    // When no opener was given, or the opener reports failure, the user is told the full path
    // instead.
    if (!open || !open(result.Path))
        ui.Message(Title, "The document was saved as " + result.Path + ".", Buttons::OK,
                   Icon::Information);
    return result;
}

}  // namespace tolvane
