/*
 * Builds a calculated Worksheet record's GraphText. GraphVariables picks the variables the
 * calculation marks as used (VarUsed 1) whose Minimum differs from their Maximum, leaves out "Dyn"
 * variables for a worst-case-named record, and orders them by case-folded name. GraphSweepEntry
 * packs one variable's gathered curves into a GraphEntry. Graphs clears the text and, when the
 * record qualifies, appends one entry per chosen variable, numbered from 1. The GraphSweepData
 * must already have its Mid curves finished.
 */
#include "stats/Graphs.h"

#include <algorithm>
#include <string>

#include "stats/GraphCurves.h"
#include "stats/GraphText.h"
#include "workspace/RecordNames.h"
#include "workspace/Workspace.h"

namespace tolvane {

namespace {

std::string Folded(const std::string& s) {
    std::string out = s;
    // Only ASCII capitals are folded, so the order does not depend on the locale.
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace

std::vector<int> GraphVariables(const Workspace& ws, int rec, bool* anyCandidate) {
    const std::string& recName = ws.Work[rec].Name;
    bool minMaxRecord = IsWorstCaseName(recName);
    const auto& used = ws.Calc.VarUsed;
    std::vector<std::string> names;
    bool any = false;
    for (int v = 1; v <= ws.Var.Rows(); ++v) {
        if (static_cast<size_t>(v) >= used.size() || used[static_cast<size_t>(v)] != 1) continue;
        const VariableRecord& var = ws.Var[v];
        if (var.Minimum == var.Maximum) continue;
        // A "Dyn" variable skipped for a worst-case record still counts here, so that record's
        // text is cleared even when it gets no graphs.
        any = true;
        if (minMaxRecord && var.Type == "Dyn") continue;
        names.push_back(var.Name);
    }
    if (anyCandidate) *anyCandidate = any;
    // The stable sort keeps names that differ only in case in record order.
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return Folded(a) < Folded(b);
    });

    std::vector<int> vars;
    // Each name is mapped back to the first variable record that holds it; empty names are dropped
    // here.
    for (const std::string& name : names) {
        if (name.empty()) continue;
        for (int j = 1; j <= ws.Var.Rows(); ++j) {
            if (ws.Var[j].Name == name) {
                vars.push_back(j);
                break;
            }
        }
    }
    return vars;
}

GraphEntry GraphSweepEntry(const Workspace& ws, int rec, int varNum, int graphNum, int scanVar,
                           const GraphSweepData& data) {
    const WorksheetRecord& r = ws.Work[rec];
    const VariableRecord& var = ws.Var[varNum];
    GraphEntry e;
    e.Scan = scanVar;
    e.Scale = var.Scale == 1 ? "1" : "0";
    e.VarName = var.Name;
    e.VarNum = varNum;
    e.GraphNum = graphNum;
    e.VarMin = var.Minimum;
    e.VarMax = var.Maximum;
    e.RecName = r.Name;
    e.RecMin = r.Minimum;
    e.RecMax = r.Maximum;
    if (const GraphCurves* c = data.For(varNum)) {
        e.Low = c->Low;
        e.High = c->High;
        e.Mid = c->Mid;
    }
    // N follows the copied curves, so it is 0 when the data has no curves for this variable.
    e.N = static_cast<int>(e.Low.size());
    return e;
}

void Graphs(Workspace& ws, int rec, int scanVar, bool quickCalc, const GraphSweepData& data) {
    bool any = false;
    std::vector<int> vars = GraphVariables(ws, rec, &any);
    // With no candidate variable, the record's old GraphText is left untouched.
    if (!any) return;
    WorksheetRecord& r = ws.Work[rec];
    r.GraphText.clear();
    // The text stays cleared for Quick-Calc records, records with no name, records with a constant
    // result, and records whose only candidates were skipped.
    if (vars.empty() || quickCalc || r.Name.empty() || r.Maximum - r.Minimum == 0) return;
    int graphNum = 0;
    for (int v : vars)
        r.GraphText += GraphEntryText(GraphSweepEntry(ws, rec, v, ++graphNum, scanVar, data));
}

}  // namespace tolvane
