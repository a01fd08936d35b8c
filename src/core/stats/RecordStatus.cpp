/*
 * Derives a record's status word in steps that can each overwrite the last: calculation state,
 * then the probability band against AlertThreshold, then the Q/ prefix, then a constant-outside
 * override, then blanking when there is no formula.
 */
#include "stats/RecordStatus.h"

#include "workspace/Workspace.h"

namespace tolvane {

void SetRecordStatus(Workspace& ws, int rec) {
    WorksheetRecord& r = ws.Work[rec];
    if (r.CalcState == Calculated::NoOld) r.CalcState = Calculated::No;
    if (r.Name.empty()) r.CalcState = Calculated::No;
    if (r.CalcState == Calculated::No) r.Status = "Incomplete";
    if (IsCalculated(r.CalcState)) {
        double p = r.OutsideProb;
        if (p > 0 && p <= ws.AlertThreshold)
            r.Status = "CAUTION";
        else if (p > 0)
            r.Status = "ALERT";
        else if (r.MinLimit <= ws.NoLowLimit && r.MaxLimit >= ws.NoHighLimit)
            r.Status = "INFO";
        else
            r.Status = "OK";
    }
    if (r.CalcState == Calculated::ByQuickCalc && !r.Status.starts_with("Q"))
        r.Status = "Q/" + r.Status;
    // A constant result beyond a limit becomes a bare ALERT even with OutsideProb 0, and this
    // drops any Q/ prefix.
    if (r.Minimum == r.Maximum && (r.MinLimit > r.Average || r.MaxLimit < r.Average))
        r.Status = "ALERT";
    if (r.CalcState == Calculated::No) r.Status = "Incomplete";
    if (r.Formula.empty()) r.Status = "";
}

}  // namespace tolvane
