#pragma once
// One record's calculation from set-up to end: the formula is analysed, its variables are
// sampled, the chosen search runs and finishes the record.

#include "calc/CalcRun.h"

namespace tolvane {

// Calculates Worksheet record rec with the method chosen in the workspace's preferences.
void CalcRecord(CalcRun& run, int rec);

// The scan-only expansion of the record's formula: marks the variables it uses, lists its
// undefined terms and finds circular references; then sets HasVariables and HasDynamic.
void AnalyseFormula(CalcRun& run);

// The undefined-term and self-reference messages of the set-up. Returns true (FormulaErrors)
// when the record cannot be calculated.
bool ReportFormulaErrors(CalcRun& run);

// The last step of every record calculation.
void EndRecordCalc(CalcRun& run);

}  // namespace tolvane
