#pragma once
// Standard Calc over a compiled record: the combinations are taken in ordered blocks, the
// blocks of a window are evaluated on the worker threads, and the results are then recorded on
// the calling thread in odometer order, exactly as one evaluation after another would record
// them. The user interface is only ever called from the calling thread, between combinations.

#include "calc/CalcRun.h"
#include "calc/FastRecord.h"

namespace tolvane {

// Whether the plan reads exactly the variables the analysis marked used: the values the blocks
// keep are then all that the combination data, the raw data and the application values read.
bool PlanReadsUsedVariables(const Workspace& ws, const FastRecord& plan);

// Threads a Standard Calc uses: the workspace's setting, every hardware thread for 0; at most
// 64.
int CalcThreadCount(const Workspace& ws);

// Combinations per block.
int CalcBlockSize(const Workspace& ws);

// Runs the whole search: every combination evaluated, recorded, progress shown and Cancel
// honoured between any two combinations. Does not finish the record.
void RunCalcBlocks(CalcRun& run, const FastRecord& plan, int threads);

}  // namespace tolvane
