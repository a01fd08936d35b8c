#pragma once
// For each variable that gets a graph: the lowest, highest and middle result at each of its
// sample values, gathered from the combinations a search evaluates.

#include <vector>

namespace tolvane {

class Workspace;
struct VariableRecord;

struct GraphCurves {
    // Columns 0..N-1. A column no combination reached keeps Low 1E+30, High -1E+30 and Mid 0.
    std::vector<double> Low, High, Mid;

    void Reset(int sampleCount);
    int SampleCount() const { return static_cast<int>(Low.size()); }
    bool Reached(int k) const;

    // Takes one result (already rounded as the combination data keeps it) at sample column k;
    // a column outside 0..N-1 is ignored.
    void Add(int k, double result);

    // Middle curve: Low + d x (High - Low) in every reached column, with d the position of the
    // record's Average in its range ((Average - Minimum) / range, 0 for a constant result).
    void FinishMid(double d);
};

// The sample column of value x of variable var whose step in the combination was `step`
// (0 for a logarithmic variable); -1 when it cannot be worked out.
int GraphSampleNumber(const VariableRecord& var, double x, double step);

// One GraphCurves per variable record number; the variables given a sample count take part.
struct GraphSweepData {
    std::vector<GraphCurves> Curves;  // indexed 0..VarCount+1

    // sampleCounts[v] is variable v's number of samples, 0 for a variable without graph.
    void Reset(const std::vector<int>& sampleCounts);

    // The combination now held in the workspace's calculation arrays.
    void AddCombination(const Workspace& ws, double result);

    void FinishMid(double d);

    const GraphCurves* For(int v) const;
};

}  // namespace tolvane
