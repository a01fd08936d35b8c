#include "stats/StatusLabel.h"

#include "workspace/FormatValue.h"
#include "workspace/NumberText.h"
#include "workspace/RecordNames.h"
#include "workspace/Workspace.h"

namespace tolvane {

StatusLabels ShowStatusLabel(Workspace& ws, int rec) {
    const WorksheetRecord& r = ws.Work[rec];
    StatusLabels labels;
    labels.Worksheet = TrimmedName(r.Status);
    labels.Results = labels.Worksheet;
    if (r.OutsideProb > 0) {
        std::string percent = FormatValue(NumberText(100 * ws.LastProbability), ws) + " %";
        labels.Worksheet += "  " + percent;
        labels.Probability = percent;
    }
    // The word decides the colour: the percentage after it would match no rule.
    labels.Colour = StatusColoursFor(labels.Results).LabelText;
    return labels;
}

}  // namespace tolvane
