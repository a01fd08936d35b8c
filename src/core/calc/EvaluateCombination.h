#pragma once
// One evaluation of the record's formula at the variables' current values, and everything it
// records: extremes and their texts, application values, the sum, progress, the cancel check and
// the combination data.

#include <string>

#include "calc/CalcRun.h"

namespace tolvane {

void EvaluateCombination(CalcRun& run);

// The message for a failed evaluation of the record, from the text the evaluation left.
std::string EvaluationErrorText(const std::string& recordName, const std::string& markedText);

}  // namespace tolvane
