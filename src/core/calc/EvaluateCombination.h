#pragma once
// One evaluation of the record's formula at the variables' current values, and everything it
// records: extremes and their texts, application values, the sum, progress, the cancel check and
// the combination data.

#include <string>

#include "calc/CalcRun.h"

namespace tolvane {

void EvaluateCombination(CalcRun& run);

// The same bookkeeping for a combination whose result was worked out compiled: the texts of a
// new extreme are made from the text of that combination. Without addData the combination
// data has been gathered elsewhere and is not added here.
void RecordCompiledCombination(CalcRun& run, double result, bool addData);

// Everything an evaluation records once run.Rec.ComboResult is known; textMade tells whether
// the expansion of this combination has already been made.
void RecordCombination(CalcRun& run, bool textMade, bool addData);

// The message for a failed evaluation of the record, from the text the evaluation left.
std::string EvaluationErrorText(const std::string& recordName, const std::string& markedText);

}  // namespace tolvane
