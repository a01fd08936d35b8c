/*
 * Holds two painting canvases, each keeping its own copy of the data it was last given and passing
 * that copy to a render painter on every repaint. Setting new data stores it and schedules a
 * repaint. The sensitivity canvas also fixes its height from the panel's measured size.
 */
#include "ui/ResultsCanvases.h"

#include <QPainter>

#include "render/ResultsPicturePainter.h"
#include "render/SensitivityPanelPainter.h"

namespace tolvane::ui {

ResultsPictureCanvas::ResultsPictureCanvas(QWidget* parent) : QWidget(parent) {
    // The canvas may shrink to half the picture's natural size. The size hint asks for the full
    // size.
    setMinimumSize(render::ResultsPictureSize() / 2);
}

void ResultsPictureCanvas::SetPicture(const ResultsPicture& picture) {
    picture_ = picture;
    update();
}

QSize ResultsPictureCanvas::sizeHint() const {
    return render::ResultsPictureSize();
}

void ResultsPictureCanvas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The background is filled before the painter draws over the same rectangle.
    p.fillRect(rect(), QColor(0, 255, 255));
    render::PaintResultsPicture(p, rect(), picture_);
}

SensitivityCanvas::SensitivityCanvas(QWidget* parent) : QWidget(parent) {
    // Starting from an empty panel gives the canvas a fixed height before any data arrives.
    SetPanel({});
}

void SensitivityCanvas::SetPanel(const SensitivityPanel& panel) {
    panel_ = panel;
    // As wide as the scroll area shows it; as high as its rows need.
    setFixedHeight(render::SensitivityPanelSize(panel_).height());
    update();
}

void SensitivityCanvas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    render::PaintSensitivityPanel(p, rect(), panel_);
}

}  // namespace tolvane::ui
