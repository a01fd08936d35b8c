#pragma once
// The distribution of a calculated result: its peaking from the variables' peakings, the move of
// the plain average towards the side the variables' skews point to, and the probability that
// the result lies outside the record's limits.

#include <vector>

namespace tolvane {

class Workspace;

// The probability, 0 to 1, that record rec's result lies below its MinLimit or above its
// MaxLimit, from the record's Minimum, Maximum, Average (the mode) and ResultPeaking. A missing
// limit counts as the range's own end. An arithmetic fault (mode on or beyond an end of the
// range) gives 0. Also kept in the workspace's LastProbability.
double OutsideProbability(Workspace& ws, int rec);

// Sum over the used, varying variables of |raw sensitivity / result range|; 1 when that sum is
// 0 or the range is 0, so that dividing by it is always safe.
double SensTotal(const Workspace& ws, const std::vector<double>& rawSensitivity,
                 double resultRange);

// Writes ResultPeaking, the skew-corrected Average and OutsideProb of record rec after its
// search. rawSensitivity is indexed by variable record number; hasVariables tells whether the
// formula uses any variable. Returns the record's SensTotal.
double ResultStatistics(Workspace& ws, int rec, const std::vector<double>& rawSensitivity,
                        bool hasVariables);

}  // namespace tolvane
