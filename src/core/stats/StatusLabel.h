#pragma once
// The status labels of the Worksheet and Results windows for one record.

#include <optional>
#include <string>

#include "stats/StatusColours.h"

namespace tolvane {

class Workspace;

struct StatusLabels {
    std::string Worksheet;    // the word, and the probability outside the limits when there is one
    std::string Results;      // the word
    std::string Probability;  // the Results window's probability label; empty without one
    std::optional<Rgb> Colour;  // of all three; none: they keep the colour they have
};

// The labels of record rec. The probability shown is the one the distribution drawing computed
// last (LastProbability); the colour is the status word's.
StatusLabels ShowStatusLabel(Workspace& ws, int rec);

}  // namespace tolvane
