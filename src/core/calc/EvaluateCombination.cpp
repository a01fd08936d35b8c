/*
 * Records one evaluated combination of the record being calculated. EvaluateCombination expands
 * the formula text, and RecordCompiledCombination takes a result worked out elsewhere. Both end in
 * RecordCombination, which writes raw data, updates the run's extremes with their texts and
 * application values, and adds to the sum. It then stops on an unsolvable reference or an error,
 * or else advances progress, checks for a stop and passes the result to the combination data. The
 * extremes' texts come from run.Expansion.ExpansionText, so a compiled result expands its text
 * only when it sets a new extreme.
 */
#include "calc/EvaluateCombination.h"

#include "calc/CalcDriver.h"
#include "workspace/FormatValue.h"

namespace tolvane {

namespace {

// Copies the current values of the used Dyn variables into appValues, indexed by variable number
// and grown as needed. Nothing is copied during the min/max pass.
void KeepApplicationValues(CalcRun& run, std::vector<double>& appValues) {
    if (run.MinMaxPass) return;
    Workspace& ws = run.Ws;
    const CalcArrays& c = ws.Calc;
    for (int v = 1; v <= ws.Var.Rows(); ++v) {
        auto i = static_cast<size_t>(v);
        if (i >= c.VarUsed.size() || c.VarUsed[i] != 1 || ws.Var[v].Type != "Dyn") continue;
        if (appValues.size() <= i) appValues.resize(i + 1, 0.0);
        appValues[i] = c.VarValue[i];
    }
}

// Works the record's text for the combination in the workspace as an evaluation does, keeping
// the result and the text it leaves.
void ExpandRecord(CalcRun& run) {
    Workspace& ws = run.Ws;
    RecordCalcState& s = run.Rec;
    run.Expansion.Reset(ws.Work.Count());
    run.Expansion.CircularRec = 0;
    run.Expansion.ExpansionText.clear();
    for (std::string& name : ws.Calc.UsedVarNames) name.clear();

    std::string text = run.Record().Formula;
    RemoveBlanks(text);
    s.ComboResult = 0;
    // An empty formula is not expanded and leaves ComboResult at 0.
    if (!text.empty()) ExpandFormula(run.Ctx, run.Expansion, text, s.ComboResult, ws.Calc.CalcRec);
    s.LastText = text;
}

// A compiled evaluation leaves no ExpansionText; a new extreme needs it, and the text of that
// one combination gives it (with the same value).
void ExpansionTextForExtreme(CalcRun& run, bool textMade) {
    if (textMade) return;
    // ExpandRecord resets and rewrites ComboResult, so the compiled result is saved and put back;
    // only ExpansionText is wanted from the expansion.
    double compiled = run.Rec.ComboResult;
    ExpandRecord(run);
    run.Rec.ComboResult = compiled;
}

void RecordExtremes(CalcRun& run, bool textMade) {
    RecordCalcState& s = run.Rec;
    double r = s.ComboResult;
    // Text is made only for a new extreme, so a compiled search expands once per extreme, not once
    // per combination.
    if (r > s.RunMax || r < s.RunMin) ExpansionTextForExtreme(run, textMade);
    // Strict tests: among equal results the first combination in odometer order stays.
    if (r > s.RunMax) {
        s.RunMax = r;
        s.MaxText = run.Expansion.ExpansionText + " = " + FormatNumber(r, run.Ws.DisplayPrecision);
        KeepApplicationValues(run, run.Ws.Calc.MaxAppValue);
    }
    if (r < s.RunMin) {
        s.RunMin = r;
        s.MinText = run.Expansion.ExpansionText + " = " + FormatNumber(r, run.Ws.DisplayPrecision);
        KeepApplicationValues(run, run.Ws.Calc.MinAppValue);
    }
}

void ReportFailure(CalcRun& run) {
    Workspace& ws = run.Ws;
    ws.CancelWord = Cancel::Rec;
    run.UserUi.Beep();
    run.Record().CalcState = Calculated::No;
    if (run.Scope != CalcScope::ThisRecord) return;
    const std::string& marked = run.Rec.LastText;
    if (!marked.empty() && marked.back() == '6')
        run.UserUi.Message("TV Calculate",
                           "Can't calculate...equation too large/complex for available memory",
                           Buttons::OKCancel, Icon::None);
    else
        run.UserUi.Message("TV Calculate", EvaluationErrorText(run.RecordName(), marked),
                           Buttons::OK, Icon::None);
}

void ShowProgress(CalcRun& run) {
    CalcArrays& c = run.Ws.Calc;
    // The combination is counted before ComboDone grows: ComboCount 200 with ComboDone 49 gives p
    // = 25. At the last combination p reaches 100, the caption changes and the cancel button is
    // hidden.
    double p = 100 * (c.ComboDone + 1.0) / c.ComboCount;
    if (p < 100) {
        run.UserUi.ProgressValue(static_cast<int>(p));
    } else {
        run.UserUi.ProgressValue(100);
        run.SetCaption("Processing Results for " + run.Record().Name);
        run.UserUi.ShowCancelButton(false);
    }
    ++c.ComboDone;
}

}  // namespace

std::string EvaluationErrorText(const std::string& recordName, const std::string& markedText) {
    std::string term = markedText;
    // A term starting with '%' loses its first and last characters, so '%abc%' gives 'abc'; a lone
    // '%' gives an empty term.
    if (!term.empty() && term.front() == '%')
        term = term.size() >= 2 ? term.substr(1, term.size() - 2) : std::string();
    return "Can't calculate... " + recordName + " contains this undefined or invalid term: " + term;
}

void EvaluateCombination(CalcRun& run) {
    run.Ws.CancelWord = Cancel::None;
    ExpandRecord(run);
    RecordCombination(run, true, true);
}

void RecordCompiledCombination(CalcRun& run, double result, bool addData) {
    run.Ws.CancelWord = Cancel::None;
    run.Rec.ComboResult = result;
    RecordCombination(run, false, addData);
}

void RecordCombination(CalcRun& run, bool textMade, bool addData) {
    Workspace& ws = run.Ws;
    RecordCalcState& s = run.Rec;
    // Raw data, extremes and the sum are taken before the failure checks below, so a failing
    // combination still counts in them.
    if (ws.Prefs.RawDataOn) run.RawData.WriteLine(ws, run.Rec.ComboResult);
    RecordExtremes(run, textMade);
    s.ResultSum += s.ComboResult;

    if (run.Expansion.CircularRec == -1) {
        // The expansion has said the reference cannot be solved. Going on would say it again for
        // every combination and could finish the record with the failed ones counted as 0.
        ws.CancelWord = Cancel::Rec;
        run.Record().CalcState = Calculated::No;
        return;
    }
    if (ws.CancelWord == Cancel::Error) {
        ReportFailure(run);
        return;
    }

    ShowProgress(run);
    run.UserUi.Yield();
    run.HeedStopRequest();
    if (ws.CancelWord == Cancel::Rec) AskCancel(run);
    // A record without variables keeps no combination data; FinishRecord then sets its maximum and
    // average to its minimum.
    if (s.HasVariables && addData) run.Data.Add(ws, s.ComboResult, s.ScanVar, ws.Calc.ComboCount);
    // LowSeen and HighSeen are updated after the failure returns, so unlike RunMin and RunMax they
    // see only combinations that passed.
    if (s.ComboResult < s.LowSeen) s.LowSeen = s.ComboResult;
    if (s.ComboResult > s.HighSeen) s.HighSeen = s.ComboResult;
}

}  // namespace tolvane
