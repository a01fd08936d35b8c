#include "stats/SensitivityExtremes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "workspace/Workspace.h"

namespace tolvane {

void SensitivityExtremes::Reset(int varCount) {
    size_t n = static_cast<size_t>(std::max(varCount, 0)) + 2;
    HighAtMin.assign(n, -1e30);
    HighAtMax.assign(n, -1e30);
    LowAtMin.assign(n, 1e30);
    LowAtMax.assign(n, 1e30);
}

void SensitivityExtremes::Add(int v, const VariableRecord& var, double x, double step,
                              double result) {
    if (v < 0 || static_cast<size_t>(v) >= HighAtMin.size()) return;
    auto i = static_cast<size_t>(v);
    // A logarithmic variable has no step of its own: its samples are then judged by the linear
    // step of its range, so that only values near the ends count.
    if (step == 0) step = (var.Maximum - var.Minimum) / (var.Samples - 1);
    // Both tests are made: with a single sample step covering the range a value counts as both.
    if (x < var.Minimum + step / 2) {
        HighAtMin[i] = std::max(HighAtMin[i], result);
        LowAtMin[i] = std::min(LowAtMin[i], result);
    }
    if (x > var.Maximum - step / 2) {
        HighAtMax[i] = std::max(HighAtMax[i], result);
        LowAtMax[i] = std::min(LowAtMax[i], result);
    }
}

void SensitivityExtremes::AddCombination(const Workspace& ws, double result) {
    double r = SinglePrecision(result);
    const CalcArrays& c = ws.Calc;
    size_t n = std::min({c.VarUsed.size(), c.VarValue.size(), c.VarStep.size()});
    for (size_t i = 1; i < n; ++i) {
        int v = static_cast<int>(i);
        if (c.VarUsed[i] != 1 || v > ws.Var.Rows()) continue;
        Add(v, ws.Var[v], c.VarValue[i], c.VarStep[i], r);
    }
}

bool SensitivityExtremes::SeenAtMin(int v) const {
    auto i = static_cast<size_t>(v);
    return v >= 0 && i < HighAtMin.size() && HighAtMin[i] >= LowAtMin[i];
}

bool SensitivityExtremes::SeenAtMax(int v) const {
    auto i = static_cast<size_t>(v);
    return v >= 0 && i < HighAtMax.size() && HighAtMax[i] >= LowAtMax[i];
}

}  // namespace tolvane
