/*
 * Paints the Graph window's frame in twips, scaled as a whole to fit a pixel area. PaintGraph
 * translates and scales the painter once and fills the frame and the plot grounds. Labels then
 * places the texts around the plot in frame coordinates. Plot draws bands, grid and curves after
 * the origin moves to the plot's corner and drawing is clipped to the picture's size.
 * GraphPlotRect uses the same scale and offset, so its rectangle matches the painted plot. Save
 * and restore calls leave the caller's painter state as it was.
 */
#include "render/GraphPainter.h"

#include <QFont>
#include <QPen>

#include "render/QtColour.h"
#include "render/TwipsToPixels.h"

namespace tolvane::render {

namespace {

using namespace graphframe;

// The height of one text line box, in twips.
constexpr int LabelHeight = 240;

QColor FrameGround() {
    return FromBgr(0x0040C0);
}
QColor PlotGround() {
    return FromBgr(0x404040);
}

double ScaleFor(QRect area) {
    // The smaller ratio makes the whole frame fit; for a 1645×500 area it is min(0.2, 0.134), so
    // the frame is narrower than the area and the right side stays unpainted.
    return std::min(area.width() / double(Width), area.height() / double(Height));
}

QPen Cosmetic(const QColor& c, Qt::PenStyle style = Qt::SolidLine) {
    // Cosmetic pens keep their width and dot pattern in device pixels, whatever the twips scale.
    QPen pen(c, 0, style);
    pen.setCosmetic(true);
    return pen;
}

QColor LineColour(GridLineKind kind) {
    switch (kind) {
        case GridLineKind::Zero:
            return Qt::white;
        case GridLineKind::Minor:
            return QColor(0, 128, 128);
        // Major, Decade and any other kind share this colour.
        default:
            return QColor(0, 0, 255);
    }
}

Qt::PenStyle LineStyle(GridLineKind kind) {
    // Only Major and Decade lines are solid; Zero, Minor and the rest are dotted.
    return kind == GridLineKind::Major || kind == GridLineKind::Decade ? Qt::SolidLine
                                                                       : Qt::DotLine;
}

void Text(QPainter& p, const QRectF& r, int flags, const std::string& text) {
    p.drawText(r, flags, QString::fromStdString(text));
}

void Labels(QPainter& p, const GraphPicture& g) {
    // The plot's extent comes from the picture's own Width and Height, so the labels follow it.
    const double plotRight = PlotLeft + g.Width, plotBottom = PlotTop + g.Height;
    p.setPen(Qt::white);
    const int right = Qt::AlignRight | Qt::AlignVCenter;
    // The ends of the value axis stand inside its height, clear of the variable's labels below.
    Text(p, QRectF(0, PlotTop - 30, PlotLeft - 60, LabelHeight), Qt::AlignRight | Qt::AlignTop,
         g.VertMax);
    Text(p, QRectF(0, plotBottom - LabelHeight, PlotLeft - 60, LabelHeight),
         Qt::AlignRight | Qt::AlignBottom, g.VertMin);
    const int centred = Qt::AlignHCenter | Qt::AlignTop;
    Text(p, QRectF(PlotLeft - 800, plotBottom + 40, 1600, LabelHeight), centred, g.HorMin);
    Text(p, QRectF(plotRight - 800, plotBottom + 40, 1600, LabelHeight), centred, g.HorMax);
    // This column lies right of the plot and stops 150 twips short of the frame's edge; the
    // vertical scale text takes its upper half and the horizontal scale text its lower half.
    const QRectF scales(plotRight + 90, PlotTop, Width - plotRight - 150, g.Height);
    Text(p, scales.adjusted(0, 0, 0, -g.Height / 2),
         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, g.VertScale);
    Text(p, scales.adjusted(0, g.Height / 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
         g.HorScale);
    p.setPen(QColor(255, 255, 0));
    // Centred under the plot, on the same line as the ends of the variable axis.
    Text(p, QRectF(PlotLeft, plotBottom + 40, g.Width, LabelHeight), centred, g.VarName);
    // The box is two lines tall and centred on the plot's middle, so the record name can wrap to
    // two lines.
    Text(p, QRectF(0, PlotTop + g.Height / 2 - LabelHeight, PlotLeft - 60, 2 * LabelHeight),
         right | Qt::TextWordWrap, g.RecName);
}

void Plot(QPainter& p, const GraphPicture& g) {
    const QColor band(128, 0, 0);
    // Bands come first, so the grid and the curves are drawn over them.
    if (g.LowBand)
        p.fillRect(QRectF(g.LowBand->Left, g.LowBand->Top, g.LowBand->Width, g.LowBand->Height),
                   band);
    if (g.HighBand)
        p.fillRect(QRectF(g.HighBand->Left, g.HighBand->Top, g.HighBand->Width, g.HighBand->Height),
                   band);
    for (const GridLine& l : g.ValueLines) {
        p.setPen(Cosmetic(LineColour(l.Kind), LineStyle(l.Kind)));
        p.drawLine(QPointF(0, l.Pos), QPointF(g.Width, l.Pos));
    }
    // Vertical lines stop graph::BottomMargin above the bottom of the picture.
    const double yb = g.Height - graph::BottomMargin;
    for (const GridLine& l : g.VariableLines) {
        p.setPen(Cosmetic(LineColour(l.Kind), LineStyle(l.Kind)));
        p.drawLine(QPointF(l.Pos, l.Kind == GridLineKind::Minor ? 1 : 0), QPointF(l.Pos, yb));
    }
    const QColor yellow(255, 255, 0);
    for (const GraphCurve& c : g.Curves) {
        p.setPen(Cosmetic(ToQColor(c.Colour)));
        // Consecutive points are joined; a curve of one point gets no line but still gets its box.
        for (size_t k = 1; k < c.Points.size(); ++k)
            p.drawLine(QPointF(c.Points[k - 1].X, c.Points[k - 1].Y),
                       QPointF(c.Points[k].X, c.Points[k].Y));
        p.setPen(Cosmetic(yellow));
        p.setBrush(Qt::NoBrush);
        for (const TwipsPoint& pt : c.Points) {
            // The box is 2×PointHalf on each side and centred on the point; it is left unfilled
            // because the brush was cleared.
            p.drawRect(QRectF(pt.X - graph::PointHalf, pt.Y - graph::PointHalf,
                              2 * graph::PointHalf, 2 * graph::PointHalf));
            p.drawPoint(QPointF(pt.X, pt.Y));
        }
    }
}

}  // namespace

QSize GraphFrameSize() {
    // For example, 8225 twips at 15 twips per pixel round to 548 pixels.
    return QSize(qRound(Width / TwipsPerPixel), qRound(Height / TwipsPerPixel));
}

QRectF GraphPlotRect(QRect area) {
    const double s = ScaleFor(area);
    // With s = 0.2 and an area at (10, 20), the plot starts at (10+1650×0.2, 20+300×0.2) = (340,
    // 80).
    return QRectF(area.left() + PlotLeft * s, area.top() + PlotTop * s, graph::PlotWidth * s,
                  graph::PlotHeight * s);
}

void PaintGraph(QPainter& p, QRect area, const GraphPicture* g, const QString& message,
                bool axesShown) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.translate(area.topLeft());
    // The same factor on both axes keeps the frame's shape.
    p.scale(ScaleFor(area), ScaleFor(area));
    p.fillRect(QRectF(0, 0, Width, Height), FrameGround());
    QFont font("Arial");
    font.setBold(true);
    font.setPixelSize(165);  // twips: 8 points
    p.setFont(font);
    const QRectF plot(PlotLeft, PlotTop, graph::PlotWidth, graph::PlotHeight);
    p.fillRect(plot, PlotGround());
    // Without a picture, or with the axes hidden, only the two grounds and any message are
    // painted.
    if (g && axesShown) {
        Labels(p, *g);
        // When Drawn is false, the labels appear but the plot stays empty.
        if (g->Drawn) {
            p.save();
            p.translate(PlotLeft, PlotTop);
            // The clip keeps bands and curves that run past the picture's size from spilling onto
            // the frame.
            p.setClipRect(QRectF(0, 0, g->Width, g->Height));
            Plot(p, *g);
            p.restore();
        }
    }
    if (!message.isEmpty()) {
        p.setPen(QColor(255, 255, 0));
        // The message is drawn last, so it stands over everything painted in the plot.
        p.drawText(plot, Qt::AlignCenter | Qt::TextWordWrap, message);
    }
    p.restore();
}

}  // namespace tolvane::render
