#include "calc/CalcRecord.h"

#include <cctype>
#include <cmath>

#include "calc/FinishRecord.h"
#include "calc/QuickCalc.h"
#include "calc/StandardCalc.h"
#include "formula/Sampling.h"
#include "workspace/FormatValue.h"
#include "workspace/RecordNames.h"

namespace tolvane {

namespace {

void ResetRecordState(CalcRun& run, int rec) {
    Workspace& ws = run.Ws;
    CalcArrays& c = ws.Calc;
    ws.WorkMaxCalc();
    int varCount = ws.VarMaxCalc();
    ws.Work[rec].CalcState =
        Calculated::No;  // an interrupted calculation leaves the record Incomplete

    run.Rec = RecordCalcState{};
    run.Expansion.UndefinedTerms.clear();
    run.Expansion.CircularName.clear();
    run.Expansion.ExpansionText.clear();
    c.ComboDone = 0;
    ws.Work[rec].OutsideProb = 0;
    run.Ctx.Integration.Reset();
    c.Reset(varCount);
    // The worst-case records read their parent's application values.
    if (!run.MinMaxPass) {
        c.MinAppValue.assign(static_cast<size_t>(varCount) + 2, 0.0);
        c.MaxAppValue.assign(static_cast<size_t>(varCount) + 2, 0.0);
    } else {
        c.MinAppValue.resize(static_cast<size_t>(varCount) + 2, 0.0);
        c.MaxAppValue.resize(static_cast<size_t>(varCount) + 2, 0.0);
    }
    run.Data.Reset();
}

// Returns false when no search ran: no method chosen.
bool RunSearch(CalcRun& run) {
    if (run.StdCalcOn()) {
        StandardCalc(run);
        return true;
    }
    bool quick = run.QCalcOn() || (run.QScanOn() && IsWorstCaseName(run.Record().Name));
    if (quick)
        QuickCalc(run);
    else if (run.QScanOn())
        QuickScan(run);
    else
        return false;
    return true;
}

// A worst-case record works its formula with each used Dynamic variable at the application
// value of its parent's extreme, as the formula it is shown with says: those variables are held
// there, a constant to the search, and the raw data shows the value the formula was worked with.
// INT's running integral walks the samples of its variable one after another: a variable that
// a formula of the Worksheet may integrate over (one with an INT that names it) keeps stepping.
bool MayBeIntegrated(const Workspace& ws, const std::string& name) {
    for (int r = 1; r <= ws.Work.Count(); ++r) {
        std::string formula = ws.Work[r].Formula;
        for (char& ch : formula)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        if (formula.find("INT(") == std::string::npos) continue;
        if (SubstituteName(ws.Work[r].Formula, name, "0") != ws.Work[r].Formula) return true;
    }
    return false;
}

void HoldDynamicVariables(CalcRun& run) {
    Workspace& ws = run.Ws;
    CalcArrays& c = ws.Calc;
    if (!IsWorstCaseName(run.Record().Name)) return;
    for (int v = 1; v <= ws.Var.Rows() && static_cast<size_t>(v) < c.VarHeld.size(); ++v) {
        auto i = static_cast<size_t>(v);
        if (c.VarUsed[i] == 1 && ws.Var[v].Type == "Dyn" && !MayBeIntegrated(ws, ws.Var[v].Name))
            c.VarHeld[i] = 1;
    }
}

void PutHeldValues(CalcRun& run) {
    CalcArrays& c = run.Ws.Calc;
    const std::vector<double>& app =
        run.Record().Name.ends_with("_MIN") ? c.MinAppValue : c.MaxAppValue;
    for (size_t i = 0; i < c.VarHeld.size() && i < c.VarValue.size(); ++i)
        if (c.VarHeld[i] == 1) c.VarValue[i] = i < app.size() ? app[i] : 0.0;
}

// The worst-case records of a record continue in its file and make none of their own. A file
// that cannot be opened is reported once in a run; its records are calculated all the same.
void OpenRawData(CalcRun& run) {
    const std::string& name = run.Record().Name;
    if (!run.MinMaxPass) {
        std::filesystem::path path = RawDataFile::PathFor(run.Ws, name);
        FileErrorKind error = run.RawData.Open(path);
        if (error != FileErrorKind::None && !run.RawDataFailed) {
            run.RawDataFailed = true;
            run.Ws.LastFileName = path.filename().string();
            ReportFileError(run.Ws, run.UserUi, error);
        }
    }
    run.RawData.WriteHeader(run.Ws, name);
}

// A search keeps, per variable, what it saw at each of its sample values, and counts its
// combinations in doubles that stay whole only up to 2^53: a variable with more sample points
// than MaxSamplePoints, or a Standard Calc with more combinations than that, would exhaust the
// memory or miscount, so the record is not calculated and the user is told which bound it broke.
std::string CountText(double n) {
    if (n < 1e18) return std::to_string(static_cast<long long>(n));
    return FormatNumber(n, Precision5);
}

bool RefuseOversizedSearch(CalcRun& run) {
    Workspace& ws = run.Ws;
    CalcArrays& c = ws.Calc;
    auto refuse = [&](const std::string& why) {
        run.UserUi.Beep();
        run.UserUi.Message("TV Calculate", "Can't calculate " + run.RecordName() + ": " + why,
                           Buttons::OK, Icon::None);
        return true;
    };
    const double kept = c.SampleCount;
    for (int v = 1; v <= ws.Var.Rows() && static_cast<size_t>(v) < c.VarUsed.size(); ++v) {
        const VariableRecord& var = ws.Var[v];
        if (c.VarUsed[static_cast<size_t>(v)] != 1 || var.Minimum == var.Maximum || c.Held(v))
            continue;
        if (!SampleSetup(ws, v)) continue;
        const double count = c.SampleCount;
        c.SampleCount = kept;
        if (count > CombinationData::MaxSamplePoints)
            return refuse("variable " + var.Name + " has " + CountText(count) +
                          " sample points, more than the " +
                          CountText(CombinationData::MaxSamplePoints) +
                          " a calculation can keep. Lower its Samples.");
    }
    c.SampleCount = kept;
    if (run.StdCalcOn() && !(c.ComboCount <= MaxCombinations))
        return refuse("its " + CountText(c.ComboCount) +
                      " combinations are more than a calculation can count (" +
                      CountText(MaxCombinations) + "). Lower the Samples of its variables.");
    return false;
}

}  // namespace

void AnalyseFormula(CalcRun& run) {
    Workspace& ws = run.Ws;
    CalcArrays& c = ws.Calc;
    WorksheetRecord& r = run.Record();
    run.Expansion.Reset(ws.Work.Count());
    run.Expansion.CircularRec = 0;
    if (!r.Formula.empty()) {
        c.VarValue[0] = 1;
        std::string text = r.Formula;
        double value = 0;
        ExpandFormula(run.Ctx, run.Expansion, text, value, 0);
        c.VarValue[0] = 0;
    }
    run.Rec.HasVariables = false;
    run.Rec.HasDynamic = false;
    for (int v = 1; v <= ws.Var.Rows() && static_cast<size_t>(v) < c.VarUsed.size(); ++v) {
        auto i = static_cast<size_t>(v);
        if (i < c.UsedVarNames.size() && !c.UsedVarNames[i].empty()) run.Rec.HasVariables = true;
        const VariableRecord& var = ws.Var[v];
        if (c.VarUsed[i] == 1 && ws.Prefs.MakeMinMaxOn && var.Type == "Dyn" &&
            var.Minimum != var.Maximum && var.Minimum != ws.NoLowLimit)
            run.Rec.HasDynamic = true;
    }
}

bool ReportFormulaErrors(CalcRun& run) {
    Workspace& ws = run.Ws;
    ExpansionState& st = run.Expansion;
    WorksheetRecord& r = run.Record();
    bool errors = false;
    if (st.CircularRec != 0) {
        st.UndefinedTerms.clear();
        if (st.CircularRec == -1) {
            run.UserUi.Beep();
            r.CalcState = Calculated::No;
            run.UserUi.Message(
                "TV Calculate",
                run.RecordName() + " has an unresolvable self-reference. Try combining equations.",
                Buttons::OK, Icon::None);
            errors = true;
        }
    }
    // A used variable whose bounds were never entered would be worked with the "not entered"
    // marker as its value, and one whose sample points cannot be laid out (fewer than 2 samples,
    // a logarithmic bound at or below 0 — the grid refuses both, a file may still hold them)
    // would send the odometer past the ends of the others. Points that overflow, or a
    // logarithmic bound without a logarithm, would be worked as infinities and NaN: the record
    // is not calculated.
    const CalcArrays& c = ws.Calc;
    for (int v = 1; v <= ws.Var.Rows() && static_cast<size_t>(v) < c.VarUsed.size(); ++v) {
        const VariableRecord& var = ws.Var[v];
        if (c.VarUsed[static_cast<size_t>(v)] != 1) continue;
        bool entered = var.Minimum != ws.NoLowLimit && var.Maximum != ws.NoLowLimit;
        bool varying = var.Minimum != var.Maximum;
        bool sampleable = !varying || var.Samples >= 2;
        if (entered && sampleable && SamplePointsRepresentable(ws, v)) continue;
        run.UserUi.Beep();
        run.UserUi.Message("TV Calculate", "Warning: Variable " + var.Name + " is undefined",
                           Buttons::OK, Icon::None);
        errors = true;
    }
    // Each term stands between two plus signs: "+A++B+".
    const std::string& terms = st.UndefinedTerms;
    for (size_t p = 0; p < terms.size();) {
        size_t end = terms.find('+', p + 1);
        if (terms[p] != '+' || end == std::string::npos) break;
        std::string term = terms.substr(p + 1, end - p - 1);
        run.UserUi.Message("TV Calculate",
                           "Record " + std::to_string(ws.Calc.CalcRec) +
                               " contains the following undefined term: " + term + "\r" +
                               run.RecordName() + " = " + r.Formula,
                           Buttons::OK, Icon::None);
        errors = true;
        p = end + 1;
    }
    return errors;
}

void CalcRecord(CalcRun& run, int rec) {
    Workspace& ws = run.Ws;
    if (rec < 1 || rec > ws.Work.Rows()) return;
    ws.Calc.CalcRec = rec;
    run.SetCaption("Calculating " + run.RecordName());
    run.UserUi.ShowCancelButton(true);

    ResetRecordState(run, rec);
    AnalyseFormula(run);
    run.Rec.FormulaErrors = ReportFormulaErrors(run);
    if (run.Rec.FormulaErrors) {
        ws.Work[rec].CalcState = Calculated::No;
        EndRecordCalc(run);
        return;
    }

    HoldDynamicVariables(run);
    CountCombinations(ws);
    if (RefuseOversizedSearch(run)) {
        ws.Work[rec].CalcState = Calculated::No;
        EndRecordCalc(run);
        return;
    }
    PutHeldValues(run);
    if (ws.Prefs.RawDataOn) OpenRawData(run);
    if (!RunSearch(run)) EndRecordCalc(run);
}

void EndRecordCalc(CalcRun& run) {
    if (run.MinMaxPass) return;
    if (run.Ws.Prefs.RawDataOn) run.RawData.Close();
    run.UserUi.ShowStopIteration(false);
    run.UserUi.ShowIteration(false, "");
}

}  // namespace tolvane
