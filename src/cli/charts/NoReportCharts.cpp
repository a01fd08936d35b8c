/*
 * Build without Qt: charts come from NoCharts, no PDF layout is made, and the reason names Qt.
 */
#include "ReportCharts.h"
#include "report/NoCharts.h"

namespace tolvane::cli {

std::unique_ptr<ChartSource> MakeReportCharts(Ui&) {
    return std::make_unique<NoCharts>();
}

std::unique_ptr<PdfLayout> MakeReportPdf() {
    return nullptr;
}

const std::string_view ChartsLeftOutReason = "this tolvane-cli was built without Qt";

}  // namespace tolvane::cli
