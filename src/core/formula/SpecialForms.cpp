// The special forms IF, ATAN2, DER and INT. IF and ATAN2 are read from the formula at their last
// occurrence, so the innermost is worked first; DER and INT are read from the symbolic twin,
// where the name of their variable still stands.

#include <cmath>

#include "formula/Evaluator.h"
#include "formula/FormulaText.h"
#include "formula/Sampling.h"
#include "formula/SpecialFunctions.h"
#include "workspace/NumberText.h"

namespace tolvane {

void IntegrationState::Reset() {
    Created = false;
    Slots.clear();
}

namespace {

// A form "NAME(" ... ")" at `at`: where its inside starts and where its ")" stands.
struct FormPiece {
    size_t At = 0;
    size_t Inside = 0;
    size_t Close = NoPosition;

    std::string_view InsideOf(std::string_view text) const {
        return text.substr(Inside, Close - Inside);
    }
    std::string_view Whole(std::string_view text) const { return text.substr(At, Close + 1 - At); }
};

bool FindPiece(std::string_view text, size_t at, size_t nameLength, FormPiece& piece) {
    piece.At = at;
    piece.Inside = at + nameLength;
    piece.Close = MatchingParenthesis(text, piece.Inside - 1);
    return piece.Close != NoPosition;
}

// The term and the variable name of DER(term, var) or INT(term, var).
bool SplitTermAndVariable(std::string_view inside, std::string_view& term, std::string_view& var) {
    size_t comma = DepthZeroComma(inside, 0);
    if (comma == NoPosition) return false;
    term = inside.substr(0, comma);
    var = inside.substr(comma + 1);
    return true;
}

// The variable record named exactly `name` that the running calculation has values for.
int FindVariable(const Workspace& ws, std::string_view name) {
    for (int v = 1; v <= ws.Var.Rows(); ++v) {
        if (ws.Var[v].Name == name) {
            return static_cast<size_t>(v) < ws.Calc.VarValue.size() &&
                           static_cast<size_t>(v) < ws.Calc.VarIndex.size() &&
                           static_cast<size_t>(v) < ws.Calc.VarStep.size()
                       ? v
                       : 0;
        }
    }
    return 0;
}

// Reads DER(term, var) or INT(term, var) at `at` of the twin: its piece, its term, and the name
// and record of its variable; false when it does not read so.
bool ReadSymbolicForm(const Workspace& ws, std::string_view T, size_t at, FormPiece& piece,
                      std::string_view& term, std::string_view& varName, int& v) {
    if (!FindPiece(T, at, 4, piece)) return false;
    if (!SplitTermAndVariable(piece.InsideOf(T), term, varName)) return false;
    v = FindVariable(ws, varName);
    return v != 0;
}

void ReplacePiece(std::string& text, const FormPiece& piece, double value) {
    SpliceNumber(text, piece.At, piece.Close + 1, value);
}

}  // namespace

EvalCode Evaluator::SpecialForms(std::string& F, std::string& T) {
    for (size_t at = T.find("DER("); at != std::string::npos; at = T.find("DER("))
        if (EvalCode code = WorkDer(F, T, at); code != EvalCode::NoFault) return code;
    for (size_t at = T.find("INT("); at != std::string::npos; at = T.find("INT("))
        if (EvalCode code = WorkInt(F, T, at); code != EvalCode::NoFault) return code;
    for (size_t at = F.rfind("IF("); at != std::string::npos; at = F.rfind("IF("))
        if (EvalCode code = WorkIf(F, at); code != EvalCode::NoFault) return code;
    for (size_t at = F.rfind("ATAN2("); at != std::string::npos; at = F.rfind("ATAN2("))
        if (EvalCode code = WorkAtan2(F, at); code != EvalCode::NoFault) return code;
    return EvalCode::NoFault;
}

EvalCode Evaluator::WorkIf(std::string& F, size_t at) {
    FormPiece piece;
    if (!FindPiece(F, at, 3, piece)) return EvalCode::CannotWork;
    std::string_view inside = piece.InsideOf(F);
    size_t compare = inside.find('>');
    if (compare == NoPosition) compare = inside.find('<');
    if (compare == NoPosition) compare = inside.find('=');
    if (compare == NoPosition) return EvalCode::CannotWork;
    std::string_view term1 = inside.substr(0, compare);
    double a = 0, b = 0;
    if (EvalCode code = SubTerm(term1, TwinFor(term1, term1), a); code != EvalCode::NoFault)
        return code;
    size_t comma1 = DepthZeroComma(inside, compare + 1);
    if (comma1 == NoPosition) return EvalCode::CannotWork;
    std::string_view term2 = inside.substr(compare + 1, comma1 - compare - 1);
    if (EvalCode code = SubTerm(term2, TwinFor(term2, term2), b); code != EvalCode::NoFault)
        return code;
    size_t comma2 = DepthZeroComma(inside, comma1 + 1);
    if (comma2 == NoPosition) return EvalCode::CannotWork;
    char op = inside[compare];
    bool first = op == '>' ? a > b : (op == '<' ? a < b : a == b);
    std::string_view chosen =
        first ? inside.substr(comma1 + 1, comma2 - comma1 - 1) : inside.substr(comma2 + 1);
    double result = 0;
    if (EvalCode code = SubTerm(chosen, TwinFor(chosen, chosen), result); code != EvalCode::NoFault)
        return code;
    ReplacePiece(F, piece, result);
    return EvalCode::NoFault;
}

EvalCode Evaluator::WorkAtan2(std::string& F, size_t at) {
    FormPiece piece;
    if (!FindPiece(F, at, 6, piece)) return EvalCode::CannotWork;
    std::string_view inside = piece.InsideOf(F);
    size_t comma = DepthZeroComma(inside, 0);
    if (comma == NoPosition) return EvalCode::CannotWork;
    std::string_view xText = inside.substr(0, comma);
    std::string_view yText = inside.substr(comma + 1);
    double x = 0, y = 0;
    if (EvalCode code = SubTerm(xText, TwinFor(xText, xText), x); code != EvalCode::NoFault)
        return code;
    if (EvalCode code = SubTerm(yText, TwinFor(yText, yText), y); code != EvalCode::NoFault)
        return code;

    double result = 0;
    if (x == 0) {
        result = (y > 0 ? 1 : (y < 0 ? -1 : 0)) * Atan2Pi / 2;
    } else {
        double ratio = y / x;
        if (!std::isfinite(ratio)) return EvalCode::ArithmeticFault;
        if (x > 0) result = std::atan(ratio);
        if (x < 0 && y >= 0) result = Atan2Pi + std::atan(ratio);
        // Applied after the rule above, so a point on the negative x axis gives -P.
        if (x < 0 && y <= 0) result = std::atan(ratio) - Atan2Pi;
    }
    ReplacePiece(F, piece, result);
    return EvalCode::NoFault;
}

namespace {

// The distances from sample k of variable v to its two neighbours.
bool DerivativeSteps(const Workspace& ws, int v, double& back, double& forward) {
    const VariableRecord& var = ws.Var[v];
    size_t i = static_cast<size_t>(v);
    if (var.Scale == 0) {
        back = forward = ws.Calc.VarStep[i];
        return true;
    }
    double k = ws.Calc.VarIndex[i];
    double span = var.Samples - 1;
    back = var.Minimum * (std::pow(10.0, k / span) - std::pow(10.0, (k - 1) / span));
    forward = var.Minimum * (std::pow(10.0, (k + 1) / span) - std::pow(10.0, k / span));
    return std::isfinite(back) && std::isfinite(forward);
}

}  // namespace

EvalCode Evaluator::WorkDer(std::string& F, std::string& T, size_t at) {
    FormPiece symbolic;
    std::string_view term, varName;
    int v = 0;
    if (!ReadSymbolicForm(ctx_.Ws, T, at, symbolic, term, varName, v)) return EvalCode::CannotWork;
    FormPiece numeric;
    size_t inF = F.find("DER(");
    if (inF == std::string::npos || !FindPiece(F, inF, 4, numeric)) return EvalCode::CannotWork;

    double back = 0, forward = 0;
    if (!DerivativeSteps(ctx_.Ws, v, back, forward)) return EvalCode::ArithmeticFault;
    CalcArrays& calc = ctx_.Ws.Calc;
    size_t i = static_cast<size_t>(v);
    const double x = calc.VarValue[i];
    const int k = calc.VarIndex[i];
    // The term is worked at both neighbours; the variable is put back however that ends.
    auto valueAt = [&](double point, int index, double& f) {
        calc.VarValue[i] = point;
        calc.VarIndex[i] = index;
        std::string copy = SubstituteName(term, varName, NumberText(point));
        EvalCode code = SubTerm(copy, TwinFor(copy, term), f);
        calc.VarValue[i] = x;
        calc.VarIndex[i] = k;
        return code;
    };
    double f1 = 0, f2 = 0;
    if (EvalCode code = valueAt(x - back, k - 1, f1); code != EvalCode::NoFault) return code;
    if (EvalCode code = valueAt(x + forward, k + 1, f2); code != EvalCode::NoFault) return code;
    double result = (f2 - f1) / (back + forward);
    if (!std::isfinite(result)) return EvalCode::ArithmeticFault;

    ReplacePiece(T, symbolic, result);
    ReplacePiece(F, numeric, result);
    return EvalCode::NoFault;
}

namespace {

// Beyond this many table cells per INT the record is too large to integrate.
constexpr double MaxIntegralCells = 8e6;

// The slot's index, not a reference: an INT inside the integrand may add a slot while this one
// is being worked, and the slots then move.
size_t FindOrMakeSlot(IntegrationState& state, std::string_view text, bool& made) {
    made = false;
    for (size_t i = 0; i < state.Slots.size(); ++i)
        if (state.Slots[i].Text == text) return i;
    for (size_t i = 0; i < state.Slots.size(); ++i) {
        if (state.Slots[i].Text.empty()) {
            state.Slots[i].Text = text;
            made = true;
            return i;
        }
    }
    // A twin with more INT than the record's formula counted (a nested sub-term's) gets a
    // slot of its own rather than sharing one.
    state.Slots.emplace_back().Text = text;
    made = true;
    return state.Slots.size() - 1;
}

// Sizes the slot's tables for variable v: lines 0..ComboCount/count + 1, samples 0..count.
EvalCode SizeTables(Workspace& ws, IntegralSlot& slot, int v) {
    if (!SampleSetup(ws, v)) return EvalCode::ArithmeticFault;
    double count = ws.Calc.SampleCount;
    if (!(count >= 1)) return EvalCode::ArithmeticFault;
    double lines = std::floor(ws.Calc.ComboCount / count) + 2;
    if (!(lines * (count + 1) <= MaxIntegralCells)) return EvalCode::TooComplex;
    slot.Variable = v;
    slot.SampleCount = static_cast<int>(count);
    slot.LineCount = static_cast<int>(lines);
    size_t cells = static_cast<size_t>(lines) * static_cast<size_t>(count + 1);
    slot.Integrand.assign(cells, 0.0);
    slot.Integral.assign(cells, 0.0);
    return EvalCode::NoFault;
}

}  // namespace

void AskIntegralStart(Ui& ui, IntegralSlot& slot) {
    std::string answer =
        ui.AskValue("Please enter the initial value of the integral " + slot.Text, "0");
    slot.LastIndex = -1;
    slot.Start = NumberValue(answer);
}

EvalCode Evaluator::WorkInt(std::string& F, std::string& T, size_t at) {
    FormPiece symbolic;
    std::string_view term, varName;
    int v = 0;
    if (!ReadSymbolicForm(ctx_.Ws, T, at, symbolic, term, varName, v)) return EvalCode::CannotWork;

    IntegrationState& state = ctx_.Integration;
    const Preferences& prefs = ctx_.Ws.Prefs;
    bool quick = prefs.QCalcOn != 0 || prefs.QScanOn != 0;
    if (!state.Created) {
        state.Created = true;
        size_t count = 0;
        for (size_t p = T.find("INT("); p != std::string::npos; p = T.find("INT(", p + 1)) ++count;
        state.Slots.assign(count, IntegralSlot{});
        ctx_.UserUi.Beep();
        if (quick) {
            ctx_.UserUi.Message("CALCULATE", "  Can't use integrate (INT) function for Quick Calc",
                                Buttons::OK, Icon::None);
        }
    }
    if (quick) return EvalCode::Refused;

    FormPiece numeric;
    size_t inF = F.find("INT(");
    if (inF == std::string::npos || !FindPiece(F, inF, 4, numeric)) return EvalCode::CannotWork;
    size_t comma = DepthZeroComma(numeric.InsideOf(F), 0);
    if (comma == NoPosition) return EvalCode::CannotWork;
    std::string_view integrand = numeric.InsideOf(F).substr(0, comma);

    bool made = false;
    size_t index = FindOrMakeSlot(state, symbolic.Whole(T), made);
    if (made) {
        IntegralSlot& slot = state.Slots[index];
        if (EvalCode code = SizeTables(ctx_.Ws, slot, v); code != EvalCode::NoFault) return code;
        AskIntegralStart(ctx_.UserUi, slot);
    }
    const CalcArrays& calc = ctx_.Ws.Calc;
    int k = calc.VarIndex[static_cast<size_t>(v)];
    double x = calc.VarValue[static_cast<size_t>(v)];
    {
        IntegralSlot& slot = state.Slots[index];
        if (k == slot.LastIndex) {
            ++slot.Line;
        } else {
            slot.Line = 0;
            slot.LastIndex = k;
        }
        // Only the Standard Calc's order of visits fits the tables; anything else is refused.
        if (k < 0 || k > slot.SampleCount || slot.Line >= slot.LineCount)
            return EvalCode::CannotWork;
    }

    double f = 0;
    if (EvalCode code = SubTerm(integrand, TwinFor(integrand, term), f); code != EvalCode::NoFault)
        return code;
    // Taken after the integrand, which may have added slots of its own.
    IntegralSlot& slot = state.Slots[index];
    size_t row = static_cast<size_t>(slot.Line) * static_cast<size_t>(slot.SampleCount + 1);
    size_t cell = row + static_cast<size_t>(k);
    slot.Integrand[cell] = f;
    double integral = slot.Start;
    if (k > 0) {
        if (x - slot.LastValue != 0) slot.LastStep = x - slot.LastValue;
        slot.LastValue = x;
        integral = slot.Integral[cell - 1] + (slot.Integrand[cell - 1] + f) / 2 * slot.LastStep;
        if (!std::isfinite(integral)) return EvalCode::ArithmeticFault;
    } else {
        slot.LastValue = ctx_.Ws.Var[v].Minimum;
    }
    slot.Integral[cell] = integral;

    ReplacePiece(T, symbolic, integral);
    ReplacePiece(F, numeric, integral);
    return EvalCode::NoFault;
}

}  // namespace tolvane
