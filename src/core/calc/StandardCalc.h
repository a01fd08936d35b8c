#pragma once
// The search that evaluates the formula at every combination of its variables' samples.

#include <string>

#include "calc/CalcRun.h"

namespace tolvane {

void StandardCalc(CalcRun& run);

// The note added to the progress caption after the 11th evaluation: perEvaluation seconds (0
// when the clock did not move) times the number of combinations. Empty for a minute or less.
std::string ComputeTimeNote(CalcRun& run, float perEvaluation, double comboCount);

}  // namespace tolvane
