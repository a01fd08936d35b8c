#pragma once
// The status word of a Worksheet record: whether its result is valid and whether it stays
// within its limits.

namespace tolvane {

class Workspace;

// Recomputes Status of record rec from its CalcState, OutsideProb, limits and result, and the
// workspace's AlertThreshold. A probability equal to the threshold is not above it: "CAUTION".
// The grid cell and its colour are the windows' business.
void SetRecordStatus(Workspace& ws, int rec);

}  // namespace tolvane
