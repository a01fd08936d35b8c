#pragma once
// A drawn picture written as a PNG file, at the size the window shows it or at twice that for
// print, or as an SVG drawing, for engineers to paste into their own documents.

#include <QAction>
#include <QPainter>
#include <QString>
#include <functional>

namespace tolvane::ui {

using PaintPicture = std::function<void(QPainter&, QRect)>;

// Draws the picture of `size` logical pixels and writes it to path: an SVG drawing when the name
// ends in ".svg", otherwise a PNG image of `scale` device pixels to each logical one.
bool ExportPicture(const QString& path, QSize size, int scale, const PaintPicture& paint);

// The two export commands ("Export Picture..." and "Export Picture at 2x...") for a widget whose
// picture `paint` draws at the widget's size; askFile gives the file (empty: cancelled). The
// actions are named prefix + "Export" and prefix + "Export2x".
QList<QAction*> ExportActions(QWidget* owner, const QString& prefix, const PaintPicture& paint,
                              const std::function<QString(QWidget*)>& askFile);

// The save dialog for a PNG or SVG file.
QString AskPictureFile(QWidget* parent);

}  // namespace tolvane::ui
