/*
 * Installs the Quick Calc, Min/Max and raw data hooks on a run, in that order.
 */
#include "calc/CalcRun.h"
#include "calc/MinMaxRecords.h"
#include "calc/QuickCalc.h"
#include "calc/RawDataFile.h"

namespace tolvane {

void InstallCalcHooks(CalcRun& run) {
    InstallQuickHooks(run);
    InstallMinMaxHooks(run);
    InstallRawDataHooks(run);
}

}  // namespace tolvane
