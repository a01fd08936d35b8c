#pragma once
// Per variable, the extreme results of the combinations that had the variable at its lowest and
// at its highest sample. The search feeds every recorded combination in; the sensitivities are
// worked out from what is gathered.

#include <cmath>
#include <limits>
#include <vector>

namespace tolvane {

class Workspace;
struct VariableRecord;

// A result as the combination data keeps it: rounded to single precision. Results beyond the
// single-precision range cannot be rounded and are kept as they are.
inline double SinglePrecision(double r) {
    if (!(std::fabs(r) <= std::numeric_limits<float>::max())) return r;
    return static_cast<double>(static_cast<float>(r));
}

struct SensitivityExtremes {
    // Indexed by variable record number, 0..VarCount+1.
    std::vector<double> HighAtMin, LowAtMin, HighAtMax, LowAtMax;

    // Sizes the tables for varCount variables; highs start at -1E+30 and lows at 1E+30, so a
    // variable never seen at an end contributes nothing.
    void Reset(int varCount);

    // Variable v (record var) had value x with sample step `step` (0 for a logarithmic
    // variable) in a combination that gave `result`.
    void Add(int v, const VariableRecord& var, double x, double step, double result);

    // The combination now held in the workspace's calculation arrays: every used variable's
    // VarValue and VarStep, with the result rounded to single precision.
    void AddCombination(const Workspace& ws, double result);

    bool SeenAtMin(int v) const;
    bool SeenAtMax(int v) const;
};

}  // namespace tolvane
