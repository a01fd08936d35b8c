#pragma once
// The state of a calculation run: what the searches, the evaluation step and the finishing step
// share while one record is calculated, the method and scope chosen for the run, the clock of
// the compute-time note, the raw data file, and what the run finished.
//
// A run works on the caller's thread from start to end; the user acts meanwhile only through
// UserUi.Yield(), and the windows hear of every record it changes, inserts or removes through
// Events (see port/WorkspaceEvents.h).

#include <functional>
#include <string>
#include <vector>

#include "calc/CombinationData.h"
#include "calc/RawDataFile.h"
#include "formula/EvalFormula.h"
#include "formula/ExpandFormula.h"
#include "port/Ui.h"
#include "port/WorkspaceEvents.h"
#include "stats/Sensitivities.h"
#include "workspace/Workspace.h"

namespace tolvane {

// Everything one record's calculation keeps; a calculation nested inside another (the worst-case
// records of a parent) can keep the parent's copy and put it back afterwards.
// What a run was started for: the current record, or every Incomplete record.
enum class CalcScope { ThisRecord = 1, AllRecords = 2 };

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

// A record whose fields a run has written (a worst-case record too), for callers that report
// the run: the rows its SensitivityText was made from, in full precision.
struct FinishedRecord {
    std::string Name;  // without leading blanks
    std::vector<SensitivityRow> Sensitivities;
};

struct CalcRun {
    CalcRun(Workspace& ws, Ui& ui, WorkspaceEvents& events);

    Workspace& Ws;
    Ui& UserUi;
    WorkspaceEvents& Events;
    FormulaContext Ctx;
    ExpansionState Expansion;

    CalcScope Scope = CalcScope::ThisRecord;
    bool MinMaxPass = false;
    RecordCalcState Rec;
    CombinationData Data;
    // Opened at a record's set-up when the raw data export is on; a worst-case record writes
    // into its parent's file.
    RawDataFile RawData;
    bool RawDataFailed = false;  // its file could not be opened, and the user was told
    std::vector<FinishedRecord> Finished;

    // Seconds since the run was made; replaced by tests.
    std::function<double()> Clock;

    // The progress frame caption as last set, so that the compute-time note can be added to it.
    std::string Caption;
    void SetCaption(std::string text);

    bool StdCalcOn() const { return Ws.Prefs.StdCalcOn != 0; }
    bool QCalcOn() const { return Ws.Prefs.QCalcOn != 0; }
    bool QScanOn() const { return Ws.Prefs.QScanOn != 0; }

    // A stop asked for from outside ends the whole run, as "cancel All calculations" does.
    void HeedStopRequest() {
        if (UserUi.StopRequested()) Ws.CancelWord = Cancel::All;
    }

    // The record being calculated.
    WorksheetRecord& Record() { return Ws.Work[Ws.Calc.CalcRec]; }
    // Its Name without leading blanks, as the messages and captions show it.
    std::string RecordName();
};

// text without its leading blanks.

// The most combinations a Standard Calc runs: its counts are doubles, whole only up to 2^53.
inline constexpr double MaxCombinations = 9007199254740992.0;

// The seconds of a steady clock.
double SteadySeconds();

}  // namespace tolvane
