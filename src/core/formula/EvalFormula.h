#pragma once
// The text evaluator: a formula is worked by rewriting its text, every intermediate result
// spliced back as NumberText, so the 15-digit rounding of each step is part of the result.
// It is the reference every faster evaluation must match bit for bit.

#include <string>
#include <string_view>
#include <vector>

#include "shell/Ui.h"
#include "workspace/Workspace.h"

namespace tolvane {

// The running sums of INT over one record calculation. Each integrated variable keeps its own
// sum and the value at which the integral starts; both are cleared at the start of every
// record calculation.
struct IntegrationState {
    std::vector<double> Sum;         // per variable record: the sum so far
    std::vector<double> Start;       // per variable record: the lower end of the integral
    std::vector<int> LastIndex;      // per variable record: sample index last added, -1 none
    std::vector<int> StartAsked;     // per variable record: 1 once the start value is known

    // Clears every sum and sizes the tables for `varCount` variables.
    void Reset(int varCount = 0);
};

struct FormulaContext {
    Workspace& Ws;
    Ui& UserUi;
    IntegrationState Integration;
};

// Works out `text` (an expanded formula: numbers, operators, functions, special forms) and
// returns its value. On failure the text is replaced by "%" + text + " " + code and 0 is
// returned. `twin` is the unexpanded formula, where DER and INT name their variable.
double EvalFormula(FormulaContext& ctx, std::string& text, std::string_view twin);

}  // namespace tolvane
