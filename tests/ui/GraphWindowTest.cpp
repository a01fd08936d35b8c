// The Graph window's own parts on the offscreen platform: the tip of a curve's point under the
// pointer, and the export of the graph and of the Results picture as PNG files.

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "render/GraphPainter.h"
#include "render/ResultsPicturePainter.h"
#include "stats/GraphText.h"
#include "support/ScriptedUi.h"
#include "ui/GraphCanvas.h"
#include "ui/GraphWindow.h"
#include "ui/ResultsWindow.h"
#include "windows/GraphController.h"
#include "windows/ResultsController.h"
#include "workspace/FormatValue.h"
#include "workspace/Workspace.h"

namespace tolvane::ui {
namespace {

class GraphWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ws.DisplayPrecision = Precision5;
        ws.Prefs.ShowGraphs = 1;
        WorksheetRecord& r = ws.Work[1];
        r.Name = "Vout";
        r.Status = "OK";
        r.Minimum = 0;
        r.Average = 5;
        r.Maximum = 10;
        GraphEntry e;
        e.VarName = "R1";
        e.VarNum = 1;
        e.GraphNum = 1;
        e.VarMin = 100;
        e.VarMax = 200;
        e.RecName = "Vout";
        e.RecMin = 0;
        e.RecMax = 10;
        e.Low = {0, 2, 4};
        e.High = {6, 8, 10};
        e.Mid = {3, 5, 7};
        e.N = 3;
        r.GraphText = GraphEntryText(e);
        window.SetController(&controller);
        controller.Update(1);
    }

    // Where point k of curve c lies in the canvas.
    QPoint PointAt(size_t c, size_t k) {
        const TwipsPoint pt = window.State().Picture->Curves[c].Points[k];
        const QRectF plot = render::GraphPlotRect(window.Canvas()->rect());
        const double s = plot.width() / graph::PlotWidth;
        return QPoint(qRound(plot.left() + pt.X * s), qRound(plot.top() + pt.Y * s));
    }

    Workspace ws;
    GraphWindow window;
    GraphController controller{ws, window};
    QTemporaryDir folder;
};

TEST_F(GraphWindowTest, APointUnderThePointerTellsItsValues) {
    ASSERT_TRUE(window.State().Picture);
    GraphCanvas* canvas = window.Canvas();
    const QString expected = "R1 = " + QString::fromStdString(FormatNumber(150, Precision5)) +
                             "\nVout = " + QString::fromStdString(FormatNumber(8, Precision5));
    // The record's only graph shows its high curve alone: 8 at the middle sample.
    ASSERT_EQ(window.State().Picture->Curves.size(), 1u);
    const QPoint mid = PointAt(0, 1);
    EXPECT_EQ(canvas->PointTip(mid), expected);
    EXPECT_EQ(canvas->PointTip(mid + QPoint(3, -3)), expected);
    EXPECT_EQ(canvas->PointTip(mid + QPoint(30, 0)), "");
    EXPECT_EQ(canvas->PointTip(QPoint(2, 2)), "");
}

TEST_F(GraphWindowTest, TheGraphIsExportedAtItsSizeOrTwiceIt) {
    QString written = folder.filePath("graph.png");
    window.askFile = [&written](QWidget*) { return written; };
    for (int scale : {1, 2}) {
        auto* action = window.findChild<QAction*>(scale == 1 ? "GraphExport" : "GraphExport2x");
        ASSERT_TRUE(action) << scale;
        QFile::remove(written);
        action->trigger();
        QImage image(written);
        ASSERT_FALSE(image.isNull()) << scale;
        EXPECT_EQ(image.size(), window.Canvas()->size() * scale);
        // The plot's dark ground where no line passes: just inside its top left corner.
        const QRectF plot = render::GraphPlotRect(QRect(QPoint(), image.size()));
        EXPECT_EQ(image.pixelColor(qRound(plot.left()) + 3 * scale, qRound(plot.bottom()) - 2),
                  QColor(64, 64, 64))
            << scale;
    }
    // A name ending in .svg gets a drawing: the dark plot ground is in it.
    const QString drawing = folder.filePath("graph.svg");
    window.askFile = [&drawing](QWidget*) { return drawing; };
    window.findChild<QAction*>("GraphExport")->trigger();
    QFile svg(drawing);
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QByteArray text = svg.readAll();
    EXPECT_TRUE(text.contains("<svg"));
    EXPECT_TRUE(text.contains("#404040"));
    // A cancelled dialog writes nothing.
    QFile::remove(written);
    window.askFile = [](QWidget*) { return QString(); };
    window.findChild<QAction*>("GraphExport")->trigger();
    EXPECT_FALSE(QFile::exists(written));
}

TEST_F(GraphWindowTest, TheResultsPictureIsExported) {
    ws.Prefs.ShowResults = 1;
    ws.Work[1].Formula = "R1/20";
    ws.Work[1].CalcState = Calculated::ByStandardCalc;
    ResultsWindow results;
    test::ScriptedUi ui;
    ResultsController resultsController(ws, ui, results);
    results.SetController(&resultsController);
    resultsController.Show(1);
    QString written = folder.filePath("results.png");
    results.askFile = [&written](QWidget*) { return written; };
    auto* action = results.Picture()->findChild<QAction*>("ResultsExport2x");
    ASSERT_TRUE(action);
    action->trigger();
    QImage image(written);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), results.Picture()->size() * 2);
    EXPECT_EQ(image.pixelColor(2, 2), QColor(0, 255, 255));
}

}  // namespace
}  // namespace tolvane::ui
