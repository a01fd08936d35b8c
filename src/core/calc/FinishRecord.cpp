/*
 * Turns a finished search into the record's stored numbers and texts. A cancelled record is only
 * marked uncalculated. Otherwise FinishRecord sets the state, the range from the lowest and
 * highest results seen, the typical value and average, sensitivities and statistics from the
 * combination data, and the results text. Outside the min/max pass it also sets the status, the
 * graphs and the worst-case records. Every path ends with EndRecordCalc. TypicalAndAverage
 * evaluates the formula once more at the nominal points and restores the cancel word and state
 * that this evaluation may change.
 */
#include "calc/FinishRecord.h"

#include <cmath>
#include <optional>

#include "calc/CalcRecord.h"
#include "calc/MinMaxRecords.h"
#include "stats/GraphCurves.h"
#include "stats/Graphs.h"
#include "stats/RecordDistribution.h"
#include "stats/RecordStatus.h"
#include "stats/ResultStatistics.h"
#include "stats/SensitivityExtremes.h"
#include "workspace/FormatValue.h"
#include "workspace/RecordNames.h"

namespace tolvane {

double NominalPoint(const VariableRecord& var) {
    if (var.Scale == 1) {
        // Skew of the way along the logarithmic range; at Skew 0.5 the geometric mean.
        double lo = std::log10(var.Minimum), hi = std::log10(var.Maximum);
        // Example: Minimum 1, Maximum 100, Skew 0.5 gives lo 0, hi 2 and 10^1 = 10.
        return std::pow(10.0, lo + var.Skew * (hi - lo));
    }
    // Example: Minimum 2, Maximum 10, Skew 0.25 gives 4.
    return var.Minimum + var.Skew * (var.Maximum - var.Minimum);
}

void TypicalAndAverage(CalcRun& run) {
    Workspace& ws = run.Ws;
    CalcArrays& c = ws.Calc;
    WorksheetRecord& r = run.Record();
    for (int v = 1; v <= ws.Var.Rows(); ++v) {
        auto i = static_cast<size_t>(v);
        if (i < c.VarUsed.size() && c.VarUsed[i] == 1) c.VarValue[i] = NominalPoint(ws.Var[v]);
    }

    // The typical evaluation may change the record's state and the cancel word, so both are
    // restored afterwards: a failed typical evaluation neither fails the record nor cancels the
    // search.
    Calculated keptState = r.CalcState;
    Cancel keptWord = ws.CancelWord;
    run.Expansion.Reset(ws.Work.Count());
    run.Expansion.CircularRec = 0;
    run.Expansion.ExpansionText.clear();
    std::string text = r.Formula;
    RemoveBlanks(text);
    double typical = 0;
    if (!text.empty()) ExpandFormula(run.Ctx, run.Expansion, text, typical, 1);
    run.Rec.TypicalText =
        run.Expansion.ExpansionText + " = " + FormatNumber(typical, ws.DisplayPrecision);

    r.Typical = typical;
    // ComboCount is the planned number of combinations, not a count of the results actually added
    // to the sum.
    r.Average = run.Rec.ResultSum / c.ComboCount;
    // The typical value must lie strictly inside the range: with results from 2 to 8, a typical of
    // 8 falls back to the average.
    if (typical <= r.Minimum || typical >= r.Maximum || ws.CancelWord != Cancel::None)
        r.Typical = r.Average;
    r.CalcState = keptState;
    ws.CancelWord = keptWord;
}

std::string ResultsTextOf(const WorksheetRecord& r, const RecordCalcState& s) {
    std::string name(TrimmedName(r.Name));
    const std::string& f = r.Formula;
    return "  " + name + " minimum = " + f + " = " + s.MinText + "\r\n" +  //
           "  " + name + " typical = " + f + " = " + s.TypicalText + "\r\n" + "  " + name +
           " maximum = " + f + " = " + s.MaxText;
}

namespace {

// Sensitivities, statistics and their text from the gathered combinations.
void ResultsFromCombinations(CalcRun& run, int rec) {
    Workspace& ws = run.Ws;
    SensitivityExtremes extremes;
    extremes.Reset(ws.Var.Rows());
    run.Data.FillExtremes(ws, extremes);
    // The data's header holds the scan variable and the count the search planned.
    if (run.Data.HeaderWritten()) {
        run.Rec.ScanVar = run.Data.HeaderScanVar();
        ws.Calc.ComboCount = run.Data.HeaderComboCount();
    }
    std::vector<double> raw = RawSensitivities(ws, extremes, run.Rec.ScanVar);
    run.Rec.SensTotal = ResultStatistics(ws, rec, raw, run.Rec.HasVariables);
    run.Rec.Sensitivities =
        BuildSensitivityText(ws, rec, extremes, raw, run.Rec.SensTotal, run.Rec.ScanVar);
}

}  // namespace

void FinishRecord(CalcRun& run) {
    Workspace& ws = run.Ws;
    int rec = ws.Calc.CalcRec;
    WorksheetRecord& r = ws.Work[rec];
    if (ws.CancelWord != Cancel::None) {
        r.CalcState = Calculated::No;  // the record keeps its old numbers
        EndRecordCalc(run);
        return;
    }
    r.CalcState = run.StdCalcOn() ? Calculated::ByStandardCalc : Calculated::ByQuickCalc;
    r.Minimum = run.Rec.LowSeen;
    r.Maximum = run.Rec.HighSeen;
    // This must follow the range assignment, since TypicalAndAverage tests the typical value
    // against r.Minimum and r.Maximum.
    TypicalAndAverage(run);
    r.Estimate = r.Average;
    // Estimate already holds the average taken before this collapse.
    if (!run.Rec.HasVariables) r.Maximum = r.Average = r.Minimum;
    ResultsFromCombinations(run, rec);
    r.ResultsText = ResultsTextOf(r, run.Rec);
    run.Finished.push_back({std::string(TrimmedName(r.Name)), run.Rec.Sensitivities});
    if (!run.MinMaxPass) {
        SetRecordStatus(ws, rec);
        // The worst-case equations take the application values before the record's results
        // are shown; the records are made after.
        std::optional<WorstCaseEquations> worstCase;
        if (WantsWorstCaseRecords(run, rec)) worstCase = MakeWorstCaseEquations(ws, rec);
        ShowRecordResults(run, rec);
        if (worstCase) MakeWorstCaseRecords(run, rec, *worstCase);
    }
    EndRecordCalc(run);
}

void ShowRecordResults(CalcRun& run, int rec) {
    Workspace& ws = run.Ws;
    WorksheetRecord& r = ws.Work[rec];
    double range = r.Maximum - r.Minimum;
    // d places the average within the range for the middle curve: Minimum 0, Maximum 10 and
    // Average 4 give 0.4; a constant result gives 0.
    double d = range != 0 ? (r.Average - r.Minimum) / range : 0;
    GraphSweepData sweep;
    sweep.Curves.resize(static_cast<size_t>(ws.Var.Rows()) + 2);
    double keptSampleCount = ws.Calc.SampleCount;
    for (int v : GraphVariables(ws, rec))
        run.Data.FillCurves(ws, v, d, sweep.Curves[static_cast<size_t>(v)]);
    // Graphs sees SampleCount as it was before the curves were filled.
    ws.Calc.SampleCount = keptSampleCount;
    Graphs(ws, rec, run.Rec.ScanVar, run.QCalcOn(), sweep);
    RecordDistribution(ws, rec);
}

}  // namespace tolvane
