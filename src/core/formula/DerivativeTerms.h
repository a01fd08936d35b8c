#pragma once
// DER takes its term from the unexpanded formula and works it at the variable's neighbouring
// sample points, where a record's name has no value. So that DER(R3, X) is the slope of R3's
// formula, the records named in a DER term are written out in it, each as its own formula in
// parentheses, down to the variables.

#include <string>
#include <string_view>
#include <vector>

#include "workspace/Workspace.h"

namespace tolvane {

// A DER term written out longer than this fails as a formula too complex to work.
inline constexpr size_t MaxWrittenOutTerm = 100000;

// The values the expansion has already worked out, per record number: a record that comes back
// inside its own written-out formula (a circular reference) stands there as the value it was
// solved to.
struct SolvedRecords {
    const std::vector<std::string>& Names;
    const std::vector<double>& Values;
};

// Writes out the records named in the term of every DER of `twin`. False when a term grows
// past MaxWrittenOutTerm.
bool WriteOutDerivativeTerms(const Workspace& ws, const SolvedRecords& solved, std::string& twin);

}  // namespace tolvane
