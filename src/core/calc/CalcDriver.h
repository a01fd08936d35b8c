#pragma once
// The calculation of one record or of every record that needs it, and the user's side of a
// running calculation: cancelling and the switch to Standard Calc.

#include <string_view>

#include "calc/CalcRun.h"

namespace tolvane {

enum class CalcScope { ThisRecord = 1, AllRecords = 2 };

// Calculates the record at currentRow (ThisRecord), or every record that is Incomplete and the
// current one (AllRecords). Returns the number of records a calculation was started for.
int CalcRecords(CalcRun& run, CalcScope scope, int currentRow);

// After the Cancel button: what to cancel. Sets the cancel word to "CancelRec", "CancelAll" or
// "" (go on).
void AskCancel(CalcRun& run);

// Runs Standard Calc for the current record instead of the chosen search, saying why unless all
// records are being calculated. The caller selects its own method again afterwards.
void SwitchToStandard(CalcRun& run, std::string_view message);

}  // namespace tolvane
