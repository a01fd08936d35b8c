// tolvane-screenshots FOLDER: writes PNG pictures of the desktop program's windows in typical
// states into FOLDER, for review. Runs without a display on Qt's offscreen platform.
#include "ui/Screenshots.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char** argv) {
    if (argc != 2) {
        QTextStream(stderr) << "usage: tolvane-screenshots FOLDER\n";
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Absolute before any window is made: the program's start-up changes the current folder.
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QStringList files = tolvane::ui::WriteScreenshots(folder, TOLVANE_EXAMPLES_FOLDER);
    for (const QString& f : files) QTextStream(stdout) << f << "\n";
    return files.isEmpty() ? 1 : 0;
}
