#pragma once
// Building a calculated record's GraphText: one graph per varying variable of its formula, in
// alphabetical order of the names.

#include <vector>

namespace tolvane {

class Workspace;
struct GraphSweepData;
struct GraphEntry;

// The variables that get graphs, in graph order (graph number = index + 1). Empty when the
// formula uses no varying variable; then `anyCandidate` is false and the GraphText is kept.
std::vector<int> GraphVariables(const Workspace& ws, int rec, bool* anyCandidate = nullptr);

// One graph's entry for variable varNum from the gathered curves (whose Mid must be finished).
GraphEntry GraphSweepEntry(const Workspace& ws, int rec, int varNum, int graphNum, int scanVar,
                           const GraphSweepData& data);

// Rebuilds record rec's GraphText after its calculation. Quick-Calc records have no graphs; a
// record without a name or with a constant result gets an empty text.
void Graphs(Workspace& ws, int rec, int scanVar, bool quickCalc, const GraphSweepData& data);

}  // namespace tolvane
