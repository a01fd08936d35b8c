#pragma once
// The ALERT threshold: the probability outside the limits above which a record reads "ALERT"
// rather than "CAUTION".

namespace tolvane {

class Workspace;
class Ui;

// Asks for the threshold in percent until the answer lies within 0..100 (an answer outside is
// corrected to the nearer end and offered again), then recomputes the status of every record
// and the picture of currentRow (0 for none).
void SetAlertThreshold(Workspace& ws, Ui& ui, int currentRow);

}  // namespace tolvane
