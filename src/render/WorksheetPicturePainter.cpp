/*
 * Paints a Worksheet record's distribution picture at a pixel origin in the painter's font, and
 * supplies the three colours the Variables picture also uses. The layers go in this order: ground,
 * then bars with Min, Max and the average mark, then the name along the top, then the two limit
 * markers with their captions and values (only when bars are shown), and last the text label over
 * all of it. Twip positions become pixels edge by edge through PxRect.
 */
#include "render/WorksheetPicturePainter.h"

#include <QFontMetrics>

#include "render/TwipsToPixels.h"

namespace tolvane::render {

namespace {

void DrawBars(QPainter& p, const WorksheetPicture& pic, QPoint o) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(BarFill());
    // As in the Variables picture, the -1 keeps each outline within its bar's own pixels.
    for (const TwipsRect& bar : pic.Bars) p.drawRect(PxRect(bar, o).adjusted(0, 0, -1, -1));

    const QFontMetrics fm(p.font());
    const int under = o.y() + Px(picture::BaseLine) + 1;
    const int left = o.x() + Px(picture::FirstBarLeft), right = o.x() + Px(picture::LastBarRight);
    p.setPen(Qt::black);
    p.drawText(QRect(left, under, right - left, fm.height()), Qt::AlignLeft | Qt::AlignTop, "Min");
    p.drawText(QRect(left, under, right - left, fm.height()), Qt::AlignRight | Qt::AlignTop, "Max");
    const int avg = o.x() + Px(pic.AverageX);
    // The average mark is a "|" centred in a 40-pixel box on AverageX, on the same row as "Min"
    // and "Max".
    p.drawText(QRect(avg - 20, under, 40, fm.height()), Qt::AlignHCenter | Qt::AlignTop, "|");
}

// The caption stands beside the marker on the side away from the other limit, so that two
// limits close together keep both captions readable; the value is centred under the marker.
void DrawLimit(QPainter& p, const PictureLimit& limit, const char* caption, bool captionLeft,
               QPoint o) {
    if (!limit.Shown) return;
    const QFontMetrics fm(p.font());
    QRect marker = PxRect(limit.Marker, o);
    // A limit narrower than a pixel rounds to a width of 0 or 1; two pixels keep it visible.
    if (marker.width() < 2) marker.setWidth(2);
    p.fillRect(marker, LimitColour());
    p.setPen(LimitColour());
    const int w = fm.horizontalAdvance(caption) + 4;
    // QRect::right() is the last pixel column. So +4 on the right and -3 on the left both leave a
    // 3-pixel gap between the marker and its caption.
    QRect captionRect(captionLeft ? marker.left() - 3 - w : marker.right() + 4, marker.top(), w,
                      fm.height());
    p.drawText(captionRect, (captionLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop, caption);
    const QString value = QString::fromStdString(limit.Value);
    const int vw = fm.horizontalAdvance(value) + 4;
    // Values sit on the second text line under the base line, below the Min and Max row.
    const int valueTop = o.y() + Px(picture::BaseLine) + fm.height() + 1;
    p.drawText(QRect(marker.center().x() - vw / 2, valueTop, vw, fm.height()),
               Qt::AlignHCenter | Qt::AlignTop, value);
}

void DrawTextLabel(QPainter& p, const WorksheetPicture& pic, QPoint o) {
    if (!pic.TextShown || pic.Text.empty()) return;
    p.setPen(pic.TextAlert ? LimitColour() : QColor(Qt::black));
    // Spans the bars area at full height and is drawn last, so it lies over the bars and limits.
    // TextAlert draws it in the limit colour.
    QRect area(o.x(), o.y(), Px(picture::BarsAreaWidth), Px(picture::Height));
    p.drawText(area, Qt::AlignHCenter | Qt::AlignTop, QString::fromStdString(pic.Text));
}

}  // namespace

QColor PictureGround() {
    return QColor(0, 255, 255);
}
QColor BarFill() {
    return QColor(255, 255, 0);
}
QColor LimitColour() {
    return QColor(255, 0, 0);
}

QSize WorksheetPictureSize() {
    return QSize(Px(picture::BarsAreaWidth), Px(picture::Height));
}

void PaintWorksheetPicture(QPainter& p, const WorksheetPicture& pic, QPoint o) {
    p.save();
    p.fillRect(QRect(o, WorksheetPictureSize()), PictureGround());
    if (pic.BarsShown) DrawBars(p, pic, o);
    const QFontMetrics fm(p.font());
    if (!pic.Name.empty()) {
        p.setPen(Qt::black);
        QString name = QString::fromStdString(pic.Name);
        int w = fm.horizontalAdvance(name) + 4;
        p.drawText(QRect(o.x() + Px(picture::NameCentre) - w / 2, o.y(), w, fm.height()),
                   Qt::AlignHCenter | Qt::AlignTop, name);
    }
    if (pic.BarsShown) {
        DrawLimit(p, pic.MinLimit, "MinLim", true, o);
        DrawLimit(p, pic.MaxLimit, "MaxLim", false, o);
    }
    DrawTextLabel(p, pic, o);
    p.restore();
}

}  // namespace tolvane::render
