#pragma once
// The two short searches. Quick-Calc takes 6 evaluations per varying variable: it learns which
// way the result moves with each variable around its nominal point, then tries every variable at
// both ends with the others pushed towards the smallest and then towards the largest result.
// Q-Calc/Scan repeats that at every sample of one variable the user picks, for formulas that are
// not monotonic in it.

#include <string>
#include <vector>

#include "calc/CalcRun.h"

namespace tolvane {

inline constexpr const char* TooFewSamplesMessage =
    "Too few sample points for Quick-Calc to be efficient; switching to Standard Calc";
inline constexpr const char* TooFewScanVariablesMessage =
    "Can't scan for less than 2 variables; switching to Standard Calc";

// The three phases over the used variables whose Minimum differs from their Maximum. Stops at
// once when an evaluation leaves Cancel::Rec or Cancel::All.
void QuickSearch(CalcRun& run);

// A record without a varying variable is evaluated once, as Standard Calc would, and counts as
// a Quick-Calc result.
void QuickCalc(CalcRun& run);

void QuickScan(CalcRun& run);

// The names offered for the scan variable: the used variables that vary, in the order the
// progress window's sorted list shows them.
std::vector<std::string> ScanVariableChoices(const Workspace& ws);

// Asks for the scan variable and sets run.Rec.ScanVar (0 when none was picked).
void SelectScanVariable(CalcRun& run);

}  // namespace tolvane
