#pragma once
// Small helpers for the statistics tests: a workspace with a few variables that a formula uses.

#include <string>

#include "workspace/Workspace.h"

namespace tolvane::test {

struct VarSpec {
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
void SetVariables(Workspace& ws, const VarSpec (&specs)[N]) {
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
    r.CalcState = 0;
    r.Status = "OK";
    return r;
}

}  // namespace tolvane::test
