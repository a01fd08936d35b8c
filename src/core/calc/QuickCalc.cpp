/*
 * Runs Quick-Calc and Q-Calc/Scan by writing values into ws.Calc.VarValue and reading
 * run.Rec.ComboResult after each EvaluateCombination. QuickCalc and QuickScan fall back to
 * Standard Calc when the short search does not suit the record, set ComboCount to the evaluations
 * about to be made, run QuickSearch and end with FinishRecord. QuickScan first asks for a scan
 * variable, then freezes it at one sample per pass.
 */
#include "calc/QuickCalc.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "calc/CalcDriver.h"
#include "calc/CalcRecord.h"
#include "calc/EvaluateCombination.h"
#include "calc/FinishRecord.h"
#include "calc/StandardCalc.h"
#include "formula/Sampling.h"

namespace tolvane {

namespace {

enum class Method { Quick, Scan };

// Leaves exactly one of the three method switches on, with Standard Calc off for either short
// method.
void SelectMethod(Preferences& p, Method m) {
    p.StdCalcOn = 0;
    p.QCalcOn = m == Method::Quick;
    p.QScanOn = m == Method::Scan;
}

bool Stopped(const Workspace& ws) {
    return ws.CancelWord == Cancel::Rec || ws.CancelWord == Cancel::All;
}

// Variables 1..n have calculation slots.
int LastVariable(const Workspace& ws) {
    // VarUsed has two entries beyond the last slot, so a size of 12 gives variables 1..10; a size
    // of 2 or less gives 0.
    int slots = static_cast<int>(ws.Calc.VarUsed.size()) - 2;
    return std::min(ws.Var.Rows(), std::max(slots, 0));
}

bool Used(const Workspace& ws, int v) {
    return ws.Calc.VarUsed[static_cast<size_t>(v)] == 1;
}

bool Varies(const Workspace& ws, int v) {
    // Held variables and single-point ranges are constants to the searches and are never offered
    // for scanning.
    return Used(ws, v) && ws.Var[v].Minimum != ws.Var[v].Maximum && !ws.Calc.Held(v);
}

// Every used variable but `except` at the point of the phase.
void PlaceOthers(Workspace& ws, int phase, int except, const std::vector<int>& direction) {
    for (int i = 1; i <= LastVariable(ws); ++i) {
        if (i == except || !Used(ws, i) || ws.Calc.Held(i)) continue;
        const VariableRecord& var = ws.Var[i];
        double& value = ws.Calc.VarValue[static_cast<size_t>(i)];
        bool up = direction[static_cast<size_t>(i)] == 1;
        // Phases 1 and 2 read the direction learned in phase 0, where 1 means the result grew from
        // Minimum to Maximum; held variables keep their value.
        if (phase == 0)
            value = std::min(NominalPoint(var), var.Maximum);
        else if (phase == 1)
            value = up ? var.Minimum : var.Maximum;  // towards the smallest result
        else
            value = up ? var.Maximum : var.Minimum;  // towards the largest result
    }
}

bool CaseInsensitiveLess(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) <
               std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

void QuickSearch(CalcRun& run) {
    Workspace& ws = run.Ws;
    std::vector<int> direction(ws.Calc.VarUsed.size(), 0);
    for (int phase = 0; phase <= 2; ++phase) {
        // PlaceOthers resets every other variable each time, which also undoes the Maximum the
        // previous variable was left at.
        for (int v = 1; v <= LastVariable(ws); ++v) {
            if (!Varies(ws, v)) continue;
            PlaceOthers(ws, phase, v, direction);
            double& value = ws.Calc.VarValue[static_cast<size_t>(v)];
            value = ws.Var[v].Minimum;
            EvaluateCombination(run);
            if (Stopped(ws)) return;
            double atMinimum = run.Rec.ComboResult;
            value = ws.Var[v].Maximum;
            EvaluateCombination(run);
            if (Stopped(ws)) return;
            double atMaximum = run.Rec.ComboResult;
            // Equal results count as falling, giving direction 0.
            if (phase == 0) direction[static_cast<size_t>(v)] = atMinimum < atMaximum ? 1 : 0;
        }
    }
}

void QuickCalc(CalcRun& run) {
    Workspace& ws = run.Ws;
    CalcArrays& c = ws.Calc;
    if (c.VaryCount == 0) {
        // Nothing to push around: the one evaluation Standard Calc makes (ComboCount is 1), so
        // the record gets its constant value instead of the untouched starting extremes.
        StandardCalc(run);
        return;
    }
    // Six evaluations per varying variable; a grid of 10 combinations with 2 varying variables is
    // under 12, so Standard Calc does fewer.
    if (c.ComboCount < 6.0 * c.VaryCount) {
        SwitchToStandard(run, TooFewSamplesMessage);
        SelectMethod(ws.Prefs, Method::Quick);
        return;
    }
    c.ComboCount = 6.0 * c.VaryCount;
    run.UserUi.ShowProgressBar(true);
    QuickSearch(run);
    // A cancelled search skips the raw data flush, but the record is still finished.
    if (!Stopped(ws)) run.Data.FlushAtEnd(run.Rec.ScanVar, c.ComboCount);
    FinishRecord(run);
}

std::vector<std::string> ScanVariableChoices(const Workspace& ws) {
    std::vector<std::string> names;
    for (int v = 1; v <= LastVariable(ws); ++v)
        if (Varies(ws, v)) names.push_back(ws.Var[v].Name);
    std::stable_sort(names.begin(), names.end(), CaseInsensitiveLess);
    return names;
}

void SelectScanVariable(CalcRun& run) {
    Workspace& ws = run.Ws;
    Ui& ui = run.UserUi;
    // Cleared first so that every early return leaves 0, which QuickScan reads as no choice.
    run.Rec.ScanVar = 0;
    std::vector<std::string> names = ScanVariableChoices(ws);
    ui.DisableWindows();
    std::optional<size_t> pick = ui.PickFromList("TV CALCULATE", names);
    // Giving up on the list is the Cancel button of the progress window.
    if (!pick || *pick >= names.size()) ws.CancelWord = Cancel::Rec;
    if (ws.RunBusy == 0) ui.EnableWindows();
    if (ws.CancelWord == Cancel::Rec) AskCancel(run);
    // A cancel word set before the list, or still set after AskCancel, also ends here with ScanVar
    // 0.
    if (ws.CancelWord != Cancel::None || !pick || *pick >= names.size()) return;
    for (int v = 1; v <= LastVariable(ws); ++v) {
        // When names repeat, the first row with the chosen name is taken, whether or not it
        // varies.
        if (ws.Var[v].Name == names[*pick]) {
            run.Rec.ScanVar = v;
            return;
        }
    }
}

void QuickScan(CalcRun& run) {
    Workspace& ws = run.Ws;
    CalcArrays& c = ws.Calc;
    if (c.VaryCount < 2) {
        SwitchToStandard(run, TooFewScanVariablesMessage);
        SelectMethod(ws.Prefs, Method::Scan);
        return;
    }
    run.SetCaption("Please select a SCAN variable for " + run.RecordName());
    SelectScanVariable(run);
    int scan = run.Rec.ScanVar;
    if (scan == 0) {
        // The record stays Incomplete; its raw data file is closed all the same.
        EndRecordCalc(run);
        return;
    }
    run.SetCaption("Calculating " + run.RecordName());
    run.UserUi.ShowProgressBar(true);
    SampleSetup(ws, scan);
    double samples = c.SampleCount;
    // The scan variable is frozen in each pass, so one fewer variable varies: 5 samples and 3
    // varying variables give 5 × 6 × 2 = 60.
    c.ComboCount = samples * 6 * (c.VaryCount - 1);

    const double keptMin = ws.Var[scan].Minimum, keptMax = ws.Var[scan].Maximum;
    const double step = c.VarStep[static_cast<size_t>(scan)];
    for (int r = 1; r <= samples; ++r) {
        VariableRecord& var = ws.Var[scan];
        // A variable whose Maximum is its Minimum is a constant to the search.
        var.Maximum = var.Minimum;
        QuickSearch(run);
        if (Stopped(ws)) break;
        // Other scales multiply keptMin by 10 over Samples - 1 steps: keptMin 2 and Samples 3 give
        // about 6.32, then 20.
        if (var.Scale == 0)
            var.Minimum += step;
        else
            var.Minimum = keptMin * std::pow(10.0, r / (var.Samples - 1.0));
    }
    // The loop overwrote both ends, cancelled or not; they are restored before finishing.
    ws.Var[scan].Minimum = keptMin;
    ws.Var[scan].Maximum = keptMax;
    run.Data.FlushAtEnd(scan, c.ComboCount);
    FinishRecord(run);
}

}  // namespace tolvane
