#pragma once
// Small helpers for the statistics tests: a workspace with a few variables that a formula uses.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "workspace/Workspace.h"

namespace tolvane::test {

struct VarRow {
    const char* name;
    double min;
    double max;
    double peaking = 2.8;
    double skew = 0.5;
    const char* type = "Stat";
    int scale = 0;
    int samples = 3;
};

// Fills variables 1..n from specs, marks them used by the formula of record 1.
template <size_t N>
void SetVariables(Workspace& ws, const VarRow (&specs)[N]) {
    ws.Calc.Reset(static_cast<int>(N));
    for (size_t i = 0; i < N; ++i) {
        VariableRecord& v = ws.Var[static_cast<int>(i) + 1];
        v.Name = specs[i].name;
        v.Minimum = specs[i].min;
        v.Maximum = specs[i].max;
        v.Peaking = specs[i].peaking;
        v.Skew = specs[i].skew;
        v.Type = specs[i].type;
        v.Scale = specs[i].scale;
        v.Samples = specs[i].samples;
        ws.Calc.VarUsed[i + 1] = 1;
    }
    ws.Var.MaxCalc();
}

inline WorksheetRecord& SetRecord(Workspace& ws, int rec, const std::string& name, double min,
                                  double average, double max) {
    WorksheetRecord& r = ws.Work[rec];
    r.Name = name;
    r.Formula = "A+B";
    r.Minimum = min;
    r.Average = average;
    r.Maximum = max;
    r.CalcState = Calculated::ByStandardCalc;
    r.Status = "OK";
    return r;
}

// Visits every combination of the linear samples of the used variables 1..n (odometer order,
// the first variable fastest), putting VarValue and VarStep in the calculation arrays as a
// search would, and hands each result of f to `take`. Writes the record's Minimum, plain
// Average and Maximum.
inline void SweepAll(Workspace& ws, int rec, int n,
                     const std::function<double(const std::vector<double>&)>& f,
                     const std::function<void(double)>& take) {
    std::vector<int> index(static_cast<size_t>(n) + 1, 0);
    double lo = 1e30, hi = -1e30, sum = 0;
    int count = 0;
    for (;;) {
        std::vector<double> x(static_cast<size_t>(n) + 1, 0.0);
        for (int v = 1; v <= n; ++v) {
            const VariableRecord& var = ws.Var[v];
            double step = var.Samples > 1 ? (var.Maximum - var.Minimum) / (var.Samples - 1) : 0;
            x[static_cast<size_t>(v)] = var.Minimum + index[static_cast<size_t>(v)] * step;
            ws.Calc.VarValue[static_cast<size_t>(v)] = x[static_cast<size_t>(v)];
            ws.Calc.VarStep[static_cast<size_t>(v)] = step;
        }
        double r = f(x);
        take(r);
        lo = std::min(lo, r);
        hi = std::max(hi, r);
        sum += r;
        ++count;
        int v = 1;
        while (v <= n) {
            int samples = ws.Var[v].Minimum == ws.Var[v].Maximum ? 1 : ws.Var[v].Samples;
            if (++index[static_cast<size_t>(v)] < samples) break;
            index[static_cast<size_t>(v)] = 0;
            ++v;
        }
        if (v > n) break;
    }
    ws.Work[rec].Minimum = lo;
    ws.Work[rec].Maximum = hi;
    ws.Work[rec].Average = sum / count;
}

}  // namespace tolvane::test
