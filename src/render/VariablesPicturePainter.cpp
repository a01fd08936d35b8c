/*
 * Paints the Variables window's distribution picture at a pixel origin, in the painter's own font.
 * It fills the ground, then draws either the bars with their labels or, when no bars are shown,
 * the text centred in the picture. Bar positions arrive in twips and are converted to pixels with
 * Px and PxRect.
 */
#include "render/VariablesPicturePainter.h"

#include <QFontMetrics>

#include "render/TwipsToPixels.h"
#include "render/WorksheetPicturePainter.h"

namespace tolvane::render {

namespace {

void DrawBars(QPainter& p, const VariablesPicture& pic, QPoint o) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(BarFill());
    // Shrunk by one pixel because a one-pixel outline of a QRect covers one extra column and row.
    // Without this, neighbouring bars would overlap.
    for (const TwipsRect& bar : pic.Bars) p.drawRect(PxRect(bar, o).adjusted(0, 0, -1, -1));

    const QFontMetrics fm(p.font());
    // One pixel under the base line. "Min" and "Max" share one box spanning the bars, aligned to
    // its left and right ends.
    const int under = o.y() + Px(varpicture::BaseLine) + 1;
    const int left = o.x() + Px(varpicture::FirstBarLeft);
    const int right = o.x() + Px(varpicture::LastBarRight);
    p.setPen(Qt::black);
    p.drawText(QRect(left, under, right - left, fm.height()), Qt::AlignLeft | Qt::AlignTop, "Min");
    p.drawText(QRect(left, under, right - left, fm.height()), Qt::AlignRight | Qt::AlignTop, "Max");
    const int mode = o.x() + Px(pic.ModeX);
    // A 40-pixel box centred on ModeX puts the mark under that position.
    p.drawText(QRect(mode - 20, under, 40, fm.height()), Qt::AlignHCenter | Qt::AlignTop, "|");

    if (pic.Name.empty()) return;
    const QString name = QString::fromStdString(pic.Name);
    const int w = fm.horizontalAdvance(name) + 4;
    // The name's bottom meets the top of the tallest bar, and the name is centred on NameCentre.
    // The 4 spare pixels widen its box beyond the measured advance.
    const int top = o.y() + Px(varpicture::BaseLine - varpicture::TallestBar) - fm.height();
    p.drawText(QRect(o.x() + Px(varpicture::NameCentre) - w / 2, top, w, fm.height()),
               Qt::AlignHCenter | Qt::AlignTop, name);
}

}  // namespace

QSize VariablesPictureSize() {
    return QSize(Px(varpicture::Width), Px(varpicture::Height));
}

void PaintVariablesPicture(QPainter& p, const VariablesPicture& pic, QPoint o) {
    p.save();
    p.fillRect(QRect(o, VariablesPictureSize()), PictureGround());
    if (pic.BarsShown) {
        DrawBars(p, pic, o);
    } else if (!pic.Text.empty()) {
        p.setPen(Qt::black);
        p.drawText(QRect(o, VariablesPictureSize()), Qt::AlignCenter,
                   QString::fromStdString(pic.Text));
    }
    p.restore();
}

}  // namespace tolvane::render
