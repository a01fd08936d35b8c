/*
 * Replaces each name in a formula by its value, then hands the text to EvalFormula. ExpandFormula
 * walks the name tokens, and ResolveName takes each as a record, a variable, a reserved word or an
 * unknown name. A record is worked by expanding its own formula recursively, and its value is
 * cached per record number in ExpansionState. TraceReference keeps a trail of the records met: a
 * third reference to a name starts SolveCircular, which seeks x = f(x) by Newton steps on x -
 * f(x), and a fourth makes the expansion unsolvable. A Flow::Stop ends every enclosing level
 * without evaluating.
 */
#include "formula/ExpandFormula.h"

#include <algorithm>
#include <cmath>

#include "formula/DerivativeTerms.h"
#include "formula/FormulaTokens.h"
#include "formula/Keywords.h"
#include "formula/Sampling.h"
#include "workspace/FormatValue.h"
#include "workspace/NumberText.h"
#include "workspace/RecordNames.h"

namespace tolvane {

namespace {

// Whether the expansion goes on, or has to end at once (every enclosing level ends too).
enum class Flow { Go, Stop };

bool IsAlnum(char c) {
    return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsScanOnly(const Workspace& ws) {
    // Scan-only is marked by the first variable value being 1: no message is shown and
    // ExpandFormula stops before evaluating.
    return !ws.Calc.VarValue.empty() && ws.Calc.VarValue[0] == 1;
}

bool CancelledOrFailed(const Workspace& ws) {
    return ws.CancelWord == Cancel::Rec || ws.CancelWord == Cancel::Error;
}

bool ValidRecord(const Workspace& ws, int r) {
    return r >= 1 && r <= ws.Work.Rows();
}

void ShowUnsolvable(FormulaContext& ctx, const ExpansionState& st) {
    if (IsScanOnly(ctx.Ws)) return;
    ctx.UserUi.Message("CALCULATE", std::string(UnsolvableMessage) + st.CircularName, Buttons::OK,
                       Icon::None);
}

Flow Unsolvable(FormulaContext& ctx, ExpansionState& st, std::string_view name) {
    // CircularRec -1 marks the expansion unsolvable; ResolveRecord, EvaluateResidual and
    // ExpandFormula's callers stop on it.
    st.CircularRec = -1;
    st.CircularName = std::string(name);
    ShowUnsolvable(ctx, st);
    return Flow::Stop;
}

void EnsureSolvedSlots(ExpansionState& st, int record) {
    // The slots are indexed by record number, which starts at 1, so record w needs w + 1 entries.
    size_t need = static_cast<size_t>(record) + 1;
    if (st.SolvedNames.size() < need) st.SolvedNames.resize(need);
    if (st.SolvedValues.size() < need) st.SolvedValues.resize(need, 0.0);
}

void StoreSolved(ExpansionState& st, int record, std::string_view name, double value) {
    EnsureSolvedSlots(st, record);
    st.SolvedNames[static_cast<size_t>(record)] = std::string(name);
    st.SolvedValues[static_cast<size_t>(record)] = value;
}

bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

template <class T>
T Slot(const std::vector<T>& values, int i) {
    // Outside the vector the default value is read, 0 for numbers.
    return i >= 0 && static_cast<size_t>(i) < values.size() ? values[static_cast<size_t>(i)] : T{};
}

// A variable's value in this evaluation. The worst-case records read the application values of
// the Dynamic variables.
double VariableValue(Workspace& ws, int v) {
    const CalcArrays& calc = ws.Calc;
    // For a calculated record named "R_MAX", a Dyn variable reads MaxAppValue instead of VarValue.
    if (ws.Var[v].Type == "Dyn" && ValidRecord(ws, calc.CalcRec)) {
        const std::string& recordName = ws.Work[calc.CalcRec].Name;
        if (EndsWith(recordName, "_MIN")) return Slot(calc.MinAppValue, v);
        if (EndsWith(recordName, "_MAX")) return Slot(calc.MaxAppValue, v);
    }
    return Slot(calc.VarValue, v);
}

void MarkVariableUsed(Workspace& ws, int v, std::string_view name) {
    CalcArrays& calc = ws.Calc;
    auto i = static_cast<size_t>(v);
    if (i < calc.VarUsed.size()) calc.VarUsed[i] = 1;
    if (calc.UsedVarNames.size() <= i) calc.UsedVarNames.resize(i + 1);
    calc.UsedVarNames[i] = std::string(name);
    // Only the first calculated record that uses the changed variable is marked, since ChangedVar
    // is cleared to -1 after it.
    if (ws.ChangedVar == v && ValidRecord(ws, calc.CalcRec) &&
        IsCalculated(ws.Work[calc.CalcRec].CalcState)) {
        ws.Work[calc.CalcRec].CalcState = Calculated::No;
        ws.ChangedVar = -1;
    }
}

void PropagateRecordChange(Workspace& ws, int w) {
    int rec = ws.Calc.CalcRec;
    // Likewise once only: a referenced record that is not calculated marks the current one, and
    // RecordPropagation -1 stops it from happening again.
    if (ws.RecordPropagation == 1 && ws.Work[w].CalcState == Calculated::No &&
        ValidRecord(ws, rec) && IsCalculated(ws.Work[rec].CalcState)) {
        ws.Work[rec].CalcState = Calculated::No;
        ws.RecordPropagation = -1;
    }
}

Flow SolveCircular(FormulaContext& ctx, ExpansionState& st, int w, double& value);

Flow ResolveRecord(FormulaContext& ctx, ExpansionState& st, int w, std::string_view name,
                   double& value) {
    Workspace& ws = ctx.Ws;
    if (!IsScanOnly(ws) && TrimmedName(ws.Work[w].Formula).empty()) {
        ws.CancelWord = Cancel::Error;
        return Flow::Stop;
    }
    PropagateRecordChange(ws, w);
    auto slot = static_cast<size_t>(w);
    // A record already solved in this calculation under the same name comes from the cache,
    // without expanding again or adding to the trail.
    if (slot < st.SolvedNames.size() && st.SolvedNames[slot] == name) {
        value = st.SolvedValues[slot];
        return Flow::Go;
    }
    TraceReference(st, name);
    if (st.CircularRec == -1) {
        ShowUnsolvable(ctx, st);
        return Flow::Stop;
    }
    if (st.CircularRec == -2) return SolveCircular(ctx, st, w, value);

    // The formula is copied because ExpandFormula rewrites its text.
    ws.CancelWord = Cancel::None;
    std::string formula = ws.Work[w].Formula;
    ExpandFormula(ctx, st, formula, value, 0);
    if (st.CircularRec == -1 || CancelledOrFailed(ws)) return Flow::Stop;
    StoreSolved(st, w, name, value);
    return Flow::Go;
}

// The value of one name of the walk; `keyword` is set for a reserved word, which stays.
Flow ResolveName(FormulaContext& ctx, ExpansionState& st, std::string_view name, double& value,
                 bool& keyword) {
    Workspace& ws = ctx.Ws;
    value = 0;
    keyword = false;
    // A nonzero index is a match, so a record wins over a variable of the same name.
    if (int w = FindRecord(ws, name)) return ResolveRecord(ctx, st, w, name, value);
    if (int v = FindVariable(ws, name)) {
        value = VariableValue(ws, v);
        MarkVariableUsed(ws, v, name);
        return Flow::Go;
    }
    if (IsKeyword(name)) {
        keyword = true;
        return Flow::Go;
    }
    // An unknown name keeps value 0 and is listed once as "+name+" in UndefinedTerms, unless the
    // expansion is already unsolvable.
    std::string entry = "+" + std::string(name) + "+";
    if (st.CircularRec != -1 && st.UndefinedTerms.find(entry) == std::string::npos)
        st.UndefinedTerms += entry;
    return Flow::Go;
}

// The circular record's formula with the other records written out until its own name turns
// up again; false when that never happens or the text grows past reason.
bool BuildCircularFormula(const Workspace& ws, int w, std::string_view name, std::string& x) {
    // The count is at least w, so the cycle below can reach record w.
    int count = std::max(ws.Work.Count(), w);
    x = ws.Work[w].Formula;
    int pointer = w;
    int idle = 0;
    while (!ContainsWholeWord(x, name)) {
        std::string_view pointed = TrimmedName(ws.Work[pointer].Name);
        std::string next = SubstituteName(x, pointed, ws.Work[pointer].Formula);
        // Counts passes in a row that changed nothing; `count` of them means a whole cycle of
        // records did nothing and the name never returns.
        idle = next == x ? idle + 1 : 0;
        x = std::move(next);
        if (idle >= count || x.size() > MaxCircularFormula) return false;
        // The pointer cycles over 1..count: with count 3 and w 2 it visits 2, 3, 1, 2 and so on.
        pointer = pointer % count + 1;
    }
    return true;
}

// One value of the residual g(x) = x - f(x).
Flow EvaluateResidual(FormulaContext& ctx, ExpansionState& st, const std::string& residual,
                      std::string_view name, double x, double& g) {
    std::string text = SubstituteName(residual, name, NumberText(x));
    // The residual is expanded like any formula, so other records in it resolve through the cache
    // and the trail.
    ExpandFormula(ctx, st, text, g, 0);
    if (st.CircularRec == -1 || ctx.Ws.CancelWord == Cancel::Rec) return Flow::Stop;
    // A record without a formula fails without marking the text.
    bool failed = (!text.empty() && text[0] == '%') ||
                  (!IsScanOnly(ctx.Ws) && ctx.Ws.CancelWord == Cancel::Error);
    if (failed) {
        ctx.Ws.CancelWord = Cancel::Error;
        return Flow::Stop;
    }
    return Flow::Go;
}

double AnswerValue(const std::string& answer) {
    double v = NumberValue(answer);
    return std::isfinite(v) ? v : 0;
}

enum class StopChoice { Resume, NewEstimate, Quit };

// The Stop Iteration button was pressed: quit, or go on from a new estimate.
StopChoice AskAfterStop(FormulaContext& ctx, double& x) {
    Workspace& ws = ctx.Ws;
    ChoiceFlags c =
        ctx.UserUi.AskChoice("Circular Reference: ", "Enter new estimate of the solution", "Quit",
                             "", ChoiceMode::Options);
    if (!c.ChoiceCancel && c.Choice2) {
        ws.CancelWord = Cancel::Rec;
        return StopChoice::Quit;
    }
    ws.CancelWord = Cancel::None;
    // Cancel, or no choice, resumes the iteration with the same x.
    if (c.ChoiceCancel || !c.Choice1) return StopChoice::Resume;
    x = AnswerValue(ctx.UserUi.AskValue("Enter new estimate of the solution:", NumberText(x)));
    return StopChoice::NewEstimate;
}

void AskEstimate(FormulaContext& ctx, int w) {
    Workspace& ws = ctx.Ws;
    // Asks only when ComboDone is 0 and no estimate is stored. A non-number answer stores 0, which
    // SolveCircular then turns into 0.001.
    if (ws.Calc.ComboDone != 0 || ws.Work[w].Estimate != 0) return;
    std::string prompt =
        ws.Work[w].Name + " is a circular reference.\rPlease enter its estimated value";
    ws.Work[w].Estimate = AnswerValue(ctx.UserUi.AskValue(prompt, ""));
}

Flow SolveCircular(FormulaContext& ctx, ExpansionState& st, int w, double& value) {
    Workspace& ws = ctx.Ws;
    const bool scanOnly = IsScanOnly(ws);
    const std::string name(TrimmedName(ws.Work[w].Name));
    st.CircularRec = w;

    std::string written;
    if (!BuildCircularFormula(ws, w, name, written)) return Unsolvable(ctx, st, name);
    // g(x) = x - f(x) is zero exactly where x is a solution of the circular record.
    const std::string residual = name + "-(" + written + ")";

    if (!scanOnly) {
        ctx.UserUi.ShowStopIteration(true);
        AskEstimate(ctx, w);
    }
    // The record is read afresh after every prompt and yield: the tables may change meanwhile.
    if (ws.Work[w].Estimate > -1e-30 && ws.Work[w].Estimate < 1e-30) ws.Work[w].Estimate = 0.001;
    double x = ws.Work[w].Estimate;
    double h = 0.01, previousStep = 0;

    for (int iteration = 0;; ++iteration) {
        if (iteration >= MaxCircularIterations || !std::isfinite(x))
            return Unsolvable(ctx, st, name);
        // At x = 0 the relative steps below would be zero and d would divide by zero, so the walk
        // restarts at 1.
        if (x > -1e-35 && x < 1e-35) x = 1;
        if (!scanOnly)
            ctx.UserUi.ShowIteration(
                true, name + " Iteration = " + FormatValue(NumberText(x), ws.DisplayPrecision));
        double g0 = 0, g1 = 0, g2 = 0;
        if (EvaluateResidual(ctx, st, residual, name, x, g0) == Flow::Stop ||
            EvaluateResidual(ctx, st, residual, name, x * (1 + h), g1) == Flow::Stop ||
            EvaluateResidual(ctx, st, residual, name, x * (1 - h), g2) == Flow::Stop)
            return Flow::Stop;
        // A central difference with a relative step: for x = 2 and h = 0.01 the residual is taken
        // at 2.02 and 1.98, and the denominator is 0.04.
        double d = (g1 - g2) / (2 * h * x);

        ctx.UserUi.Yield();
        // Yield lets the interface run; the Stop Iteration button shows up here as Cancel::Iter.
        if (ws.CancelWord == Cancel::Iter) {
            StopChoice choice = AskAfterStop(ctx, x);
            if (choice == StopChoice::Quit) return Flow::Stop;
            if (choice == StopChoice::NewEstimate) {
                if (ValidRecord(ws, w)) ws.Work[w].Estimate = x;
                // The new estimate is kept and the loop restarts from it; this counts as an
                // iteration.
                continue;
            }
        }
        if (d > -1e-35 && d < 1e-35) {
            // A flat residual is a solution only where it is zero: x = x + 1 is flat everywhere.
            if (std::fabs(g0) <= CircularTolerance * std::max(std::fabs(x), 1e-30)) break;
            return Unsolvable(ctx, st, name);
        }
        double step = g0 / d;
        // A step not much smaller than the one before means slow progress, so h shrinks tenfold;
        // below 1e-12 the current x is accepted.
        if (step != 0 && std::fabs(previousStep) > 0.8 * std::fabs(step)) {
            h /= 10;
            if (h < 1e-12) break;
        }
        // Example A = 0.5*A + 1 from 0.001: d is 0.5 and g0 is -0.9995, so the step is -1.999 and
        // next is 2. At x = 2, g0 is 0, the step is 0 and the loop ends with 2.
        double next = x - step;
        previousStep = step;
        // At zero the relative test can never pass, and a walk from there would start at 1.
        if (std::fabs(next) < 1e-30) {
            x = 0;
            break;
        }
        if (std::fabs(step) <= CircularTolerance * std::fabs(next)) break;
        x = next;
    }
    // The value of the iteration that met the tolerance is kept, not the step beyond it.
    value = x;
    // The solution becomes the stored estimate, so the next calculation starts from it.
    if (ValidRecord(ws, w)) ws.Work[w].Estimate = x;
    StoreSolved(st, w, name, x);
    return Flow::Go;
}

// Restores the nesting count however a level ends.
struct DepthGuard {
    explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
    ~DepthGuard() { --depth_; }
    int& depth_;
};

}  // namespace

void ExpansionState::Reset(int workCount) {
    ReferenceTrail.clear();
    // Records count from 1, hence the extra slot; CircularRec 0 means no circular reference has
    // been seen yet.
    size_t n = static_cast<size_t>(std::max(workCount, 0)) + 1;
    SolvedNames.assign(n, std::string());
    SolvedValues.assign(n, 0.0);
    CircularRec = 0;
}

void ExpandFormula(FormulaContext& ctx, ExpansionState& st, std::string& text, double& result,
                   int mode) {
    Workspace& ws = ctx.Ws;
    result = 0;
    RemoveBlanks(text);
    if (st.Depth >= MaxExpansionDepth) {
        // Code 6 is TooComplex, the same code EvalFormula writes for nesting that is too deep.
        text = "%" + text + " 6";
        ws.CancelWord = Cancel::Error;
        return;
    }
    // The guard restores Depth on every return, the early Stop returns included.
    DepthGuard guard(st.Depth);

    // Blanks removed but names kept: DER and INT find their variables here.
    std::string twin = text;
    std::string display = mode != 0 ? text : std::string();
    bool replacedAny = false;

    size_t p = 0, end = 0;
    while (NextNameToken(text, p, end)) {
        const std::string name = text.substr(p, end - p);
        double value = 0;
        bool keyword = false;
        // On Stop the text stays half-substituted, result stays 0 and nothing is evaluated.
        if (ResolveName(ctx, st, name, value, keyword) == Flow::Stop) return;
        if (keyword) {
            // A reserved word stays in the text, and the walk steps past it.
            p = end;
            continue;
        }
        const std::string number = NumberText(value);
        text = SubstituteName(text, name, number);
        if (mode != 0) {
            display = SubstituteName(display, name, FormatValue(number, ws.DisplayPrecision));
            if (ValidRecord(ws, st.CircularRec) &&
                TrimmedName(ws.Work[st.CircularRec].Name) == name)
                st.CircularValue = value;
        }
        replacedAny = true;
        // The walk goes on at the last character of the number just written after "(".
        p += number.size();
    }

    // Scan-only ends once names are resolved and variables marked, with result 0.
    if (IsScanOnly(ws)) return;
    if (twin.find("DER(") != std::string::npos &&
        !WriteOutDerivativeTerms(ws, {st.SolvedNames, st.SolvedValues}, twin)) {
        text = "%" + text + " 6";
        ws.CancelWord = Cancel::Error;
        return;
    }
    std::string_view twinText = TwinOfFormula(text, twin);
    // ExpansionText is emptied when no name was replaced.
    if (mode != 0) st.ExpansionText = replacedAny ? display : std::string();
    result = EvalFormula(ctx, text, twinText);
    // A marked text means EvalFormula failed, so the whole calculation is flagged.
    if (!text.empty() && text[0] == '%') ws.CancelWord = Cancel::Error;
}

void TraceReference(ExpansionState& st, std::string_view name) {
    const std::string entry = "+" + std::string(name) + "+";
    size_t first = st.ReferenceTrail.find(entry);
    if (first != std::string::npos) {
        size_t second = st.ReferenceTrail.find(entry, first + 2);
        if (second != std::string::npos) {
            size_t third = st.ReferenceTrail.find(entry, second + 2);
            // With trail "+A++B++A+", a third A finds two entries and sets -2 (solve); a fourth
            // finds three and sets -1 (unsolvable).
            st.CircularRec = third != std::string::npos ? -1 : -2;
            st.CircularName = std::string(name);
        }
    }
    st.ReferenceTrail += entry;
}

void EnterCircular(Workspace& ws, Ui& ui, ExpansionState& st, int thisRow) {
    (void)thisRow;
    if (st.CircularRec == -1) {
        ui.Message("CALCULATE", std::string(UnsolvableMessage) + st.CircularName, Buttons::OK,
                   Icon::None);
        return;
    }
    if (!ValidRecord(ws, st.CircularRec)) return;
    double& estimate = ws.Work[st.CircularRec].Estimate;
    std::string answer = ui.AskValue(
        st.CircularName + " is a circular reference.\rPlease enter its estimated value:",
        FormatValue(NumberText(estimate), ws.DisplayPrecision));
    // Unlike AnswerValue, a non-number answer leaves the estimate unchanged.
    double v = NumberValue(answer);
    if (std::isfinite(v)) estimate = v;
}

bool ContainsWholeWord(std::string_view text, std::string_view name) {
    if (text.empty() || name.empty()) return false;
    for (size_t p = text.find(name); p != std::string_view::npos; p = text.find(name, p + 1)) {
        size_t after = p + name.size();
        // "_" counts as a boundary before the name but not after it: "X" matches in "_X" but not
        // in "X_".
        bool before_ok = p == 0 || !IsAlnum(text[p - 1]);
        bool after_ok = after >= text.size() || (!IsAlnum(text[after]) && text[after] != '_');
        if (before_ok && after_ok) return true;
    }
    return false;
}

// Blanks are erased in place, and a copy of the result is also returned.
std::string RemoveBlanks(std::string& text) {
    std::erase(text, ' ');
    return text;
}

std::string SpaceOperators(std::string_view source) {
    std::string text(source);
    // The first and last characters are never spaced. "A<=B" becomes "A < =B": the "=" already has
    // a blank before it.
    for (size_t i = 1; i + 1 < text.size(); ++i) {
        char c = text[i];
        if (std::string_view("+-*/<>=").find(c) == std::string_view::npos) continue;
        if (text[i - 1] == ' ' || text[i + 1] == ' ') continue;
        text.insert(i + 1, 1, ' ');
        text.insert(i, 1, ' ');
        ++i;  // onto the operator; the loop steps onto the blank after it
    }
    return text;
}

}  // namespace tolvane
