/*
 * Paints the sensitivity panel, laid out in twips, at a single scale that makes its fixed twip
 * width fill the area's width. The area's height, converted back to twips, decides how much of the
 * panel shows, and the clip cuts off anything below. The ground always fills the area; the
 * headings, rows and Average line follow only when the panel is Shown.
 */
#include "render/SensitivityPanelPainter.h"

#include <QFont>

#include "render/QtColour.h"
#include "render/TwipsToPixels.h"

namespace tolvane::render {

namespace {

using namespace sensitivity;

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

QSize SensitivityPanelSize(const SensitivityPanel& panel) {
    // Never shorter than five rows, so a panel with few rows or none still gets a block of fixed
    // height.
    return QSize(qRound(sensitivitypanel::Width / TwipsPerPixel),
                 qRound(std::max(panel.Height, 5 * RowHeight) / TwipsPerPixel));
}

void PaintSensitivityPanel(QPainter& p, QRect area, const SensitivityPanel& panel) {
    p.save();
    p.setClipRect(area);
    p.translate(area.topLeft());
    // Both axes use the one scale taken from the width. height is the area's height in twips, so
    // the ground covers the whole area however tall it is.
    const double s = area.width() / double(sensitivitypanel::Width);
    p.scale(s, s);
    const double height = area.height() / s;
    p.fillRect(QRectF(0, 0, sensitivitypanel::Width, height), FromBgr(0xC0FFC0));
    // This early exit restores the painter too; otherwise the clip and transform would stay on the
    // caller's painter.
    if (!panel.Shown) {
        p.restore();
        return;
    }
    QFont font("Arial");
    font.setBold(true);
    font.setPixelSize(150);
    p.setFont(font);
    p.setPen(Qt::black);
    const int top = Qt::AlignTop;
    p.drawText(QRectF(NameLeft, 20, NameWidth + AreaLeft, RowHeight), Qt::AlignLeft | top,
               Q(panel.ScanLabel));
    p.drawText(QRectF(AreaLeft, 20, AreaWidth, RowHeight), Qt::AlignHCenter | top, "SENSITIVITIES");
    p.drawText(QRectF(OptimumLeft, 20, sensitivitypanel::Width - OptimumLeft, RowHeight),
               Qt::AlignLeft | top, "OPTIMUM");
    for (const SensitivityBar& row : panel.Rows) {
        const TwipsRect& b = row.Bar;
        // Each bar is inset 15 twips at the top and bottom, leaving a gap between rows. Negative
        // picks the other fill.
        p.fillRect(QRectF(b.Left, b.Top, b.Width, b.Height).adjusted(0, 15, 0, -15),
                   row.Negative ? FromBgr(0x40C0) : FromBgr(0x80FF));
        // Every row's labels keep the same offset from their bar that the first row's labels have
        // from the first bar.
        const double labelTop = b.Top + (FirstLabelTop - FirstBarTop);
        p.setPen(Qt::black);
        p.drawText(QRectF(NameLeft, labelTop, NameWidth, RowHeight), Qt::AlignRight | top,
                   Q(row.Name));
        p.drawText(QRectF(PercentLeft, labelTop, OptimumLeft - PercentLeft - 60, RowHeight),
                   Qt::AlignLeft | top, Q(row.Percent));
        p.drawText(QRectF(OptimumLeft, labelTop, sensitivitypanel::Width - OptimumLeft, RowHeight),
                   Qt::AlignLeft | top, Q(row.Optimum));
    }
    const TwipsRect& m = panel.AverageMark;
    QPen green(QColor(0, 160, 0), 0);
    // A cosmetic pen, so the line stays one device pixel wide at any scale.
    green.setCosmetic(true);
    p.setPen(green);
    const double x = m.Left + m.Width / 2.0;
    p.drawLine(QPointF(x, m.Top), QPointF(x, m.Bottom()));
    p.restore();
}

}  // namespace tolvane::render
