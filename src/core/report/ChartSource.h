#pragma once
// Where a report's charts come from. Drawing needs a painting toolkit, which the core does not
// have: the program hands the report builder a source that draws.

#include <optional>
#include <string>
#include <string_view>

namespace tolvane {

class Workspace;
struct GraphEntry;

// A picture as the document embeds it: PNG bytes, their size in pixels, and the size the
// picture takes on the page.
struct ReportPicture {
    std::string Png;
    int PixelWidth = 0;
    int PixelHeight = 0;
    double WidthPoints = 0;
    double HeightPoints = 0;
};

class ChartSource {
  public:
    virtual ~ChartSource() = default;

    // The probability chart of record rec (its distribution with limits and statistics).
    virtual std::optional<ReportPicture> ProbabilityChart(Workspace& ws, int rec) = 0;
    // The sensitivity chart of record rec (its sensitivities and optimum values).
    virtual std::optional<ReportPicture> SensitivityChart(Workspace& ws, int rec) = 0;
    // One graph of record rec, under the given title.
    virtual std::optional<ReportPicture> Graph(Workspace& ws, int rec, const GraphEntry& graph,
                                               std::string_view title) = 0;
};

}  // namespace tolvane
