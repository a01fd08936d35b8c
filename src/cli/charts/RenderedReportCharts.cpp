#include <QGuiApplication>

#include "ReportCharts.h"
#include "render/RenderedCharts.h"

namespace tolvane::cli {
namespace {

// Painting text needs a running QGuiApplication; the command line makes one on the offscreen
// platform, unless the caller named a platform of its own.
class OffscreenCharts : public ChartSource {
  public:
    explicit OffscreenCharts(Ui& ui) : charts_(ui) {}

    std::optional<ReportPicture> ProbabilityChart(Workspace& ws, int rec) override {
        return Drawing().ProbabilityChart(ws, rec);
    }
    std::optional<ReportPicture> SensitivityChart(Workspace& ws, int rec) override {
        return Drawing().SensitivityChart(ws, rec);
    }
    std::optional<ReportPicture> Graph(Workspace& ws, int rec, const GraphEntry& graph,
                                       std::string_view title) override {
        return Drawing().Graph(ws, rec, graph, title);
    }

  private:
    // Made at the first chart: a report without charts starts no Qt at all.
    ChartSource& Drawing() {
        if (!QGuiApplication::instance()) {
            if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            static int argc = 1;
            static char name[] = "tolvane-cli";
            static char* argv[] = {name, nullptr};
            app_ = std::make_unique<QGuiApplication>(argc, argv);
        }
        return charts_;
    }

    std::unique_ptr<QGuiApplication> app_;
    render::RenderedCharts charts_;
};

}  // namespace

std::unique_ptr<ChartSource> MakeReportCharts(Ui& ui) {
    return std::make_unique<OffscreenCharts>(ui);
}

const std::string_view ChartsLeftOutReason = "they could not be drawn";

}  // namespace tolvane::cli
