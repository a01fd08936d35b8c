#pragma once
// The charts of a report printed from the command line. A tolvane-cli built with the desktop
// program draws them with its painters on Qt's offscreen platform (no display needed); one
// built without Qt leaves them out.

#include <memory>
#include <string_view>

#include "report/ChartSource.h"

namespace tolvane {
class Ui;
}

namespace tolvane::cli {

std::unique_ptr<ChartSource> MakeReportCharts(Ui& ui);

// Why charts asked for may be missing from the document, said when some are.
extern const std::string_view ChartsLeftOutReason;

}  // namespace tolvane::cli
