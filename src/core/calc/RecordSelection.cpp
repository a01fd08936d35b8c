#include "calc/RecordSelection.h"

#include "calc/CalcRun.h"

namespace tolvane {

namespace {

// The worst-case records are made by their parent's calculation, never calculated themselves.
bool IsWorstCaseRecord(const WorksheetRecord& rec) {
    return rec.Name.ends_with("_MIN") || rec.Name.ends_with("_MAX");
}

}  // namespace

int FindRecordByName(const Workspace& ws, std::string_view name) {
    if (name.empty()) return 0;
    for (int r = 1; r <= ws.Work.Count(); ++r)
        if (LeadingBlanksRemoved(ws.Work[r].Name) == name) return r;
    return 0;
}

int MarkAllForCalculation(Workspace& ws) {
    int marked = 0;
    for (int r = 1; r <= ws.Work.Count(); ++r) {
        WorksheetRecord& rec = ws.Work[r];
        if (rec.Name.empty() || rec.Formula.empty() || IsWorstCaseRecord(rec)) continue;
        rec.Status = "Incomplete";
        rec.CalcState = 1;
        ++marked;
    }
    return marked;
}

}  // namespace tolvane
