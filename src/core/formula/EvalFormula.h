#pragma once
// The text evaluator: a formula is worked by rewriting its text, every intermediate result
// spliced back as NumberText, so the 15-digit rounding of each step is part of the result.
// It is the reference every faster evaluation must match bit for bit.

#include <string>
#include <string_view>
#include <vector>

#include "port/Ui.h"
#include "workspace/Workspace.h"

namespace tolvane {

// One INT of the formula being calculated. Each keeps its own start value, line counter and last
// values, so two INT over the same variable integrate independently.
struct IntegralSlot {
    std::string Text;  // the INT piece as written in the symbolic formula
    int Variable = 0;
    int SampleCount = 0;            // the variable's sample count: k runs 0..SampleCount
    int LineCount = 0;              // lines 0..LineCount-1: the evaluations that share one k
    std::vector<double> Integrand;  // f at (line, k), line-major
    std::vector<double> Integral;   // I at (line, k)
    double Start = 0;               // the integral's value at the variable's Minimum
    int LastIndex = -1;             // the sample number last seen, -1 before the first
    int Line = 0;
    double LastValue = 0;
    double LastStep = 0;  // the last non-zero step
};

// The INT tables of one record calculation, created at the first INT met and cleared (so the
// start values are asked again) at the start of every record calculation.
struct IntegrationState {
    bool Created = false;
    std::vector<IntegralSlot> Slots;

    void Reset();
};

// Asks for the value of the integral at its variable's Minimum ("0" when nothing is typed).
void AskIntegralStart(Ui& ui, IntegralSlot& slot);

struct FormulaContext {
    Workspace& Ws;  // the variables and the running calculation's values
    Ui& UserUi;     // the factorial and INT messages, the integral's start value
    IntegrationState Integration;
};

// Works out `text` (an expanded formula: numbers, operators, functions, special forms) and
// returns its value. On failure the text is replaced by "%" + text + " " + code and 0 is
// returned. `twin` is the unexpanded formula, where DER and INT name their variable.
double EvalFormula(FormulaContext& ctx, std::string& text, std::string_view twin);

// The twin `text` is worked with: `symbolic` (the formula before its names were replaced) when
// the text holds IF, DER or INT, "Error" otherwise. A formula worked without names is its own
// symbolic form, so a DER or INT in it is read there and, having no variable, fails.
std::string_view TwinOfFormula(std::string_view text, std::string_view symbolic);

}  // namespace tolvane
