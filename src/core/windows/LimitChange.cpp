/*
 * Applies a user's limit change to a Worksheet record, then refreshes its outside probability and
 * status and marks the Worksheet unsaved with the given stamp.
 */
#include "windows/LimitChange.h"

#include "stats/RecordStatus.h"
#include "stats/ResultStatistics.h"
#include "stats/Sensitivities.h"
#include "workspace/Workspace.h"

namespace tolvane {

int LimitColumn(LimitSide side) {
    return side == LimitSide::Min ? 5 : 9;
}

// Position 0 maps to 10 % below minimum and 100 to 10 % above maximum. With minimum 0, maximum 50
// and position 50: (60 - 10) / 100 * 50 = 25.
double LimitFromScroll(int position, double minimum, double maximum) {
    return minimum + (1.2 * position - 10) / 100 * (maximum - minimum);
}

void ChangeLimit(Workspace& ws, int row, LimitSide side, double value, const std::string& today) {
    if (row < 1 || row > ws.Work.Rows()) return;
    WorksheetRecord& r = ws.Work[row];
    OptimumObsolete(ws, row);
    (side == LimitSide::Min ? r.MinLimit : r.MaxLimit) = value;
    // A result whose Minimum equals its Maximum gets 0 instead of a computed probability.
    r.OutsideProb = r.Maximum != r.Minimum ? OutsideProbability(ws, row) : 0;
    SetRecordStatus(ws, row);
    ws.Work.Saved = 0;
    ws.Work.Stamp = today;
}

}  // namespace tolvane
