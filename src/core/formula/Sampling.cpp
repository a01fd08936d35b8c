#include "formula/Sampling.h"

#include <cfloat>
#include <cmath>

#include "formula/SpecialFunctions.h"
#include "workspace/RecordNames.h"

namespace tolvane {

namespace {

bool IsWordChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

int VarCountOf(const Workspace& ws) {
    int arrays = static_cast<int>(ws.Calc.VarValue.size()) - 2;
    return std::min(ws.Var.Count(), arrays);
}

// The sample count of v for the odometer; a variable whose count cannot be worked out counts 0.
double CountOf(Workspace& ws, int v) {
    CalcArrays& c = ws.Calc;
    if (c.SampleCounts.size() != c.VarValue.size()) c.SampleCounts.assign(c.VarValue.size(), -1);
    double& cached = c.SampleCounts[static_cast<size_t>(v)];
    if (cached < 0) cached = SampleSetup(ws, v) ? c.SampleCount : 0;
    return cached;
}

}  // namespace

bool SampleSetup(Workspace& ws, int v) {
    const VariableRecord& var = ws.Var[v];
    CalcArrays& c = ws.Calc;
    double count = 0;
    if (var.Scale == 0) {
        if (var.Samples == 1) return false;
        double step = (var.Maximum - var.Minimum) / (var.Samples - 1);
        if (!std::isfinite(step)) return false;
        c.VarStep[static_cast<size_t>(v)] = step;
        count = var.Samples;
    } else {
        if (var.Minimum <= 0 || var.Maximum <= 0) return false;
        double decades =
            std::log(var.Maximum) / SamplingLn10 - std::log(var.Minimum) / SamplingLn10;
        c.VarDecades[static_cast<size_t>(v)] = decades;
        count = 1 + decades * (var.Samples - 1);
        if (count < 2) count = 2;
    }
    c.SampleCount = RoundHalfEven(count);
    return true;
}

bool SamplePointsRepresentable(Workspace& ws, int v) {
    const VariableRecord& var = ws.Var[v];
    if (var.Scale != 0 && !(var.Minimum >= DBL_MIN && var.Maximum >= DBL_MIN)) return false;
    if (!std::isfinite(var.Minimum) || !std::isfinite(var.Maximum)) return false;
    if (var.Minimum == var.Maximum) return true;
    CalcArrays& c = ws.Calc;
    if (static_cast<size_t>(v) >= c.VarStep.size()) return false;
    const double kept = c.SampleCount;
    const bool counted = SampleSetup(ws, v);
    const double count = c.SampleCount;
    c.SampleCount = kept;
    if (!counted) return false;
    if (var.Scale == 0) return true;
    // The last point as the sampling formula would work it out (the odometer puts Maximum there).
    double last = var.Minimum * std::pow(10.0, (count - 1) / (var.Samples - 1));
    return std::isfinite(last) && last > 0;
}

void CountCombinations(Workspace& ws) {
    CalcArrays& c = ws.Calc;
    int varCount = VarCountOf(ws);
    c.ComboCount = 1;
    c.VaryCount = 0;
    for (int v = 1; v <= varCount; ++v) {
        const VariableRecord& var = ws.Var[v];
        size_t i = static_cast<size_t>(v);
        if (c.VarUsed[i] == 1 && var.Minimum != var.Maximum && !c.Held(v) && SampleSetup(ws, v)) {
            if (c.SampleCount != 0) c.ComboCount *= c.SampleCount;
            ++c.VaryCount;
        }
        if (!c.Held(v)) c.VarValue[i] = var.Minimum;
        c.VarIndex[i] = 0;
    }
    c.FirstCombination = 1;
    c.SampleCounts.clear();
}

void NextCombination(Workspace& ws) {
    CalcArrays& c = ws.Calc;
    int varCount = VarCountOf(ws);
    if (c.SampleCounts.size() != c.VarValue.size()) c.SampleCounts.assign(c.VarValue.size(), -1);
    // Counts are set up in variable order the first time, as the carries would reach them.
    if (c.FirstCombination == 1)
        for (int v = 1; v <= varCount; ++v) CountOf(ws, v);
    auto countOf = [&](int v) {
        double cached = c.SampleCounts[static_cast<size_t>(v)];
        return cached < 0 ? CountOf(ws, v) : cached;
    };
    // Variable 0 counts 0 samples, so it is always past its end and carries into variable 1:
    // every call advances the counter by one. Its VarValue slot is the ScanOnly flag.
    for (int v = 0; v < varCount; ++v) {
        size_t i = static_cast<size_t>(v);
        // Most calls carry into variable 1 only; the rest of the variables are just checked.
        double count = v == 0 ? 0 : countOf(v);
        if (c.VarIndex[i] <= count - 1) continue;
        size_t next = i + 1;
        double nextCount = countOf(v + 1);
        if (v > 0 && !c.Held(v)) c.VarValue[i] = ws.Var[v].Minimum;
        c.VarIndex[i] = 0;
        if (c.FirstCombination != 1 && !c.Held(v + 1)) {
            int k = c.VarIndex[next] + 1;
            c.VarValue[next] = NextSampleValue(ws, v + 1, c.VarValue[next], k, nextCount);
            c.VarIndex[next] = k;
        }
        const VariableRecord& nextVar = ws.Var[v + 1];
        // A variable that does not vary passes every carry straight on.
        if (c.VarUsed[next] != 1 || nextVar.Minimum == nextVar.Maximum || c.Held(v + 1))
            c.VarIndex[next] = 32000;
    }
    if (varCount >= 1) c.SampleCount = countOf(varCount);
    c.FirstCombination = 0;
}

void OdometerSteps::Carry() {
    NextCombination(ws_);
    quiet_ = OnlyFirstMoves();
}

bool OdometerSteps::OnlyFirstMoves() {
    const CalcArrays& c = ws_.Calc;
    int varCount = VarCountOf(ws_);
    if (c.FirstCombination != 0 || varCount < 2 || c.SampleCounts.size() != c.VarValue.size())
        return false;
    const VariableRecord& first = ws_.Var[1];
    if (c.VarUsed[1] != 1 || first.Minimum == first.Maximum || c.Held(1)) return false;
    // Counts are worked out on the first call; one not worked out yet would be on a carry.
    for (int v = 1; v <= varCount; ++v) {
        double count = c.SampleCounts[static_cast<size_t>(v)];
        if (count < 0) return false;
        if (v > 1 && v < varCount && c.VarIndex[static_cast<size_t>(v)] > count - 1) return false;
    }
    count_ = c.SampleCounts[1];
    lastCount_ = c.SampleCounts[static_cast<size_t>(varCount)];
    return true;
}

std::string SubstituteName(std::string_view text, std::string_view name, std::string_view value) {
    std::string result(text);
    if (result.empty() || name.empty()) return result;
    value = TrimmedName(value);
    for (size_t p = result.find(name); p != std::string::npos;) {
        size_t after = p + name.size();
        bool wordBefore = p > 0 && IsWordChar(result[p - 1]);
        bool wordAfter =
            after < result.size() && (IsWordChar(result[after]) || result[after] == '_');
        if (wordBefore || wordAfter) {
            p = result.find(name, p + 1);
            continue;
        }
        result.replace(p, name.size(), "(" + std::string(value) + ")");
        p = result.find(name, p + value.size() + 1);
    }
    return result;
}

}  // namespace tolvane
