/*
 * Builds a small calculated Workspace in a temporary program folder and grabs PNG pictures of the
 * Results and Graph windows showing it. DividerExample fills five variables and three worksheet
 * records, then runs Standard Calc on all records. ResultsShots and GraphShots each build a window
 * and its controller, hand the controller back to the window, and step through the records, saving
 * a grab after each step. Each saved file path is appended to the caller's list, or an empty
 * string when a save fails.
 */
#include "ui/ResultsScreenshots.h"

#include <QDir>
#include <QSlider>
#include <QTemporaryDir>

#include "calc/CalcDriver.h"
#include "port/NoWorkspaceEvents.h"
#include "ui/GraphWindow.h"
#include "ui/ResultsWindow.h"
#include "windows/GraphController.h"
#include "windows/ResultsController.h"
#include "workspace/FormatValue.h"
#include "workspace/Workspace.h"

namespace tolvane::ui {

namespace {

struct ShotVar {
    const char* name;
    double min, max;
    int scale;
    int samples;
};

struct ShotRecord {
    const char* name;
    const char* formula;
    double minLimit, maxLimit;
};

// A divider with a gain stage, an offset and a frequency-dependent term, and a ratio of one
// resistor, calculated with Standard Calc.
struct DividerExample {
    QTemporaryDir programFolder;
    Workspace ws;
    NoWorkspaceEvents events;

    explicit DividerExample(Ui& ui) {
        ws.ProgramFolder = programFolder.path().toStdString();
        ws.Prefs.StdCalcOn = 1;
        ws.DisplayPrecision = Precision5;
        // Freq is the only variable with Scale 1; GraphShots shows its graph as the logarithmic
        // one.
        const ShotVar vars[] = {{"R1", 9500, 10500, 0, 3},
                                {"R2", 4750, 5250, 0, 3},
                                {"Gain", 1.9, 2.1, 0, 3},
                                {"Offset", -0.05, 0.05, 0, 3},
                                {"Freq", 10, 10000, 1, 3}};
        int v = 0;
        for (const ShotVar& s : vars) {
            // The pre-increment gives the first variable index 1, so the five variables take
            // indices 1 to 5.
            VariableRecord& var = ws.Var[++v];
            var.Name = s.name;
            var.Minimum = s.min;
            var.Maximum = s.max;
            var.Scale = s.scale;
            var.Samples = s.samples;
        }
        // These become records 1 to 3: Vout uses all five variables and has both limits, Ratio
        // uses R1 alone and has only a high limit, and Half is a constant with no limits.
        const ShotRecord recs[] = {
            {"Vout", "Gain*R2/(R1+R2)+Offset+1/Freq", 0.6, 0.8},
            {"Ratio", "R1/4750", NoLowLimitValue, 2.15},
            {"Half", "0.5", NoLowLimitValue, NoHighLimitValue},
        };
        int r = 0;
        for (const ShotRecord& s : recs) {
            WorksheetRecord& rec = ws.Work[++r];
            rec.Name = s.name;
            rec.Formula = s.formula;
            rec.MinLimit = s.minLimit;
            rec.MaxLimit = s.maxLimit;
        }
        ws.Var.MaxCalc();
        ws.Work.MaxCalc();
        CalcRun run(ws, ui, events);
        CalcRecords(run, CalcScope::AllRecords, 0, nullptr);
    }
};

QString Save(QWidget& widget, const QString& folder, const QString& name) {
    QString file = QDir(folder).absoluteFilePath(name);
    // grab renders the widget even when it is not on screen; a failed save adds an empty string,
    // which WriteScreenshots later removes from the list.
    return widget.grab().save(file) ? file : QString();
}

void ResultsShots(DividerExample& ex, Ui& ui, const QString& folder, QStringList& written) {
    ResultsWindow window;
    ResultsController controller(ex.ws, ui, window);
    window.SetController(&controller);
    // The preference is reset before Toggle(1), so the toggle starts from a known value whatever
    // earlier code left there.
    ex.ws.Prefs.ShowResults = 0;
    controller.Toggle(1);
    written << Save(window, folder, "results-window.png");
    // Record 2, Ratio, shows a single limit; record 3, Half, shows a constant.
    controller.Show(2);
    written << Save(window, folder, "results-window-one-limit.png");
    controller.Show(3);
    written << Save(window, folder, "results-window-constant.png");
    window.hide();
}

void GraphShots(DividerExample& ex, const QString& folder, QStringList& written) {
    GraphWindow window;
    GraphController controller(ex.ws, window);
    window.SetController(&controller);
    ex.ws.Prefs.ShowGraphs = 0;
    controller.Toggle(1);
    // The graphs go in alphabetical order: Freq, Gain, Offset, R1, R2.
    window.Slider()->setValue(1);
    written << Save(window, folder, "graph-window-logarithmic.png");
    window.Slider()->setValue(4);
    written << Save(window, folder, "graph-window-linear.png");
    // Ratio depends on R1 alone, so it has one graph; Half depends on no variable, so no graph is
    // available.
    controller.Update(2);
    written << Save(window, folder, "graph-window-single.png");
    controller.Update(3);
    written << Save(window, folder, "graph-window-not-available.png");
    window.hide();
}

}  // namespace

// The results shots run before the graph shots on the same example, and each of them changes the
// example's Prefs.
void WriteResultsScreenshots(const QString& folder, Ui& ui, QStringList& written) {
    DividerExample example(ui);
    ResultsShots(example, ui, folder, written);
    GraphShots(example, folder, written);
}

}  // namespace tolvane::ui
