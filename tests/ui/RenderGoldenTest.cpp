// The pictures the windows and the reports share, drawn for fixed records and compared with the
// committed images in tests/data/golden. Fonts differ between machines, so the record's own texts
// are left out of the drawn data and a small share of differing pixels (the fixed captions) is
// tolerated. After a deliberate change of a picture, write the images anew with
//   TOLVANE_REGENERATE_GOLDEN=1 build/tests/ui/test_ui --gtest_filter='RenderGolden*'
// and look at them before committing.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>

#include "render/GraphPainter.h"
#include "render/ResultsPicturePainter.h"
#include "render/SensitivityPanelPainter.h"
#include "stats/GraphText.h"
#include "support/ScriptedUi.h"
#include "windows/GraphPicture.h"
#include "windows/ResultsPicture.h"
#include "windows/SensitivityPanel.h"
#include "workspace/FormatValue.h"
#include "workspace/Workspace.h"

namespace tolvane::ui {
namespace {

constexpr double ToleratedShare = 0.02;  // of the pixels
constexpr int ChannelSlack = 48;         // a pixel differs when a channel is further off

QString GoldenPath(const char* name) {
    return QDir(QString(TOLVANE_TEST_DATA) + "/golden").absoluteFilePath(name);
}

double DifferingShare(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return 1;
    long differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            if (std::abs(p.red() - q.red()) > ChannelSlack ||
                std::abs(p.green() - q.green()) > ChannelSlack ||
                std::abs(p.blue() - q.blue()) > ChannelSlack)
                ++differing;
        }
    return double(differing) / (double(a.width()) * a.height());
}

// Compares with the committed image, or writes it when asked to.
void ExpectLikeGolden(const QImage& image, const char* name) {
    if (qEnvironmentVariableIsSet("TOLVANE_REGENERATE_GOLDEN")) {
        ASSERT_TRUE(image.save(GoldenPath(name)));
        return;
    }
    QImage golden(GoldenPath(name));
    ASSERT_FALSE(golden.isNull()) << name;
    EXPECT_LE(DifferingShare(image.convertToFormat(QImage::Format_RGB32),
                             golden.convertToFormat(QImage::Format_RGB32)),
              ToleratedShare)
        << name;
}

GraphEntry Graph(const char* scale, double varMin, double varMax, int n) {
    GraphEntry e;
    e.Scale = scale;
    e.VarName = "X";
    e.VarMin = varMin;
    e.VarMax = varMax;
    e.N = n;
    e.RecMin = -2;
    e.RecMax = 8;
    for (int k = 0; k < n; ++k) {
        double t = double(k) / (n - 1);
        e.Low.push_back(-2 + 6 * t * t);
        e.High.push_back(2 + 6 * t);
        e.Mid.push_back(0.5 * (e.Low.back() + e.High.back()));
    }
    e.High[1] = -1e30;  // a sample no combination reached
    e.Low[1] = 1e30;
    return e;
}

QImage DrawGraph(GraphPicture g) {
    g.VertMin = g.VertMax = g.HorMin = g.HorMax = g.VarName = g.RecName = "";
    g.VertScale = g.HorScale = "";
    QImage image(render::GraphFrameSize(), QImage::Format_RGB32);
    QPainter p(&image);
    render::PaintGraph(p, image.rect(), &g, QString(), true);
    return image;
}

GraphSetting Limits(std::optional<double> low, std::optional<double> high) {
    GraphSetting s;
    s.MinLimit = low;
    s.MaxLimit = high;
    s.SamplesPerDecade = 3;
    return s;
}

TEST(RenderGolden, LinearGraphWithBothLimitBands) {
    GraphPicture g = MakeGraphPicture(Graph("0", -2, 8, 6), Limits(0.5, 6.5));
    ExpectLikeGolden(DrawGraph(g), "graph-linear.png");
    // The comparison tells a picture without its bands apart.
    g.LowBand.reset();
    g.HighBand.reset();
    QImage golden(GoldenPath("graph-linear.png"));
    if (!golden.isNull()) {
        EXPECT_GT(DifferingShare(DrawGraph(g), golden.convertToFormat(QImage::Format_RGB32)),
                  ToleratedShare);
    }
}

TEST(RenderGolden, LogarithmicGraphWithOneCurve) {
    GraphSetting s = Limits(std::nullopt, 7);
    s.OnlyGraph = true;
    ExpectLikeGolden(DrawGraph(MakeGraphPicture(Graph("1", 1, 1000, 7), s)), "graph-log.png");
}

void FillRecord(Workspace& ws) {
    ws.DisplayPrecision = Precision5;
    ws.Calc.Reset(2);
    for (int v : {1, 2}) {
        ws.Var[v].Name = v == 1 ? "A" : "B";
        ws.Var[v].Minimum = 0;
        ws.Var[v].Maximum = 5;
        ws.Calc.VarUsed[static_cast<size_t>(v)] = 1;
    }
    ws.Var.MaxCalc();
    WorksheetRecord& r = ws.Work[1];
    r.Name = "Gain";
    r.Formula = "A+B";
    r.Status = "CAUTION";
    r.CalcState = Calculated::ByStandardCalc;
    r.Minimum = 0;
    r.Average = 3.5;
    r.Maximum = 10;
    r.ResultPeaking = 2.8;
    r.MinLimit = 1;
    r.MaxLimit = 9;
    r.SensitivityText = "@0@5@A@1@2@45@#1#@B@1@2@-25@#2#@C@1@2@15@#3#@D@1@2@-10@#4#@E@1@2@5@#5#@";
}

TEST(RenderGolden, ResultsPictureWithBothLimits) {
    Workspace ws;
    FillRecord(ws);
    test::ScriptedUi ui;
    ResultsPicture pic = MakeResultsPicture(ws, ui, 1);
    ASSERT_TRUE(pic.BarsShown);
    pic.MinValue = pic.AverageValue = pic.MaxValue = pic.StdDev = pic.Typical = pic.Title = "";
    pic.MinLimit.Value = pic.MaxLimit.Value = "";
    pic.Status.Results = pic.Status.Probability = "";
    QImage image(render::ResultsPictureSize(), QImage::Format_RGB32);
    QPainter p(&image);
    render::PaintResultsPicture(p, image.rect(), pic);
    p.end();
    ExpectLikeGolden(image, "results-picture.png");
}

TEST(RenderGolden, SensitivityPanelWithFiveRows) {
    Workspace ws;
    FillRecord(ws);
    SensitivityPanel panel = MakeSensitivityPanel(ws, 1);
    ASSERT_EQ(panel.Rows.size(), 5u);
    for (SensitivityBar& row : panel.Rows) row.Name = row.Percent = row.Optimum = "";
    QImage image(render::SensitivityPanelSize(panel), QImage::Format_RGB32);
    QPainter p(&image);
    render::PaintSensitivityPanel(p, image.rect(), panel);
    p.end();
    ExpectLikeGolden(image, "sensitivity-panel.png");
}

}  // namespace
}  // namespace tolvane::ui
