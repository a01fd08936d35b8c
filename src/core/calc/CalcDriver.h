#pragma once
// The calculation of one record or of every record that needs it, and the user's side of a
// running calculation: cancelling and the switch to Standard Calc.

#include <string_view>
#include <vector>

#include "calc/CalcRun.h"

namespace tolvane {

// Calculates the record at currentRow (ThisRecord), or every record that is Incomplete and the
// current one (AllRecords; 0 for no current row). Returns the number of records a calculation
// was started for; `started`, when given, receives their rows.
int CalcRecords(CalcRun& run, CalcScope scope, int currentRow, std::vector<int>* started = nullptr);

// After the Cancel button: what to cancel. Sets the cancel word to Cancel::Rec, Cancel::All or
// Cancel::None (go on).
void AskCancel(CalcRun& run);

// Runs Standard Calc for the current record instead of the chosen search, saying why unless all
// records are being calculated. The caller selects its own method again afterwards.
void SwitchToStandard(CalcRun& run, std::string_view message);

}  // namespace tolvane
