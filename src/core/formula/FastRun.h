#pragma once
// The evaluator's steps worked on tokens instead of text (CompiledFormula.h). Internal to the
// compiled form.

#include <cfloat>
#include <cmath>

#include "formula/CompiledFormulaDetail.h"
#include "formula/EvalCode.h"
#include "formula/Round15.h"
#include "formula/SpecialFunctions.h"

namespace tolvane {

// Works scratch.Levels[depth] as EvalFormula works its text. Returns NoFault and the value,
// why it failed, or FallBack.
// When `tape` is given, the run is recorded into it (it stays Valid only when the run can be
// replayed).
EvalCode RunTokens(FastState& scratch, int depth, double& value, FastTape* tape);

// Replays scratch.Tape with the slot values already in its registers. False when a value or a
// comparison takes another course than when it was recorded, or anything fails: the tokens must
// be worked then.
// Steps whose Uses meet no bit of `changed` keep the register values of the replay before.
bool ReplayTape(FastTape& tape, double& value, uint64_t changed = ~uint64_t{0});

// Fills tape.Uses from the steps' operands; registers from `firstSlot` on are `slots` slots.
void TraceUses(FastTape& tape, size_t firstSlot, size_t slots);

// The bit of slot k in a Uses mask.
inline uint64_t SlotBit(size_t k) {
    return uint64_t{1} << (k < 63 ? k : 63);
}

// The four-quadrant angle as ATAN2 works it; false when y / x overflows.
bool Atan2(double x, double y, double& result);

// *, / and \ on two numbers; NoFault or why it failed.
EvalCode MultiplyOrDivide(FastKind op, double a, double b, double& result);

// The arithmetic of a recorded step (not Round or Compare) on its operands, before the
// rounding; false where a replay cannot go on: the run that recorded the step did not meet
// that case, so the tokens must be worked.
inline bool StepArithmetic(FastStepKind kind, uint8_t row, double a, double b, double& x) {
    switch (kind) {
        case FastStepKind::Multiply:
            x = a * b;
            return true;
        case FastStepKind::Divide:
            x = a / b;
            return b != 0;
        case FastStepKind::IntDivide:
            return MultiplyOrDivide(FastKind::IntDivide, a, b, x) == EvalCode::NoFault;
        case FastStepKind::Add:
            x = a + b;
            return true;
        case FastStepKind::Subtract:
            x = a - b;
            return true;
        case FastStepKind::Power:
            if (a < 0 && b > 0 && b < 1) return false;
            x = std::pow(a, b);
            return true;
        case FastStepKind::Function: {
            FunctionResult f = ApplyFunction(row, a);
            x = f.Value;
            return f.Ok();
        }
        case FastStepKind::Atan2:
            return Atan2(a, b, x);
        default:
            return false;
    }
}

// The outcome of a Compare step on its operands.
inline bool Chosen(const FastStep& step, double a, double b) {
    auto op = static_cast<FastKind>(step.Row);
    return op == FastKind::Greater ? a > b : (op == FastKind::Less ? a < b : a == b);
}

// A register that holds a value already rounded to 15 digits: a slot's or a step's. Rounding it
// again gives it back unchanged as long as it is a normal double (a subnormal has fewer digits
// than the text), and its sign and notation are those it had when recorded.
inline bool AlreadyRounded(FastOperand o, int32_t firstRounded, double magnitude) {
    return o.Register >= firstRounded && (magnitude >= DBL_MIN || magnitude == 0);
}

// Finds the families among the tapes of the formula `owner` (registers from firstSlot on are
// its slots), unless no tape was recorded since they were last found.
void MakeFamilies(FastState& s, uint64_t owner, size_t firstSlot);

// Replays family f for as many rows of slot values at once as out holds (members holds as
// many). Row r's result goes to out[r], and members[r] keeps the members whose signs and notations
// the row met all the way (0: none, the row took another course). Steps that depend on a slot with
// a non-zero Stride are worked across all rows, the others once, or not at all when `cache` holds
// them from the replay before.
void ReplayFamilyRows(const FastFamily& f, size_t firstSlot, std::span<const FastColumn> slots,
                      std::span<double> out, std::span<uint8_t> members, FastRowScratch& scratch,
                      FastRowCache& cache);

// Writes the rounded number x as the text would hold it: a "-" token for a negative value, then
// the 15-digit magnitude in `reg`.
void AppendRounded(std::vector<FastToken>& out, double x, int32_t reg);

}  // namespace tolvane
