#include "calc/MinMaxRecords.h"

#include <algorithm>
#include <utility>

#include "calc/CalcRecord.h"
#include "calc/FinishRecord.h"
#include "files/NotesStore.h"
#include "files/RtfPlainText.h"
#include "files/StoredRecordNotes.h"
#include "formula/ExpandFormula.h"
#include "formula/Sampling.h"
#include "workspace/FormatValue.h"
#include "workspace/RecordClipboard.h"
#include "workspace/RecordNames.h"

namespace tolvane {

namespace {

double AppValue(const std::vector<double>& values, int v) {
    auto i = static_cast<size_t>(v);
    return i < values.size() ? values[i] : 0.0;
}

// What the record calculation of the parent keeps while a worst-case record is calculated.
struct ParentState {
    int CalcRec;
    RecordCalcState Rec;
    CombinationData Data;
    std::string Caption;
};

ParentState TakeParentState(CalcRun& run) {
    return {run.Ws.Calc.CalcRec, std::move(run.Rec), std::move(run.Data), run.Caption};
}

void PutParentState(CalcRun& run, ParentState& kept) {
    std::vector<int>& held = run.Ws.Calc.VarHeld;
    std::fill(held.begin(), held.end(), 0);
    run.Ws.Calc.CalcRec = kept.CalcRec;
    run.Rec = std::move(kept.Rec);
    run.Data = std::move(kept.Data);
    run.Caption = kept.Caption;
}

// Makes rec's worst-case record of the given suffix at row rec + 1 and calculates it. Returns
// false when its calculation was cancelled or failed.
bool MakeOne(CalcRun& run, int rec, const std::string& suffix, const std::string& formula,
             const std::string& notes) {
    Workspace& ws = run.Ws;
    // A parent in the table's last row still gets its records below it.
    if (rec + 1 > ws.Work.Rows()) ws.Work.Resize(rec + 1);
    // A copy: the insert may grow the table.
    const WorksheetRecord parent = ws.Work[rec];
    std::fill(ws.Calc.VarUsed.begin(), ws.Calc.VarUsed.end(), 0);

    NotesStore store(ws);
    StoredRecordNotes recordNotes(store);
    bool keptBusy = ws.Busy.NewDocument;
    ws.Busy.NewDocument = true;
    // Made without the record clipboard, which stays the user's.
    WorkInsertBlank(ws, recordNotes, rec + 1, parent.Name + suffix);
    ws.Busy.NewDocument = keptBusy;
    WorksheetRecord& made = ws.Work[rec + 1];
    made.Description = parent.Description + suffix;
    made.Formula = parent.Formula;
    // Its optimum values, probability, picture and status are worked out with these.
    made.MinLimit = parent.MinLimit;
    made.MaxLimit = parent.MaxLimit;
    run.Events.RowsInserted(Table::Work, rec + 1, 1);
    store.WriteTemp(NoteKind::Work, rec + 1, PlainTextToRtf(notes, "Arial"));

    ParentState kept = TakeParentState(run);
    CalcRecord(run, rec + 1);
    bool done = ws.Work[rec + 1].CalcState != Calculated::No && ws.CancelWord != Cancel::Rec &&
                ws.CancelWord != Cancel::All;
    if (!done) {
        ws.Work[rec + 1].CalcState = Calculated::No;
    } else {
        ws.Work[rec + 1].Formula = SpaceOperators(formula);
        ShowRecordResults(run, rec + 1);
    }
    run.Events.RecordChanged(Table::Work, rec + 1, RecordView::All);
    PutParentState(run, kept);
    return done;
}

}  // namespace

WorstCaseEquations MakeWorstCaseEquations(Workspace& ws, int rec) {
    const WorksheetRecord& r = ws.Work[rec];
    WorstCaseEquations eq{r.Formula, r.Formula, "APPLICATION VALUES for " + r.Name + " MINIMUM",
                          "APPLICATION VALUES for " + r.Name + " MAXIMUM"};
    const CalcArrays& c = ws.Calc;
    int last = std::min(ws.Var.Rows(), static_cast<int>(c.VarUsed.size()) - 2);
    for (int v = 1; v <= last; ++v) {
        const VariableRecord& var = ws.Var[v];
        if (c.VarUsed[static_cast<size_t>(v)] != 1 || var.Type != "Dyn") continue;
        std::string low = FormatNumber(AppValue(c.MinAppValue, v), ws.DisplayPrecision);
        std::string high = FormatNumber(AppValue(c.MaxAppValue, v), ws.DisplayPrecision);
        eq.MinFormula = SubstituteName(eq.MinFormula, var.Name, low);
        eq.MaxFormula = SubstituteName(eq.MaxFormula, var.Name, high);
        eq.MinNotes += "\r\n" + var.Name + " = " + low;
        eq.MaxNotes += "\r\n" + var.Name + " = " + high;
    }
    return eq;
}

bool WantsWorstCaseRecords(CalcRun& run, int rec) {
    Workspace& ws = run.Ws;
    if (!ws.Prefs.MakeMinMaxOn || !run.Rec.HasDynamic) return false;
    const std::string& name = ws.Work[rec].Name;
    if (IsWorstCaseName(name)) return false;
    if (rec + 1 > ws.Work.Rows()) return true;
    const std::string& next = ws.Work[rec + 1].Name;
    return next != name + "_MIN" && next != name + "_MAX";
}

void MakeWorstCaseRecords(CalcRun& run, int rec, const WorstCaseEquations& equations) {
    Preferences& prefs = run.Ws.Prefs;
    bool scan = prefs.QScanOn != 0;
    // A scan would ask for a scan variable for each of them; they are worked by Quick-Calc.
    if (scan) {
        prefs.QScanOn = 0;
        prefs.QCalcOn = 1;
    }
    bool keptPass = run.MinMaxPass;
    run.MinMaxPass = true;
    if (MakeOne(run, rec, "_MIN", equations.MinFormula, equations.MinNotes))
        MakeOne(run, rec, "_MAX", equations.MaxFormula, equations.MaxNotes);
    run.MinMaxPass = keptPass;
    if (scan) {
        prefs.QCalcOn = 0;
        prefs.StdCalcOn = 0;
        prefs.QScanOn = 1;
    }
}

}  // namespace tolvane
