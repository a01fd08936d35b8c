#pragma once
// What every search ends with: the record's numbers, texts, statistics and status.

#include <string>

#include "calc/CalcRun.h"

namespace tolvane {

struct VariableRecord;

// The nominal point of a variable: Skew of the way from Minimum to Maximum, on a logarithmic
// scale for a logarithmic variable.
double NominalPoint(const VariableRecord& var);

// Typical: the formula with every used variable at its nominal point, unless that lies on or
// outside the result's range or fails to evaluate; Average: the plain mean of the results.
void TypicalAndAverage(CalcRun& run);

// The three-line text of the worst cases and the typical case.
std::string ResultsTextOf(const WorksheetRecord& r, const RecordCalcState& s);

// Writes the calculated record's fields; ends with EndRecordCalc.
void FinishRecord(CalcRun& run);

// Graphs and the effects of the record's picture on its probability, peaking and status.
void ShowRecordResults(CalcRun& run, int rec);

}  // namespace tolvane
