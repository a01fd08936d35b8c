#pragma once
// The charts and the PDF pages of a report printed from the command line. A tolvane-cli built with
// the desktop program draws them with its painters on Qt's offscreen platform (no display needed);
// one built without Qt leaves them out.

#include <memory>
#include <string_view>

#include "report/ChartSource.h"
#include "report/PdfLayout.h"

namespace tolvane {
class Ui;
}

namespace tolvane::cli {

std::unique_ptr<ChartSource> MakeReportCharts(Ui& ui);

// The PDF layout of `report --pdf`: Qt's typesetting on the offscreen platform; none in a
// tolvane-cli built without Qt.
std::unique_ptr<PdfLayout> MakeReportPdf();

// Why charts asked for may be missing from the document, said when some are.
extern const std::string_view ChartsLeftOutReason;

}  // namespace tolvane::cli
