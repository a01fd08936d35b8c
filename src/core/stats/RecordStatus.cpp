#include "stats/RecordStatus.h"

#include "workspace/Workspace.h"

namespace tolvane {

void SetRecordStatus(Workspace& ws, int rec) {
    WorksheetRecord& r = ws.Work[rec];
    if (r.CalcState == 2) r.CalcState = 1;
    if (r.Name.empty()) r.CalcState = 1;
    if (r.CalcState == 1) r.Status = "Incomplete";
    if (r.CalcState <= 0) {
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
    if (r.CalcState == -1 && !r.Status.starts_with("Q")) r.Status = "Q/" + r.Status;
    if (r.Minimum == r.Maximum && (r.MinLimit > r.Average || r.MaxLimit < r.Average))
        r.Status = "ALERT";
    if (r.CalcState == 1) r.Status = "Incomplete";
    if (r.Formula.empty()) r.Status = "";
}

}  // namespace tolvane
