#include "windows/CalculateMenu.h"

#include "calc/CalcRun.h"

namespace tolvane {

CalculateChecks CalculateMenu::Checks() const {
    const Preferences& p = ws_.Prefs;
    return {p.StdCalcOn != 0, p.QCalcOn != 0, p.QScanOn != 0, p.MakeMinMaxOn};
}

void CalculateMenu::Choose(CalcMethod method) {
    Preferences& p = ws_.Prefs;
    p.StdCalcOn = method == CalcMethod::Standard;
    p.QCalcOn = method == CalcMethod::Quick;
    p.QScanOn = method == CalcMethod::Scan;
}

void CalculateMenu::ToggleMakeMinMax() {
    ws_.Prefs.MakeMinMaxOn = !ws_.Prefs.MakeMinMaxOn;
}

int CalculateMenu::Calculate(CalcScope scope, int currentRow) {
    // A second run from a window event that slipped in during a yield would calculate the
    // Workspace under the first run's feet.
    if (running_) return 0;
    running_ = true;
    CalcRun run(ws_, ui_, events_);
    int started = CalcRecords(run, scope, currentRow);
    running_ = false;
    return started;
}

}  // namespace tolvane
