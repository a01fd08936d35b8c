// The desktop program: the start-up window, and the Worksheet with the file named on the command
// line, if any (a file opened from the desktop).
#include <QApplication>
#include <QTextStream>

#include "app/Startup.h"
#include "ui/DesktopProgram.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tolvane");
    QApplication::setApplicationVersion(TOLVANE_VERSION);
    QApplication::setQuitOnLastWindowClosed(false);
    QStringList args = QApplication::arguments();
    if (args.size() > 2) {
        QTextStream(stderr) << "usage: tolvane [FILE.TV]\n";
        return 2;
    }
    tolvane::ui::DesktopProgram program(QString("Version ") + TOLVANE_VERSION);
    if (!program.Start(tolvane::DefaultProgramFolder())) return 1;
    if (args.size() == 2) program.OpenFile(args[1]);
    return QApplication::exec();
}
