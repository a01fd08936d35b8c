#pragma once
// The File > Print commands of the three record windows: the message naming the document, the
// questions that choose the report and its charts, the build, and the opening of the finished
// document in the user's own program.

#include <functional>
#include <optional>
#include <string>

#include "report/ReportBuild.h"

namespace tolvane {

// Opens a saved document with the program the desktop gives its kind; false when nothing could
// open it.
using OpenDocument = std::function<bool(const std::string& path)>;

// Worksheet, File > Print: the report chosen for the selected row, or nothing when the user
// cancelled a question. Both questions offer "Save as PDF"; the box ticked in the first is
// ticked in the second.
std::optional<ReportRequest> AskWorksheetReport(const Workspace& ws, Ui& ui, int row);

// Variables or Equations window, File > Print, or File > Print as PDF when pdf: the document, or
// nothing when the user cancelled the message naming it.
std::optional<ReportRequest> AskLibraryReport(const Workspace& ws, Ui& ui, ReportKind kind,
                                              bool pdf = false);

// Builds the document asked for, then opens it; says where it was saved when nothing opened it,
// which charts were left out, and why a document could not be saved.
ReportResult PrintReport(Workspace& ws, Ui& ui, const NotesStore& notes, ChartSource& charts,
                         const ReportRequest& request, const OpenDocument& open,
                         PdfLayout* pdf = nullptr);

}  // namespace tolvane
