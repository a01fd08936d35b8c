#include "calc/CalcRun.h"

namespace tolvane {

// Quick-Calc, Q-Calc/Scan, the worst-case records and the raw data file register their hooks
// here as they are added; until then a record calculated by a missing search stays Incomplete.
void InstallCalcHooks(CalcRun& run) { (void)run; }

}  // namespace tolvane
