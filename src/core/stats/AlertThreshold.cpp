/*
 * Asks for the ALERT threshold, which ws.AlertThreshold holds as a fraction but the question shows
 * in percent. It then refreshes every record's status and the current record's picture so they
 * follow the new value.
 */
#include "stats/AlertThreshold.h"

#include <cmath>
#include <string>

#include "port/Ui.h"
#include "stats/RecordDistribution.h"
#include "stats/RecordStatus.h"
#include "workspace/FormatValue.h"
#include "workspace/NumberText.h"
#include "workspace/Workspace.h"

namespace tolvane {

void SetAlertThreshold(Workspace& ws, Ui& ui, int currentRow) {
    const std::string prompt = "Enter max allowable error in percent\rbefore ALERT is generated:";
    for (;;) {
        std::string offered = FormatNumber(100 * ws.AlertThreshold, ws.DisplayPrecision);
        std::string answer = ui.AskValue(prompt, offered);
        // The offered text is rounded for display; taking it back (Cancel, or OK unchanged)
        // must not move the threshold.
        if (answer == offered) break;
        // A clamped value is stored before the question comes again, so cancelling the repeat
        // keeps that end. For example, 250 gives 2.5, is stored as 1, and is offered back as 100.
        // A NaN reading becomes 0 and is accepted.
        double t = NumberValue(answer) / 100;
        if (std::isnan(t)) t = 0;
        if (t < 0) {
            ws.AlertThreshold = 0;
        } else if (t > 1) {
            ws.AlertThreshold = 1;
        } else {
            ws.AlertThreshold = t;
            break;
        }
    }
    // Worksheet rows are numbered from 1.
    for (int row = 1; row <= ws.Work.Rows(); ++row) SetRecordStatus(ws, row);
    if (currentRow >= 1 && currentRow <= ws.Work.Rows()) RecordDistribution(ws, currentRow);
}

}  // namespace tolvane
