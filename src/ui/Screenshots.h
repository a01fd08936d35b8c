#pragma once
// PNG pictures of the desktop program's windows in typical states, written into a folder for
// review: what a user would see, drawn by the real widgets on any Qt platform (offscreen too).

#include <QString>
#include <QStringList>

namespace tolvane::ui {

// Writes the pictures into folder, working the example documents of examplesFolder; returns
// the files written. Messages and prompts that come up on the way take their defaults.
QStringList WriteScreenshots(const QString& folder, const QString& examplesFolder);

}  // namespace tolvane::ui
