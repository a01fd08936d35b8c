#pragma once
// The report's charts drawn with the windows' own painters into PNG pictures: the probability
// chart is the record's distribution picture with its status and statistics under it, at the
// printed chart's size (485 x 160 points), drawn at print resolution; the sensitivity panel
// and the graphs are the Results and Graph windows' pictures at the same width.

#include "report/ChartSource.h"

namespace tolvane {
class Ui;
}

namespace tolvane::render {

class RenderedCharts : public ChartSource {
  public:
    explicit RenderedCharts(Ui& ui) : ui_(ui) {}

    std::optional<ReportPicture> ProbabilityChart(Workspace& ws, int rec) override;
    std::optional<ReportPicture> SensitivityChart(Workspace& ws, int rec) override;
    std::optional<ReportPicture> Graph(Workspace& ws, int rec, const GraphEntry& graph,
                                       std::string_view title) override;

    // Pixels per point of the pictures: 4 is 288 dots per inch on paper.
    static constexpr int PixelsPerPoint = 4;

  private:
    Ui& ui_;
};

}  // namespace tolvane::render
