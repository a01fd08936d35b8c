#pragma once
// Expansion: a Worksheet formula names variables and other records; the expansion walks it from
// left to right, writes every variable's current value and every record's value in place of its
// name (expanding record formulas recursively and reusing values already worked out), collects
// the names that are neither, and finally works the text out with EvalFormula.
//
// A chain of references that comes back to a record still being expanded is a circular
// reference: the record's equation x = f(x) is solved by Newton iteration from the record's
// Estimate. With the scan-only flag set (slot 0 of VarValue) nothing is evaluated: the walk only
// marks the variables used, lists the undefined terms and finds circular references.

#include <string>
#include <string_view>
#include <vector>

#include "formula/EvalFormula.h"
#include "port/Ui.h"
#include "workspace/Workspace.h"

namespace tolvane {

// What one top-level expansion shares between its nested calls, and what its callers read
// afterwards.
struct ExpansionState {
    // "+" + name + "+" for every record entered, in order of entry.
    std::string ReferenceTrail;
    // Per record number (slot 0 unused): the name, leading blanks removed, and the value of each
    // record already worked out in this expansion.
    std::vector<std::string> SolvedNames;
    std::vector<double> SolvedValues;
    // 0 none met, -2 just detected, -1 unsolvable, > 0 the circular record being solved.
    int CircularRec = 0;
    std::string CircularName;    // the record last found circular
    std::string UndefinedTerms;  // "+" + term + "+" each, each at most once
    std::string ExpansionText;   // the formula with formatted values, when a mode asks for it
    double CircularValue = 0;    // the value written for the circular record, for the results

    int Depth = 0;  // nesting of the running expansion

    // Before each top-level expansion: trail, solved values and CircularRec. The findings
    // (CircularName, UndefinedTerms) are cleared by the callers that read them.
    void Reset(int workCount);
};

// Nesting of record references deeper than this fails the expansion, as a formula too complex
// to work (marker code 6).
inline constexpr int MaxExpansionDepth = 1000;
// Newton iterations before a circular reference counts as unsolvable.
inline constexpr int MaxCircularIterations = 1000;
// A circular record's value is accepted when the Newton step has shrunk to this fraction of it,
// whatever the estimate the walk started from.
inline constexpr double CircularTolerance = 1e-6;
// A circular equation written out longer than the evaluator can work counts as unsolvable.
inline constexpr size_t MaxCircularFormula = 100000;

inline constexpr std::string_view UnsolvableMessage =
    "Equation contains unsolvable circular reference ";

// Expands and works out `text`. On return text holds the evaluated text ("%" + ... when the
// evaluation failed) and result the value. Mode 0 makes no ExpansionText; any other mode (the
// record being calculated) also builds ExpansionText and CircularValue. Failures are reported
// through Ws.CancelWord (Cancel::Error, or Cancel::Rec when the user quit an iteration) and
// state.CircularRec = -1 for an unsolvable circular reference.
void ExpandFormula(FormulaContext& ctx, ExpansionState& state, std::string& text, double& result,
                   int mode);

// Enters one record reference into the trail: the third entry into the same record sets
// CircularRec to -2, the fourth to -1; both set CircularName.
void TraceReference(ExpansionState& state, std::string_view name);

// After a scan-only expansion found a circular reference: asks for the record's estimate, or
// says the reference cannot be solved.
void EnterCircular(Workspace& ws, Ui& ui, ExpansionState& state, int thisRow);

// Whether `name` occurs in `text` as a whole word (the rule of SubstituteName).
bool ContainsWholeWord(std::string_view text, std::string_view name);

// Removes every blank from text and returns the result.
std::string RemoveBlanks(std::string& text);

// One blank each side of every + - * / < > = inside the text that has no blank beside it.
std::string SpaceOperators(std::string_view text);

}  // namespace tolvane
