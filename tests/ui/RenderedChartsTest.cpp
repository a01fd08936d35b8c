// The report's sensitivity chart on paper: as tall as its rows, without the empty rows the
// window's panel keeps for its scroll bar.

#include <gtest/gtest.h>

#include <QImage>

#include "render/RenderedCharts.h"
#include "render/SensitivityPanelPainter.h"
#include "support/ScriptedUi.h"
#include "windows/SensitivityPanel.h"
#include "workspace/Workspace.h"

namespace tolvane::ui {
namespace {

// A calculated record whose sensitivities list `rows` variables.
void FillRecord(Workspace& ws, int rows) {
    WorksheetRecord& r = ws.Work[1];
    r.Name = "Gain";
    r.Status = "OK";
    r.CalcState = Calculated::ByStandardCalc;
    r.Minimum = 0;
    r.Average = 5;
    r.Maximum = 10;
    r.SensitivityText = "@0@" + std::to_string(rows);
    for (int k = 1; k <= rows; ++k)
        r.SensitivityText += "@V" + std::to_string(k) + "@1@2@" + std::to_string(100 / rows) +
                             "@#" + std::to_string(k) + "#";
    r.SensitivityText += "@";
}

// Pixel rows from the bottom of the chart up to the first that holds anything but the panel's
// background.
int EmptyRowsAtTheFoot(const QImage& image) {
    const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
    for (int y = image.height() - 1; y >= 0; --y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background) return image.height() - 1 - y;
    return image.height();
}

TEST(RenderedCharts, TheSensitivityChartIsAsTallAsItsRows) {
    const double rowPoints = 485.0 * sensitivity::RowHeight / render::sensitivitypanel::Width;
    double previous = 0;
    for (int rows : {1, 2, 6}) {
        SCOPED_TRACE(rows);
        Workspace ws;
        FillRecord(ws, rows);
        test::ScriptedUi ui;
        std::optional<ReportPicture> chart = render::RenderedCharts(ui).SensitivityChart(ws, 1);
        ASSERT_TRUE(chart);
        QImage image = QImage::fromData(reinterpret_cast<const uchar*>(chart->Png.data()),
                                        static_cast<int>(chart->Png.size()), "PNG");
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.height(), chart->PixelHeight);
        // Below the last row lies less than a row of empty panel.
        EXPECT_LT(EmptyRowsAtTheFoot(image), rowPoints * render::RenderedCharts::PixelsPerPoint);
        if (previous > 0) {
            EXPECT_GT(chart->HeightPoints, previous);
        }
        previous = chart->HeightPoints;
    }
}

}  // namespace
}  // namespace tolvane::ui
