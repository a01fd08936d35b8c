#pragma once
// A chart source that draws nothing, for a program built without the painting toolkit: every
// chart is left out (and counted as such).

#include "report/ChartSource.h"

namespace tolvane {

class NoCharts : public ChartSource {
  public:
    std::optional<ReportPicture> ProbabilityChart(Workspace&, int) override { return {}; }
    std::optional<ReportPicture> SensitivityChart(Workspace&, int) override { return {}; }
    std::optional<ReportPicture> Graph(Workspace&, int, const GraphEntry&,
                                       std::string_view) override {
        return {};
    }
};

}  // namespace tolvane
