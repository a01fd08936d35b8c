/*
 * Writes a picture drawn by a PaintPicture callback to a file. ExportActions makes two actions
 * whose slots ask for a path through askFile, then call ExportPicture with the owner's size at
 * that moment and a scale of 1 or 2. ExportPicture chooses SVG by the file extension and writes a
 * PNG otherwise. A failed write shows a warning.
 */
#include "ui/PictureExport.h"

#include <QFileDialog>
#include <QImage>
#include <QMessageBox>
#include <QSvgGenerator>
#include <QWidget>

namespace tolvane::ui {

namespace {

// Fails when the painter cannot begin on the generator; otherwise the result is end()'s success.
// The view box equals the size, so the callback draws in logical pixels.
bool ExportSvg(const QString& path, QSize size, const PaintPicture& paint) {
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle("Tolvane");
    QPainter p;
    if (!p.begin(&svg)) return false;
    paint(p, QRect(QPoint(0, 0), size));
    return p.end();
}

}  // namespace

bool ExportPicture(const QString& path, QSize size, int scale, const PaintPicture& paint) {
    if (path.endsWith(".svg", Qt::CaseInsensitive)) return ExportSvg(path, size, paint);
    // For example, a 400×300 picture at scale 2 becomes an 800×600 image with pixel ratio 2, while
    // paint still draws into a 400×300 rectangle.
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    // A new QImage's pixels are uninitialised; filling it with white gives the PNG an opaque white
    // background.
    image.fill(Qt::white);
    {
        // The scope ends the painter before the image is saved.
        QPainter p(&image);
        p.setRenderHint(QPainter::TextAntialiasing);
        paint(p, QRect(QPoint(0, 0), size));
    }
    // The format is always PNG, whatever the path's extension.
    return image.save(path, "PNG");
}

QString AskPictureFile(QWidget* parent) {
    QString chosen;
    QString path = QFileDialog::getSaveFileName(
        parent, "Export Picture", QString(), "PNG pictures (*.png);;SVG drawings (*.svg)", &chosen);
    // An empty path (cancelled), or one already ending in .png or .svg, is returned as it is. Any
    // other name gets the chosen filter's extension: "plot" under the SVG filter becomes
    // "plot.svg", and "plot.jpg" becomes "plot.jpg.png".
    if (path.isEmpty() || path.endsWith(".png", Qt::CaseInsensitive) ||
        path.endsWith(".svg", Qt::CaseInsensitive))
        return path;
    return path + (chosen.contains("svg") ? ".svg" : ".png");
}

QList<QAction*> ExportActions(QWidget* owner, const QString& prefix, const PaintPicture& paint,
                              const std::function<QString(QWidget*)>& askFile) {
    QList<QAction*> actions;
    const struct {
        const char* name;
        const char* caption;
        int scale;
    } kinds[] = {{"Export", "&Export Picture...", 1}, {"Export2x", "Export Picture at &2x...", 2}};
    for (const auto& kind : kinds) {
        auto* a = new QAction(kind.caption, owner);
        a->setObjectName(prefix + kind.name);
        const int scale = kind.scale;
        // paint and askFile are captured by value, so the actions keep them after this function
        // returns.
        QObject::connect(a, &QAction::triggered, owner, [owner, paint, askFile, scale] {
            const QString path = askFile(owner);
            if (path.isEmpty()) return;
            if (!ExportPicture(path, owner->size(), scale, paint))
                QMessageBox::warning(owner, "EXPORT",
                                     "The picture could not be written to\n" + path);
        });
        actions << a;
    }
    return actions;
}

}  // namespace tolvane::ui
