#pragma once
// The pictures of the program's frame for review: the start-up window, the Worksheet window
// with a calculated example, the prompt, the choice dialog and the progress window mid-run.

#include <QString>
#include <QStringList>

namespace tolvane::ui {

void WriteShellScreenshots(const QString& folder, const QString& examplesFolder,
                           QStringList& written);

}  // namespace tolvane::ui
