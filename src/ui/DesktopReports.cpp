/*
 * Connects report printing to the desktop. Each print first asks its questions and stops when they
 * yield no request. It then draws the charts through a RenderedCharts on the session's Ui and
 * writes with a ReportPdfWriter, and OpenWithDesktop is handed over to open the finished document.
 */
#include "ui/DesktopReports.h"

#include <QDesktopServices>
#include <QUrl>

#include "files/FileSession.h"
#include "render/RenderedCharts.h"
#include "render/ReportPdfWriter.h"
#include "report/ReportTemplate.h"

namespace tolvane::ui {

bool OpenWithDesktop(const std::string& path) {
    // The local path becomes a file URL; the result is openUrl's success.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

void PrintWorksheet(FileSession& session, int row) {
    std::optional<ReportRequest> request = AskWorksheetReport(session.ws, session.ui, row);
    if (!request) return;
    render::RenderedCharts charts(session.ui);
    render::ReportPdfWriter pdf;
    PrintReport(session.ws, session.ui, session.notes, charts, *request, OpenWithDesktop, &pdf);
}

void SaveWcaTemplate(FileSession& session) {
    SaveReportTemplate(session.ws, session.ui, OpenWithDesktop);
}

void PrintLibrary(FileSession& session, ReportKind kind, bool pdf) {
    std::optional<ReportRequest> request = AskLibraryReport(session.ws, session.ui, kind, pdf);
    if (!request) return;
    render::RenderedCharts charts(session.ui);
    render::ReportPdfWriter writer;
    PrintReport(session.ws, session.ui, session.notes, charts, *request, OpenWithDesktop, &writer);
}

}  // namespace tolvane::ui
