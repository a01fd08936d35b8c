// A Standard Calc of a Worksheet's first record through the desktop program (its Worksheet
// window's Calculate > This Record, with the progress window, the Qt Ui's yields and the
// window's redraws, on the offscreen platform) against the same calculation as the command line
// runs it (no event loop). Prints the median of five runs of each and their ratio:
//
//   desktop_speed FILE.TV...

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "QuietUi.h"
#include "calc/CalcDriver.h"
#include "files/DocumentFiles.h"
#include "port/NoWorkspaceEvents.h"
#include "ui/DesktopProgram.h"
#include "ui/WorksheetWindow.h"

using namespace tolvane;

namespace {

constexpr int Rounds = 5;

double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void StandardCalcOnly(Workspace& ws) {
    ws.Prefs.StdCalcOn = 1;
    ws.Prefs.QCalcOn = ws.Prefs.QScanOn = 0;
    ws.Prefs.RawDataOn = 0;
    ws.Prefs.MakeMinMaxOn = false;
}

// Seconds of the calculation alone, as tolvane-cli runs it; negative when it failed.
double CommandLineRun(const QString& file) {
    QTemporaryDir folder;
    Workspace ws;
    ws.ProgramFolder = folder.path().toStdString();
    bench::QuietUi ui;
    NoWorkspaceEvents events;
    FileSession session(ws, ui, events);
    session.onLibraryMismatch = LibraryMismatch::Mark;
    if (!LoadDocument(session, ".TV", file.toStdString())) return -1;
    StandardCalcOnly(ws);
    ws.PinWorkers = true;
    CalcRun run(ws, ui, events);
    double start = Now();
    int started = CalcRecords(run, CalcScope::ThisRecord, 1);
    double seconds = Now() - start;
    return started == 1 && ws.Work[1].CalcState == Calculated::ByStandardCalc ? seconds : -1;
}

// Seconds of Calculate > This Record in the Worksheet window.
double DesktopRun(const QString& file) {
    QTemporaryDir folder;
    ui::DesktopProgram program("Version bench");
    if (!program.Start(folder.path().toStdString()) || !program.OpenFile(file)) return -1;
    StandardCalcOnly(program.Ws());
    ui::WorksheetWindow& window = *program.Worksheet();
    window.SetCurrentRow(1);
    QApplication::processEvents();
    double start = Now();
    window.Command("CalcThis")->trigger();
    double seconds = Now() - start;
    bool done = program.Ws().Work[1].CalcState == Calculated::ByStandardCalc;
    program.Ws().Work.Saved = 1;
    return done ? seconds : -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: desktop_speed FILE.TV...\n");
        return 2;
    }
    std::printf("| Worksheet | command line (s) | desktop (s) | desktop / command line |\n");
    std::printf("|---|---|---|---|\n");
    // The program's start-up makes its own folder current: the names are made whole first.
    QStringList files;
    for (int i = 1; i < argc; ++i)
        files << QFileInfo(QString::fromLocal8Bit(argv[i])).absoluteFilePath();
    int failed = 0;
    for (const QString& file : files) {
        std::vector<double> cli, desktop;
        for (int r = 0; r < Rounds; ++r) {
            cli.push_back(CommandLineRun(file));
            desktop.push_back(DesktopRun(file));
        }
        if (*std::min_element(cli.begin(), cli.end()) < 0 ||
            *std::min_element(desktop.begin(), desktop.end()) < 0) {
            std::printf("| %s | failed | failed | |\n", file.toUtf8().data());
            ++failed;
            continue;
        }
        double c = Median(cli), d = Median(desktop);
        std::printf("| %s | %.3f | %.3f | %.2f |\n", QFileInfo(file).fileName().toUtf8().data(), c,
                    d, d / c);
    }
    return failed ? 1 : 0;
}
