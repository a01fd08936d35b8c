// The desktop program: the start-up window, and the Worksheet with the file named on the command
// line, if any (a file opened from the desktop).
#include <QApplication>
#include <QTextStream>
#include <cstdio>
#include <cstring>

#include "app/InstalledFiles.h"
#include "app/Startup.h"
#include "ui/DesktopProgram.h"

namespace {

constexpr const char* Usage =
    "usage: tolvane [FILE.TV]\n"
    "       tolvane --version | --help\n"
    "\n"
    "Opens the Tolvane desktop program for worst case analysis, with the Worksheet FILE.TV when\n"
    "one is given. tolvane-cli calculates and shows worksheets without a display.\n";

// --version and --help are answered before any window is made, so that they work where no
// display is (a terminal over ssh, a package check). Returns the exit status, or -1 to go on.
int AnswerWithoutDisplay(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("tolvane %s\n", TOLVANE_VERSION);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(Usage, stdout);
            return 0;
        }
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (int status = AnswerWithoutDisplay(argc, argv); status >= 0) return status;
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tolvane");
    QApplication::setApplicationVersion(TOLVANE_VERSION);
    QApplication::setQuitOnLastWindowClosed(false);
    QStringList args = QApplication::arguments();
    if (args.size() > 2) {
        QTextStream(stderr) << Usage;
        return 2;
    }
    tolvane::ui::DesktopProgram program(QString("Version ") + TOLVANE_VERSION);
    const std::filesystem::path folder = tolvane::DefaultProgramFolder();
    const bool firstRun = tolvane::IsFirstRun(folder);
    if (!program.Start(folder)) return 1;
    tolvane::ProvideInstalledFiles(
        program.Ws(),
        tolvane::FindInstalledFolders(tolvane::RunningExecutable(),
                                      tolvane::ConfiguredInstallPrefix()),
        firstRun);
    if (args.size() == 2) program.OpenFile(args[1]);
    return QApplication::exec();
}
