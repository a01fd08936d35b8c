#include "render/RenderedCharts.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "render/GraphPainter.h"
#include "render/QtColour.h"
#include "render/SensitivityPanelPainter.h"
#include "render/StatusChip.h"
#include "render/WorksheetPicturePainter.h"
#include "stats/GraphText.h"
#include "windows/GraphController.h"
#include "windows/SensitivityPanel.h"
#include "windows/WorksheetPicture.h"
#include "workspace/Workspace.h"

namespace tolvane::render {
namespace {

constexpr double ChartWidth = 485;  // points
constexpr double ChartHeight = 160;

std::optional<ReportPicture> Encoded(const QImage& image, double width, double height) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) return std::nullopt;
    return ReportPicture{bytes.toStdString(), image.width(), image.height(), width, height};
}

QFont ChartFont(double points, bool bold) {
    QFont font("Arial");
    font.setPixelSize(qRound(points * RenderedCharts::PixelsPerPoint));
    font.setBold(bold);
    return font;
}

// The status word on its chip and the probability outside the limits under it.
void DrawStatus(QPainter& p, const StatusLabels& status, QRectF area) {
    QColor colour = status.Colour ? ToQColor(*status.Colour) : QColor(Qt::black);
    StatusChip chip = StatusChipFor(colour);
    p.setFont(ChartFont(10, true));
    QString text = QString::fromStdString(status.Worksheet);
    QRectF box = p.boundingRect(area, Qt::AlignHCenter | Qt::AlignTop, text);
    if (chip.Background.isValid()) p.fillRect(box.adjusted(-8, 0, 8, 0), chip.Background);
    p.setPen(chip.Background.isValid() ? chip.Text : colour);
    p.drawText(area, Qt::AlignHCenter | Qt::AlignTop, text);
}

void DrawStatistics(QPainter& p, const WorksheetPicture& pic, double px, double top) {
    const std::string texts[] = {pic.MinText, pic.AverageText, pic.MaxText, pic.StdDevText,
                                 pic.TypicalShown ? pic.TypicalText : std::string()};
    p.setFont(ChartFont(9, true));
    p.setPen(Qt::black);
    double left = 95 * px, width = (ChartWidth - 95) / 3 * px;
    for (int k = 0; k < 5; ++k) {
        QRectF cell(left + (k % 3) * width, (top + (k / 3) * 14) * px, width, 14 * px);
        p.drawText(cell, Qt::AlignHCenter | Qt::AlignTop, QString::fromStdString(texts[k]));
    }
}

}  // namespace

std::optional<ReportPicture> RenderedCharts::ProbabilityChart(Workspace& ws, int rec) {
    WorksheetPicture pic = MakeWorksheetPicture(ws, ui_, rec);
    const double px = PixelsPerPoint;
    QImage image(qRound(ChartWidth * px), qRound(ChartHeight * px), QImage::Format_RGB32);
    image.fill(PictureGround());
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // The window's picture, widened to the chart: its logical pixels become points scaled so
    // that the bars and their captions span the chart.
    QSize size = WorksheetPictureSize();
    double scale = ChartWidth * px / size.width();
    p.save();
    p.scale(scale, scale);
    QFont font("Arial");
    font.setPixelSize(11);
    p.setFont(font);
    PaintWorksheetPicture(p, pic, QPoint(0, 0));
    p.restore();

    // The status and the statistics in the band under the picture.
    double pictureHeight = size.height() * scale / px;
    double top = pictureHeight + (ChartHeight - pictureHeight - 28) / 2;
    DrawStatus(p, pic.Status, QRectF(2 * px, top * px, 90 * px, 36 * px));
    DrawStatistics(p, pic, px, top);
    p.end();
    return Encoded(image, ChartWidth, ChartHeight);
}

// The Results window's sensitivity panel, as wide as the other charts.
std::optional<ReportPicture> RenderedCharts::SensitivityChart(Workspace& ws, int rec) {
    SensitivityPanel panel = MakeSensitivityPanel(ws, rec);
    // On paper the panel shows its rows and no more: the window keeps room for five rows and a
    // scroll bar, which would leave a record of two variables a chart half empty.
    const int rows = static_cast<int>(panel.Rows.size());
    const int twips =
        sensitivity::FirstBarTop + rows * sensitivity::RowHeight + sensitivity::RowHeight / 2;
    const double height = ChartWidth * twips / sensitivitypanel::Width;
    QImage image(qRound(ChartWidth * PixelsPerPoint), qRound(height * PixelsPerPoint),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    PaintSensitivityPanel(p, image.rect(), panel);
    p.end();
    return Encoded(image, ChartWidth, height);
}

// The Graph window's frame with the graph as the window draws it, as wide as the other charts.
std::optional<ReportPicture> RenderedCharts::Graph(Workspace& ws, int rec, const GraphEntry& graph,
                                                   std::string_view) {
    const WorksheetRecord& r = ws.Work[rec];
    const int count = GraphCount(r.GraphText);
    GraphPicture picture = MakeGraphPicture(graph, GraphSettingFor(ws, r, graph, count));
    const double height = ChartWidth * graphframe::Height / graphframe::Width;
    QImage image(qRound(ChartWidth * PixelsPerPoint), qRound(height * PixelsPerPoint),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    PaintGraph(p, image.rect(), &picture, QString(), true);
    p.end();
    return Encoded(image, ChartWidth, height);
}

}  // namespace tolvane::render
