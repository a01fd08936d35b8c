#pragma once
// The one body of program-wide state: the three record tables with their document state, the
// preferences kept in the settings file, and the values shared by the windows and the
// calculation. The program makes one Workspace and passes it by reference; tests make as many
// as they like.

#include <array>
#include <string>

#include "workspace/CalcArrays.h"
#include "workspace/RecordClipboard.h"
#include "workspace/RecordTable.h"
#include "workspace/Records.h"

namespace tolvane {

// The cancel word: how the progress window and the calculation tell the work to stop.
enum class Cancel {
    None,   // go on
    Rec,    // stop this record (the Cancel button's first choice, an iteration quit)
    All,    // stop this record and the run
    Iter,   // the Stop Iteration button: the circular-reference iteration asks what to do
    Error,  // an evaluation failed
};

// A window place in twips, as kept in the settings file.
struct WindowRect {
    double Top = 0;
    double Left = 0;
    double Height = 0;
    double Width = 0;
    bool Saved = false;  // read from the settings file or captured; an unsaved one is written empty
    bool operator==(const WindowRect&) const = default;
};

// What the settings file keeps between runs. Unset values stay zero or empty.
struct Preferences {
    std::array<WindowRect, 9> Rects{};  // rectangle n is Rects[n-1]
    std::string WorkFolder;
    int LayoutSaved = 0;  // 0 default places, 1 captured in this run, -1 in an earlier run
    int ShowEntryHelp = 0;
    int ShowEqEntryHelp = 0;
    int ShowVarEntryHelp = 0;
    int StdCalcOn = 0;
    int QCalcOn = 0;
    int QScanOn = 0;
    int ShowResults = 0;
    int ShowGraphs = 0;
    int ShowNotes = 0;
    double DisplayPrecision = 0;  // 0.0001, 0.01 or 1 for 3, 5 or 9 decimals; 0 = not yet set
    int RawDataOn = 0;
    bool MakeMinMaxOn = false;
    bool operator==(const Preferences&) const = default;
};

// Set while the program itself is busy, so that grid events it triggers do nothing.
struct BusyFlags {
    bool CellDisplay = false;
    bool CellStore = false;
    bool RecordMove = false;
    bool FileLoad = false;
    bool EditKey = false;
    bool CursorMove = false;
    bool RecordCalc = false;
    bool FileOpen = false;
    bool NewDocument = false;
    bool StatusUpdate = false;
    bool FileError = false;
    bool CellValidation = false;
    bool WorkWrite = false;

    bool Any() const {
        return CellDisplay || CellStore || RecordMove || FileLoad || EditKey || CursorMove ||
               RecordCalc || FileOpen || NewDocument || StatusUpdate || FileError ||
               CellValidation || WorkWrite;
    }
};

class Workspace {
  public:
    Workspace();

    RecordTable<WorksheetRecord> Work;
    RecordTable<VariableRecord> Var;
    RecordTable<EquationRecord> Eq;

    std::string VarSaveStamp;  // "Long Date" + " " + "Long Time" of the last library save
    std::string WorkVarStamp;  // the library stamp recorded in the Worksheet file
    std::string LastFileName;  // file name (no folder) of the file being processed

    double NoLowLimit = NoLowLimitValue;
    double NoHighLimit = NoHighLimitValue;
    double AlertThreshold = 0.001;
    double LastProbability = 0;  // the value OutsideProbability returned last
    int CellFitFactor = 23000;
    std::string ProgramFolder;
    int BackupMode = 0;
    int LoadFailed = 0;

    RecordClipboard Clipboard;  // empty at start-up, never saved

    Preferences Prefs;
    double& DisplayPrecision = Prefs.DisplayPrecision;

    int WorkOpen = 0, VarOpen = 0, EqOpen = 0, HelpOpen = 0, ResultsOpen = 0, GraphOpen = 0,
        NotesOpen = 0;

    BusyFlags Busy;
    int RunBusy = 0;  // a calculation run or report build is in progress
    Cancel CancelWord = Cancel::None;
    CalcArrays Calc;
    // Standard Calc: threads evaluating blocks of combinations (0 = every hardware thread, 1 =
    // the calling thread alone), whether records are evaluated compiled where that is exact,
    // and the block size (0 = the usual one; tests choose odd splits). PinWorkers keeps each
    // helper thread on a processor of its own (on Linux): a program turns it on, having measured
    // it faster; a library caller keeps the scheduler's choice.
    int CalcThreads = 0;
    bool PinWorkers = false;
    bool FastCalcOn = true;
    int CalcBlockSize = 0;

    // Status propagation, read by the scan-only expansion. ChangedVar: the variable whose change
    // is being propagated (0 none, -1 used up in this pass). RecordPropagation: 0 off, 1 on,
    // -1 used up in this pass.
    int ChangedVar = 0;
    int RecordPropagation = 0;

    // Record counts, recomputed from the tables.
    int WorkMaxCalc() { return Work.MaxCalc(); }
    int VarMaxCalc() { return Var.MaxCalc(); }
    int EqMaxCalc() { return Eq.MaxCalc(); }

    void WorkInit(int row) { Work.Init(row); }
    void VarInit(int row) { Var.Init(row); }

    // The Workspace is the one program-wide state; it is never copied.
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;
};

}  // namespace tolvane
