/*
 * A fixed-size widget that holds one WorksheetPicture and paints it with the worksheet renderer at
 * its top-left corner. SetPicture replaces the held picture and schedules a repaint.
 */
#include "ui/PictureCanvas.h"

#include <QPainter>

#include "render/WorksheetPicturePainter.h"

namespace tolvane::ui {

PictureCanvas::PictureCanvas(QWidget* parent) : QWidget(parent) {
    setToolTip("Probability distribution will appear here unless data incomplete or Min=Max ");
    setFixedSize(render::WorksheetPictureSize());
    // Until a record is shown.
    picture_.TextShown = true;
    picture_.Text = DistributionNotAvailable;
}

void PictureCanvas::SetPicture(const WorksheetPicture& picture) {
    picture_ = picture;
    update();
}

QSize PictureCanvas::sizeHint() const {
    return render::WorksheetPictureSize();
}

void PictureCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    render::PaintWorksheetPicture(painter, picture_, QPoint(0, 0));
}

}  // namespace tolvane::ui
