#include <QGuiApplication>
#include <memory>

#include "ReportCharts.h"
#include "render/RenderedCharts.h"
#include "render/ReportPdfWriter.h"

namespace tolvane::cli {
namespace {

// Painting and setting text need a running QGuiApplication; the command line makes one on the
// offscreen platform, unless the caller named a platform of its own. Made at the first chart or
// page (a report without either starts no Qt at all), shared by the charts and the pages, and
// ended with the last of them, before the program's own end.
std::shared_ptr<QGuiApplication> StartQt() {
    static std::weak_ptr<QGuiApplication> running;
    if (std::shared_ptr<QGuiApplication> app = running.lock()) return app;
    if (QGuiApplication::instance()) return nullptr;  // one the caller made and owns
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "tolvane-cli";
    static char* argv[] = {name, nullptr};
    auto app = std::make_shared<QGuiApplication>(argc, argv);
    running = app;
    return app;
}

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
    ChartSource& Drawing() {
        if (!app_) app_ = StartQt();
        return charts_;
    }

    std::shared_ptr<QGuiApplication> app_;
    render::RenderedCharts charts_;
};

class OffscreenPdf : public PdfLayout {
  public:
    std::optional<std::string> Pdf(const ReportDocument& doc) override {
        if (!app_) app_ = StartQt();
        return writer_.Pdf(doc);
    }

  private:
    std::shared_ptr<QGuiApplication> app_;
    render::ReportPdfWriter writer_;
};

}  // namespace

std::unique_ptr<ChartSource> MakeReportCharts(Ui& ui) {
    return std::make_unique<OffscreenCharts>(ui);
}

std::unique_ptr<PdfLayout> MakeReportPdf() {
    return std::make_unique<OffscreenPdf>();
}

const std::string_view ChartsLeftOutReason = "they could not be drawn";

}  // namespace tolvane::cli
