/*
 * Chooses Worksheet records for a calculation by walking rows 1..Count in order: either finding
 * one by its trimmed name, or marking every calculable record Incomplete.
 */
#include "calc/RecordSelection.h"

#include "calc/CalcRun.h"
#include "workspace/RecordNames.h"

namespace tolvane {

int FindRecordByName(const Workspace& ws, std::string_view name) {
    // An empty name finds nothing, even where a row's trimmed name is empty.
    if (name.empty()) return 0;
    for (int r = 1; r <= ws.Work.Count(); ++r)
        if (TrimmedName(ws.Work[r].Name) == name) return r;
    return 0;
}

int MarkAllForCalculation(Workspace& ws) {
    int marked = 0;
    for (int r = 1; r <= ws.Work.Count(); ++r) {
        WorksheetRecord& rec = ws.Work[r];
        if (rec.Name.empty() || rec.Formula.empty() || IsWorstCaseName(rec.Name)) continue;
        rec.Status = "Incomplete";
        rec.CalcState = Calculated::No;
        ++marked;
    }
    return marked;
}

}  // namespace tolvane
