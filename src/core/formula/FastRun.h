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
int RunTokens(FastScratch& scratch, int depth, double& value);

// Writes the number x (already rounded or not) as the text would hold it: a "-" token for a
// negative value, then the 15-digit magnitude.
void AppendRounded(std::vector<FastToken>& out, double x);

}  // namespace tolvane
