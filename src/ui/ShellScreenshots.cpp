#include "ui/ShellScreenshots.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

#include "calc/RecordSelection.h"
#include "files/FileSession.h"
#include "render/RenderedCharts.h"
#include "report/ReportBuild.h"
#include "ui/ChoiceDialog.h"
#include "ui/DesktopProgram.h"
#include "ui/HelpScreenshots.h"
#include "ui/StartupWindow.h"
#include "ui/ValuePrompt.h"
#include "ui/WorksheetWindow.h"

namespace tolvane::ui {

namespace {

QString Save(QWidget& widget, const QString& folder, const QString& name) {
    QString file = QDir(folder).absoluteFilePath(name);
    return widget.grab().save(file) ? file : QString();
}

// Questions that come up while the pictures are made are left as Esc leaves them.
class Dismisser {
  public:
    Dismisser() {
        QObject::connect(&timer_, &QTimer::timeout, [] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
        });
        timer_.start(10);
    }

  private:
    QTimer timer_;
};

void WorksheetShot(DesktopProgram& program, const QString& examples, const QString& folder,
                   QStringList& written) {
    if (!program.OpenFile(QDir(examples).absoluteFilePath("SensorFrontEnd.TV"))) return;
    WorksheetWindow& window = *program.Worksheet();
    window.resize(1100, 720);
    window.Command("CalcAll")->trigger();
    window.SetCurrentRow(FindRecordByName(program.Ws(), "Vfull"));
    written << Save(window, folder, "worksheet-calculated.png");
}

// A Standard Calc of a record with far more combinations than anyone waits for, its progress
// window taken a moment after it started, then the run cancelled.
void ProgressShot(DesktopProgram& program, const QString& folder, QStringList& written) {
    WorksheetWindow& window = *program.Worksheet();
    Workspace& ws = program.Ws();
    window.Command("WorkNew")->trigger();
    std::string formula;
    for (int v = 1; v <= 8; ++v) {
        VariableRecord& var = ws.Var[v];
        var.Name = "R" + std::to_string(v);
        var.Minimum = 1;
        var.Maximum = 2;
        var.Samples = 20;
        formula += (v > 1 ? "*" : "") + var.Name;
    }
    ws.Var.MaxCalc();
    ws.Work[1].Name = "Network";
    ws.Work[1].Formula = formula;
    ws.Work.MaxCalc();
    QTimer::singleShot(700, [&] {
        written << Save(program.Ui().Progress(), folder, "progress-mid-run.png");
        ws.CancelWord = Cancel::All;
    });
    window.SetCurrentRow(1);
    window.Command("CalcThis")->trigger();
}

// A report of every record of the calculated Worksheet with its probability charts: the two
// questions asked for it (the PDF box ticked in the first comes ticked in the second), and its
// progress window taken while it runs; then it is cancelled.
void ReportShots(DesktopProgram& program, const QString& folder, QStringList& written) {
    ChoiceDialog kind(nullptr, "WCA REPORT",
                      {"Prepare a Summary Report", "Prepare a Report for this Record",
                       "Prepare a Report for All Records"},
                      ChoiceMode::Options, false);
    kind.show();
    written << Save(kind, folder, "report-kind.png");
    kind.hide();
    ChoiceDialog options(nullptr, "WCA REPORT",
                         {"Print Probabilities", "Print Sensitivities", "Print Graphs"},
                         ChoiceMode::CheckBoxes, true);
    options.show();
    written << Save(options, folder, "report-options.png");
    options.hide();

    QTemporaryDir scratch;
    ReportRequest request;
    request.Mode = WorkMode::AllRecords;
    request.Probabilities = true;
    request.Path = scratch.filePath("report.doc").toStdString();
    Workspace& ws = program.Ws();
    QTimer shot;
    QObject::connect(&shot, &QTimer::timeout, [&] {
        if (!ws.RunBusy || ws.CancelWord != Cancel::None) return;
        written << Save(program.Ui().Progress(), folder, "progress-report.png");
        ws.CancelWord = Cancel::Rec;
    });
    shot.start(150);
    render::RenderedCharts charts(program.Ui());
    ReportBuild(ws, program.Ui(), program.Session().notes, charts, request);
}

}  // namespace

void WriteShellScreenshots(const QString& folder, const QString& examplesFolder,
                           QStringList& written) {
    QTemporaryDir programFolder;
    Dismisser dismisser;
    DesktopProgram program(QString("Version ") + TOLVANE_VERSION);
    if (!program.Start(programFolder.path().toStdString())) return;
    written << Save(program.Startup(), folder, "startup-window.png");
    WorksheetShot(program, examplesFolder, folder, written);
    WriteHelpScreenshots(program, folder, written);
    if (program.Worksheet()) ReportShots(program, folder, written);

    ValuePrompt prompt(nullptr, "Please enter the initial value of the integral", "0");
    prompt.show();
    written << Save(prompt, folder, "prompt.png");
    prompt.hide();
    ChoiceDialog choice(nullptr, "Calculations Halted",
                        {"Cancel calculations for Vout", "cancel &All calculations", ""},
                        ChoiceMode::Options);
    choice.show();
    written << Save(choice, folder, "choice-dialog.png");
    choice.hide();

    if (program.Worksheet()) ProgressShot(program, folder, written);
    // The Worksheet was changed: it goes without being saved.
    program.Ws().Work.Saved = 1;
}

}  // namespace tolvane::ui
