/*
 * Gathers, for each variable that gets a graph, the lowest and highest result seen at each of its
 * sample values while a search evaluates combinations, and then a middle curve between them.
 * GraphSweepData holds one GraphCurves per variable record number. Reset must run first to size
 * the curves, AddCombination is called once per evaluated combination, and FinishMid runs once at
 * the end, before the curves are read through For.
 */
#include "stats/GraphCurves.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "stats/SensitivityExtremes.h"
#include "workspace/Workspace.h"

namespace tolvane {

void GraphCurves::Reset(int sampleCount) {
    size_t n = static_cast<size_t>(std::max(sampleCount, 0));
    // These sentinels let the first Add set both ends, and Low > High marks a column that was
    // never reached.
    Low.assign(n, 1e30);
    High.assign(n, -1e30);
    Mid.assign(n, 0.0);
}

bool GraphCurves::Reached(int k) const {
    return k >= 0 && k < SampleCount() &&
           Low[static_cast<size_t>(k)] <= High[static_cast<size_t>(k)];
}

void GraphCurves::Add(int k, double result) {
    if (k < 0 || k >= SampleCount()) return;
    auto i = static_cast<size_t>(k);
    Low[i] = std::min(Low[i], result);
    High[i] = std::max(High[i], result);
}

void GraphCurves::FinishMid(double d) {
    for (int k = 0; k < SampleCount(); ++k) {
        if (!Reached(k)) continue;
        auto i = static_cast<size_t>(k);
        Mid[i] = Low[i] + d * (High[i] - Low[i]);
    }
}

int GraphSampleNumber(const VariableRecord& var, double x, double step) {
    double k;
    if (var.Scale == 1) {
        // The same decimal logarithm the sampling uses.
        auto log10 = [](double y) { return std::log(y) / 2.30258509; };
        k = (var.Samples - 1) * (log10(x) - log10(var.Minimum));
    } else {
        // For example, Minimum 2, step 0.5 and x 3.5 give k 3.
        k = (x - var.Minimum) / step;
    }
    // The negated test also catches NaN and infinity, such as from a zero step, and returns -1,
    // which Add ignores.
    if (!(std::fabs(k) < static_cast<double>(std::numeric_limits<int>::max()))) return -1;
    return static_cast<int>(std::lround(k));
}

void GraphSweepData::Reset(const std::vector<int>& sampleCounts) {
    Curves.assign(sampleCounts.size(), GraphCurves{});
    for (size_t v = 0; v < sampleCounts.size(); ++v) Curves[v].Reset(sampleCounts[v]);
}

void GraphSweepData::AddCombination(const Workspace& ws, double result) {
    // Rounded to single precision so that Low and High hold the same values the combination data
    // keeps.
    double r = SinglePrecision(result);
    const CalcArrays& c = ws.Calc;
    size_t n = std::min({Curves.size(), c.VarValue.size(), c.VarStep.size()});
    // Index 0 is skipped because variables are numbered from 1; n stops the loop at the shortest
    // of the three arrays.
    for (size_t i = 1; i < n; ++i) {
        if (Curves[i].SampleCount() == 0 || static_cast<int>(i) > ws.Var.Rows()) continue;
        int k = GraphSampleNumber(ws.Var[static_cast<int>(i)], c.VarValue[i], c.VarStep[i]);
        Curves[i].Add(k, r);
    }
}

void GraphSweepData::FinishMid(double d) {
    for (GraphCurves& g : Curves) g.FinishMid(d);
}

const GraphCurves* GraphSweepData::For(int v) const {
    if (v < 0 || static_cast<size_t>(v) >= Curves.size()) return nullptr;
    return &Curves[static_cast<size_t>(v)];
}

}  // namespace tolvane
