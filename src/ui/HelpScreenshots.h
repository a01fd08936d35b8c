#pragma once
// The pictures of the help for review: the data-entry help beside the Worksheet's formula, the
// Math Terms and Status Terms, the About window and System Info.

#include <QString>
#include <QStringList>

namespace tolvane::ui {

class DesktopProgram;

// Needs the program's Worksheet window open.
void WriteHelpScreenshots(DesktopProgram& program, const QString& folder, QStringList& written);

}  // namespace tolvane::ui
