/*
 * Paints the Results window's probability picture, which is laid out in twips, into any area of a
 * QPainter. PaintResultsPicture translates and scales the painter once, so every helper below
 * draws in the picture's own twip coordinates. It paints in layers: the ground; then, when
 * BarsShown, the bars with their pointer, captions, values and limit markers; the two text columns
 * in every case; and last the message, which can first blank everything under it. The closing
 * restore undoes every pen, brush, font and transform change, so callers keep their painter state.
 */
#include "render/ResultsPicturePainter.h"

#include <QFont>
#include <QFontMetricsF>

#include "render/QtColour.h"
#include "render/StatusChip.h"
#include "render/TwipsToPixels.h"

namespace tolvane::render {

namespace {

using namespace results;

// Positions in twips within the picture. One text line is LineHeight twips, which is 15 pixels at
// 15 twips to a pixel.
constexpr int LineHeight = 225;
constexpr int CaptionTop = 1660;
constexpr int ValueTop = 1900;
constexpr int PointerY = 1595;
constexpr int LeftColumn = 100;
constexpr int LeftColumnWidth = 1800;
constexpr int RightColumn = 6050;
// Leaves 100 twips at the right edge, the same as LeftColumn's distance from the left edge.
constexpr int RightColumnWidth = Width - RightColumn - 100;

// Takes the smaller of the two ratios, so the whole picture fits and keeps its shape. An area
// exactly Height tall but twice Width wide scales by 1 and leaves its right half unpainted.
double ScaleFor(QRect area) {
    return std::min(area.width() / double(Width), area.height() / double(Height));
}

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

QRectF R(const TwipsRect& r) {
    return QRectF(r.Left, r.Top, r.Width, r.Height);
}

// A value label whose left edge stands 0.6 of its width before `anchor`.
void ValueAt(QPainter& p, double anchor, double top, const std::string& text) {
    const QString t = Q(text);
    // A label 1000 twips wide gets a box that starts 600 twips left of the anchor; the 30 extra
    // twips widen the box beyond the measured text.
    const double w = QFontMetricsF(p.font()).horizontalAdvance(t);
    p.drawText(QRectF(anchor - 0.6 * w, top, w + 30, LineHeight), Qt::AlignLeft | Qt::AlignTop, t);
}

void Centred(QPainter& p, double x, double top, const QString& text) {
    p.drawText(QRectF(x - 1000, top, 2000, LineHeight), Qt::AlignHCenter | Qt::AlignTop, text);
}

void Scale(QPainter& p, const ResultsPicture& pic) {
    // Pen width 0 is Qt's cosmetic line, so outlines stay one pixel thin at any scale.
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(QColor(255, 255, 0));
    for (const TwipsRect& bar : pic.Bars) p.drawRect(R(bar));
    // Each tick runs from the base line up to 40 twips below the pointer's level.
    p.drawLine(QPointF(FirstBarLeft, BaseLine), QPointF(FirstBarLeft, PointerY + 40));
    p.drawLine(QPointF(RightTick, BaseLine), QPointF(RightTick, PointerY + 40));
    // The bent pointer from under the AVERAGE caption to the Average's true place.
    p.drawLine(QPointF(MiddleBarCentre, CaptionTop), QPointF(MiddleBarCentre, PointerY));
    p.drawLine(QPointF(MiddleBarCentre, PointerY), QPointF(pic.AverageX, PointerY));
    p.drawLine(QPointF(pic.AverageX, PointerY), QPointF(pic.AverageX, BaseLine));
}

// Both captions stand to the left of their markers, clear of the status on the right.
void Limit(QPainter& p, const ResultsLimit& limit, const QString& caption) {
    if (!limit.Shown) return;
    const QColor red(255, 0, 0);
    p.fillRect(R(limit.Marker), red);
    p.setPen(red);
    const QRectF m = R(limit.Marker);
    // The caption box ends 30 twips before the marker's left edge and is right-aligned, so the
    // caption ends just left of the marker whatever its length. The value is centred one line plus
    // 20 twips above the marker's top.
    p.drawText(QRectF(m.left() - 1230, m.top(), 1200, LineHeight), Qt::AlignRight | Qt::AlignTop,
               caption);
    Centred(p, m.center().x(), m.top() - LineHeight - 20, Q(limit.Value));
}

void Columns(QPainter& p, const ResultsPicture& pic) {
    p.setPen(Qt::black);
    const int flags = Qt::AlignLeft | Qt::AlignTop;
    p.drawText(QRectF(LeftColumn, 700, LeftColumnWidth, LineHeight), flags, "STANDARD DEVIATION:");
    p.drawText(QRectF(LeftColumn, 700 + LineHeight, LeftColumnWidth, LineHeight), flags,
               Q(pic.StdDev));
    if (pic.TypicalShown) {
        p.drawText(QRectF(LeftColumn, 1200, LeftColumnWidth, LineHeight), flags,
                   "TYPICAL (Median):");
        p.drawText(QRectF(LeftColumn, 1200 + LineHeight, LeftColumnWidth, LineHeight), flags,
                   Q(pic.Typical));
    }
    // With no status colour the word is black, and StatusChipFor turns black into plain black
    // letters with no chip.
    const QColor colour = pic.Status.Colour ? ToQColor(*pic.Status.Colour) : QColor(Qt::black);
    p.drawText(QRectF(RightColumn, 400, RightColumnWidth, LineHeight), flags, "STATUS");
    // The status colour as the word's own ground keeps yellow and green words readable on cyan.
    const StatusChip chip = StatusChipFor(colour);
    const QString word = Q(pic.Status.Results);
    // Adds 60 twips of padding, 30 on each side of the centred word. An empty word gets no fill.
    const double w = QFontMetricsF(p.font()).horizontalAdvance(word) + 60;
    const QRectF wordRect(RightColumn, 400 + LineHeight + 20, w, LineHeight);
    if (chip.Background.isValid() && !word.isEmpty()) p.fillRect(wordRect, chip.Background);
    p.setPen(chip.Text);
    p.drawText(wordRect, Qt::AlignHCenter | Qt::AlignTop, word);
    if (!pic.Status.Probability.empty()) {
        // When a chip is shown, the probability line is drawn in the status colour itself.
        // Otherwise it takes the letters' colour, which is then black.
        p.setPen(chip.Background.isValid() ? chip.Background : chip.Text);
        p.drawText(QRectF(RightColumn, 950, RightColumnWidth, LineHeight), flags,
                   Q(pic.Status.Probability));
    }
}

}  // namespace

QSize ResultsPictureSize() {
    // Rounded to whole pixels at 15 twips to a pixel.
    return QSize(qRound(Width / TwipsPerPixel), qRound(Height / TwipsPerPixel));
}

void PaintResultsPicture(QPainter& p, QRect area, const ResultsPicture& pic) {
    p.save();
    p.translate(area.topLeft());
    p.scale(ScaleFor(area), ScaleFor(area));
    const QRectF whole(0, 0, Width, Height);
    p.fillRect(whole, FromBgr(0xFFFF00));
    QFont font("Arial");
    font.setBold(true);
    // 150 twips is 10 pixels at the picture's own scale. Because the painter is scaled, text keeps
    // its place relative to the bars at any area size.
    font.setPixelSize(150);
    p.setFont(font);
    if (pic.BarsShown) {
        Scale(p, pic);
        p.setPen(Qt::black);
        Centred(p, FirstBarLeft, CaptionTop, "MIN");
        Centred(p, MiddleBarCentre, CaptionTop + 70, "AVERAGE");
        Centred(p, LastBarRight, CaptionTop, "MAX");
        ValueAt(p, FirstBarLeft, ValueTop + 70, pic.MinValue);
        ValueAt(p, MiddleBarCentre, ValueTop + 70, pic.AverageValue);
        ValueAt(p, LastBarRight, ValueTop + 70, pic.MaxValue);
        Limit(p, pic.MinLimit, "MinLim");
        Limit(p, pic.MaxLimit, "MaxLim");
        p.setPen(Qt::black);
        p.drawText(QRectF(RightColumn, 60, RightColumnWidth, LineHeight),
                   Qt::AlignLeft | Qt::AlignTop, Q(pic.Title));
    }
    Columns(p, pic);
    // The message is drawn last. With MessageOpaque the ground is repainted first, so the message
    // hides the bars and columns instead of lying over them.
    if (!pic.Message.empty()) {
        if (pic.MessageOpaque) p.fillRect(whole, FromBgr(0xFFFF00));
        p.setPen(pic.MessageAlert ? QColor(255, 0, 0) : QColor(Qt::black));
        p.drawText(QRectF(0, 0, Width, Height), Qt::AlignHCenter | Qt::AlignTop, Q(pic.Message));
    }
    p.restore();
}

}  // namespace tolvane::render
