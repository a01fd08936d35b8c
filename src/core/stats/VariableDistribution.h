#pragma once
// What the picture of a variable's distribution shows, worked out without drawing anything, and
// the mapping between Peaking/Skew and their scroll bars.

#include <string>

#include "stats/DistributionModel.h"

namespace tolvane {

class Workspace;

struct VariablePicture {
    // A range to draw (both bounds entered, Minimum < Maximum) whose bars could be worked out.
    bool Available = false;
    // "Distribution Not Available" for a range whose bars could not be worked out.
    std::string NotAvailableText;
    DistributionBarsResult Bars;
    double Mode = 0;  // shown as the average
    // "\n" Name " is a Constant = " value for a named constant; empty otherwise.
    std::string ConstantText;
    bool AverageShown = false;
    int PeakingScroll = 0;       // round(Peaking x 10)
    int SkewScroll = 0;          // round(Skew x 200)
    int PeakingScrollMax = 200;  // raised for a typed Peaking of 20 or more
};

// Puts a Skew outside 0..1 back to 0.5 and a Peaking below 1 back to 2.8 (stored in the record),
// then works out the picture of variable row.
VariablePicture VariableDistribution(Workspace& ws, int row);

double PeakingFromScroll(int value);  // value / 10
double SkewFromScroll(int value);     // value / 200, kept within 0.001..0.999

}  // namespace tolvane
