#pragma once
// The state of a calculation run: what the searches, the evaluation step and the finishing step
// share while one record is calculated, the method and scope chosen for the run, the clock of
// the compute-time note, and the places where the other searches, the worst-case records and
// the raw data file join the record calculation.

#include <functional>
#include <string>
#include <vector>

#include "calc/CombinationData.h"
#include "formula/EvalFormula.h"
#include "formula/ExpandFormula.h"
#include "port/Ui.h"
#include "stats/Sensitivities.h"
#include "workspace/Workspace.h"

namespace tolvane {

struct CalcRun;

// Where the searches and steps kept in other files plug into the record calculation. An empty
// slot is skipped: without QuickCalc or QuickScan a record chosen for that method runs no search
// and stays Incomplete, as when no method is chosen at all.
struct CalcHooks {
    std::function<void(CalcRun&)> QuickCalc;
    std::function<void(CalcRun&)> QuickScan;
    // The min/max step of the finishing, for record rec: equations and notes before the
    // record's results are shown, then the worst-case records after.
    std::function<void(CalcRun&, int rec)> MinMaxEquations;
    std::function<void(CalcRun&, int rec)> MinMaxRecords;
    // The raw data file: opened with its header at the record set-up, one line per evaluation,
    // closed by EndRecordCalc.
    std::function<void(CalcRun&)> RawDataOpen;
    std::function<void(CalcRun&)> RawDataLine;
    std::function<void(CalcRun&)> RawDataClose;
    // A record's fields have been written (also for a worst-case record); callers that report
    // the run keep what they need of run.Rec here.
    std::function<void(CalcRun&, int rec)> RecordFinished;
};

// Fills the hooks of the searches and steps that live in other files; every CalcRun gets them.
void InstallCalcHooks(CalcRun& run);

// Everything one record's calculation keeps; a calculation nested inside another (the worst-case
// records of a parent) can keep the parent's copy and put it back afterwards.
struct RecordCalcState {
    double ComboResult = 0;
    double ResultSum = 0;  // every result, failed evaluations counting 0
    double RunMin = 1e30;  // extremes of every evaluation; they pick the texts
    double RunMax = -1e30;
    double LowSeen = 1e30;    // extremes of the evaluations that went through; they are the
    double HighSeen = -1e30;  // record's Minimum and Maximum
    std::string MinText, MaxText, TypicalText;
    std::string LastText;  // the evaluated text of the last evaluation ("%"... on failure)
    bool HasVariables = false;
    bool HasDynamic = false;
    bool FormulaErrors = false;
    int ScanVar = 0;
    std::vector<SensitivityRow> Sensitivities;  // the rows the SensitivityText was made from
    double SensTotal = 1;
};

struct CalcRun {
    CalcRun(Workspace& ws, Ui& ui);

    Workspace& Ws;
    Ui& UserUi;
    FormulaContext Ctx;
    ExpansionState Expansion;

    std::string CalcScope = "ThisRec";  // or "AllRec"
    bool MinMaxPass = false;
    RecordCalcState Rec;
    CombinationData Data;
    CalcHooks Hooks;

    // Seconds since the run was made; replaced by tests.
    std::function<double()> Clock;

    // The progress frame caption as last set, so that the compute-time note can be added to it.
    std::string Caption;
    void SetCaption(std::string text);

    bool StdCalcOn() const { return Ws.Prefs.StdCalcOn != 0; }
    bool QCalcOn() const { return Ws.Prefs.QCalcOn != 0; }
    bool QScanOn() const { return Ws.Prefs.QScanOn != 0; }

    // The record being calculated.
    WorksheetRecord& Record() { return Ws.Work[Ws.Calc.CalcRec]; }
    // Its Name without leading blanks, as the messages and captions show it.
    std::string RecordName();
};

// text without its leading blanks.
std::string LeadingBlanksRemoved(const std::string& text);

// The seconds of a steady clock.
double SteadySeconds();

}  // namespace tolvane
