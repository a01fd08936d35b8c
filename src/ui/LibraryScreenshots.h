#pragma once
// The pictures of the library windows for review: the Variables window over a library with
// linear, logarithmic and skewed variables and a constant, and the Equations window with a
// formatted note.

#include <QString>
#include <QStringList>

namespace tolvane {
class Ui;
}

namespace tolvane::ui {

void WriteLibraryScreenshots(const QString& folder, Ui& ui, QStringList& written);

}  // namespace tolvane::ui
