/*
 * Drives a calculation run on the calling thread. CalcRecords puts the workspace and windows into
 * the busy state and hides the iteration controls. It then calculates either the one record at the
 * current row or every Incomplete record together with the current one, and finally undoes that
 * state and refreshes the current row's windows. Every record is handed to CalcRecord only after
 * its cancel word is cleared. AskCancel turns the user's answer to the Cancel button into that
 * word. SwitchToStandard forces the preferences to Standard Calc and runs it for the record in
 * hand.
 */
#include "calc/CalcDriver.h"

#include <algorithm>

#include "calc/CalcRecord.h"
#include "calc/StandardCalc.h"
#include "stats/RecordDistribution.h"
#include "stats/RecordStatus.h"
#include "workspace/RecordNames.h"

namespace tolvane {

namespace {

// The three windows are captioned from the record's name as TrimmedName gives it, so every caption
// names the same record.
void RecordCaptions(CalcRun& run, int rec) {
    std::string name(TrimmedName(run.Ws.Work[rec].Name));
    run.Events.FollowingCaption(Window::Worksheet, "Analysis Summary for " + name);
    run.Events.FollowingCaption(Window::Results, "Results for Analysis " + name);
    run.Events.FollowingCaption(Window::Notes, "NOTES for " + name);
}

// Returns 1 only when CalcRecord was reached. The worst-case test comes before the empty test, so
// a Min/Max record gets its own message rather than "No Record".
int CalcThisRecord(CalcRun& run, int r, std::vector<int>* started) {
    Workspace& ws = run.Ws;
    const WorksheetRecord& rec = ws.Work[r];
    if (IsWorstCaseName(rec.Name)) {
        run.UserUi.Message("Tolvane", "Can't calculate Min/Max records.", Buttons::OK, Icon::None);
        return 0;
    }
    if (rec.Name.empty() || rec.Formula.empty()) {
        run.UserUi.Beep();
        run.UserUi.Message("TV Calculate", "No Record to Calculate", Buttons::OK, Icon::None);
        return 0;
    }
    // A Rec or All left over from an earlier record would otherwise stop this one at its first
    // check.
    ws.CancelWord = Cancel::None;
    if (started) started->push_back(r);
    CalcRecord(run, r);
    RecordCaptions(run, r);
    run.Events.RecordChanged(Table::Work, r, RecordView::All);
    return 1;
}

// Picks the noted row and every Incomplete record, skipping worst-case and unnamed or formula-less
// rows. With notedRow 0 only Incomplete records run.
int CalcAllRecords(CalcRun& run, int notedRow, std::vector<int>* started) {
    Workspace& ws = run.Ws;
    int calculated = 0;
    ws.WorkMaxCalc();
    // The bound is read afresh each round: worst-case records inserted by the run are reached.
    for (int r = 1; r <= ws.Work.Count(); ++r) {
        const WorksheetRecord& rec = ws.Work[r];
        if (IsWorstCaseName(rec.Name)) continue;
        if (!(r == notedRow || rec.Status == "Incomplete")) continue;
        if (rec.Name.empty() || rec.Formula.empty()) continue;
        ws.CancelWord = Cancel::None;
        if (started) started->push_back(r);
        CalcRecord(run, r);
        ++calculated;
        // Read straight after the calculation: the cancelled record is still captioned, given its
        // status and announced before the loop stops.
        bool cancelAll = ws.CancelWord == Cancel::All;
        RecordCaptions(run, r);
        SetRecordStatus(ws, r);
        run.Events.RecordChanged(Table::Work, r, RecordView::All);
        if (cancelAll) break;
    }
    run.UserUi.Beep();
    return calculated;
}

}  // namespace

// The busy flags are set before any record runs and cleared only after the windows are re-enabled
// and the progress frame is hidden.
int CalcRecords(CalcRun& run, CalcScope scope, int currentRow, std::vector<int>* started) {
    Workspace& ws = run.Ws;
    Ui& ui = run.UserUi;
    ws.Busy.RecordCalc = true;
    ui.ShowIteration(false, "");
    ui.ShowStopIteration(false);
    ui.ShowProgress();
    ui.DisableWindows();
    ws.RunBusy = 1;
    run.Scope = scope;

    int calculated = 0;
    // A row of 0, as AllRecords passes when there is no current row, fails this test and skips the
    // closing refresh.
    bool rowValid = currentRow >= 1 && currentRow <= ws.Work.Rows();
    if (scope == CalcScope::ThisRecord) {
        if (rowValid) {
            calculated = CalcThisRecord(run, currentRow, started);
        } else {
            ui.Beep();
            ui.Message("TV Calculate", "No Record to Calculate", Buttons::OK, Icon::None);
        }
    } else {
        calculated = CalcAllRecords(run, currentRow, started);
    }

    ui.EnableWindows();
    ws.RunBusy = 0;
    ui.HideProgress();
    if (rowValid) {
        RecordCaptions(run, currentRow);
        RecordDistribution(ws, currentRow);
        run.Events.RecordChanged(Table::Work, currentRow,
                                 RecordView::Picture | RecordView::Results | RecordView::Notes);
    }
    // The worst-case records have been made; the application values end with the run.
    std::fill(ws.Calc.MinAppValue.begin(), ws.Calc.MinAppValue.end(), 0.0);
    std::fill(ws.Calc.MaxAppValue.begin(), ws.Calc.MaxAppValue.end(), 0.0);
    ws.Busy.RecordCalc = false;
    return calculated;
}

// "cancel All" is offered only when every record is being calculated. If both choices come back
// set, Choice2 is assigned last, so All wins.
void AskCancel(CalcRun& run) {
    Workspace& ws = run.Ws;
    run.UserUi.Beep();
    std::string second = run.Scope == CalcScope::AllRecords ? "cancel &All calculations" : "";
    ChoiceFlags c =
        run.UserUi.AskChoice("Calculations Halted", "Cancel calculations for " + run.RecordName(),
                             second, "", ChoiceMode::Options);
    if (c.ChoiceCancel) {
        ws.CancelWord = Cancel::None;
        return;
    }
    if (c.Choice1) ws.CancelWord = Cancel::Rec;
    if (c.Choice2) ws.CancelWord = Cancel::All;
}

void SwitchToStandard(CalcRun& run, std::string_view message) {
    // A worst-case record counts only its Static variables' samples and may have too few for
    // Quick-Calc; the user asked for its parent and is not told.
    if (run.Scope != CalcScope::AllRecords && !run.MinMaxPass)
        run.UserUi.Message("TV Calculate", message, Buttons::OK, Icon::None);
    // Nothing here restores these switches, so later records in the run also see Standard Calc
    // chosen.
    Preferences& p = run.Ws.Prefs;
    p.StdCalcOn = 1;
    p.QCalcOn = 0;
    p.QScanOn = 0;
    StandardCalc(run);
}

}  // namespace tolvane
