// The expansion of a formula against a small fixed Worksheet: the input is the formula of
// record H, the one being calculated. The other records refer to each other, to themselves
// (circular references solved by iteration) and take derivatives and integrals, so the input
// can reach all of it by naming them. Each input is first scanned (variables used, undefined
// terms, circular references found) and then worked out at the first few combinations of the
// variables, as a calculation does.

#include <cstdint>
#include <string>

#include "FuzzUi.h"
#include "formula/ExpandFormula.h"
#include "formula/Sampling.h"
#include "workspace/Workspace.h"

using namespace tolvane;

namespace {

struct Row {
    const char* name;
    const char* formula;
};

constexpr Row Records[] = {
    {"A", "X*2+Y"},       {"B", "A*A-1"},
    {"C", "C/2+X"},       {"D", "DER(A*Z,X)"},
    {"E", "F+1"},         {"F", "E/2+Y"},
    {"G", "INT(X*Y,X)"},  {"H", ""},
    {"I", "IF(X<2,A,B)"}, {"J", "ATAN2(Y,X)+LOG(Z)"},
};
constexpr int FormulaRecord = 8;

void AddVariable(Workspace& ws, int n, const char* name, double min, double max, int scale,
                 int samples) {
    VariableRecord& v = ws.Var[n];
    v.Name = name;
    v.Minimum = min;
    v.Maximum = max;
    v.Scale = scale;
    v.Samples = samples;
}

void Build(Workspace& ws, const std::string& formula) {
    int n = 0;
    for (const Row& r : Records) {
        ++n;
        ws.Work[n].Name = r.name;
        ws.Work[n].Formula = n == FormulaRecord ? formula : r.formula;
        ws.Work[n].Estimate = 1;
    }
    AddVariable(ws, 1, "X", 1, 3, 0, 5);
    AddVariable(ws, 2, "Y", 0.5, 0.5, 0, 1);
    AddVariable(ws, 3, "Z", 1, 100, 1, 3);
    ws.Work.MaxCalc();
    ws.Var.MaxCalc();
    ws.Calc.Reset(ws.Var.Count());
    ws.Calc.CalcRec = FormulaRecord;
}

double Expand(FormulaContext& ctx, ExpansionState& state, const std::string& formula, int mode) {
    std::string text = formula;
    double result = 0;
    state.Reset(ctx.Ws.Work.Count());
    ExpandFormula(ctx, state, text, result, mode);
    return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string formula(reinterpret_cast<const char*>(data), size);
    Workspace ws;
    ws.Prefs.DisplayPrecision = 0.0001;
    fuzz::FuzzUi ui;
    FormulaContext ctx{ws, ui, {}};
    ExpansionState state;
    Build(ws, formula);

    // The scan finds what the calculation needs before any value is worked out.
    ws.Calc.VarValue[0] = 1;
    Expand(ctx, state, formula, 0);
    if (state.CircularRec == -1 || ws.CancelWord != Cancel::None) return 0;
    ws.Calc.VarValue[0] = 0;

    for (int v = 1; v <= ws.Var.Count(); ++v) ws.Calc.VarUsed[static_cast<size_t>(v)] = 1;
    CountCombinations(ws);
    for (int combination = 0; combination < 3 && ws.CancelWord == Cancel::None; ++combination) {
        NextCombination(ws);
        ++ws.Calc.ComboDone;
        Expand(ctx, state, formula, 1);
    }
    return 0;
}
