#pragma once
// Worst-case records: for a record whose formula uses Dynamic variables, two records below it
// (NAME_MAX, then NAME_MIN) in which the Dynamic variables are frozen at the values they had in
// the combination that gave the maximum or the minimum, and only the Static ones still vary.

#include <string>

#include "calc/CalcRun.h"

namespace tolvane {

// The parent's formula with each used Dynamic variable written in as its application value,
// and the notes that list those values.
struct WorstCaseEquations {
    std::string MinFormula, MaxFormula;
    std::string MinNotes, MaxNotes;
};

WorstCaseEquations MakeWorstCaseEquations(Workspace& ws, int rec);

// Whether the finishing of record rec makes its worst-case records: the option is on, the
// formula uses a varying Dynamic variable, rec is no worst-case record itself and has none yet.
bool WantsWorstCaseRecords(CalcRun& run, int rec);

// Inserts NAME_MIN below record rec, calculates it with rec's application values, and when that
// went through, inserts and calculates NAME_MAX between them. The calculation state of rec is
// put back afterwards, so the caller goes on with rec as the calculated record. The user's
// record clipboard is left alone.
void MakeWorstCaseRecords(CalcRun& run, int rec, const WorstCaseEquations& equations);

}  // namespace tolvane
