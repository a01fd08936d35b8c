#pragma once
// The evaluator's steps worked on tokens instead of text (CompiledFormula.h). Internal to the
// compiled form.

#include "formula/CompiledFormula.h"

namespace tolvane {

// Codes besides the error codes of the marker.
inline constexpr int FastNoFault = -1;
inline constexpr int FastFallBack = -2;

// Works scratch.Levels[depth] as EvalFormula works its text. Returns FastNoFault and the value,
// an error code, or FastFallBack.
// When `tape` is given, the run is recorded into it (it stays Valid only when the run can be
// replayed).
int RunTokens(FastScratch& scratch, int depth, double& value, FastTape* tape);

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

// The sign and notation of a rounded value: what decides how its text reads.
uint8_t ValueClass(double rounded);

// Writes the rounded number x as the text would hold it: a "-" token for a negative value, then
// the 15-digit magnitude in `reg`.
void AppendRounded(std::vector<FastToken>& out, double x, int32_t reg);

}  // namespace tolvane
