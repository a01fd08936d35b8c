#pragma once
// The working parts of EvalFormula, shared by its two source files: the steps that rewrite the
// formula text (EvalFormula.cpp) and the special forms IF, ATAN2, DER and INT (SpecialForms.cpp).

#include <string>
#include <string_view>

#include "formula/EvalCode.h"
#include "formula/EvalFormula.h"

namespace tolvane {

// Deeper nesting than this (parentheses and special forms inside each other) fails as TooComplex
// instead of running the stack out.
inline constexpr int MaxEvalDepth = 200;
// Every step rewrites the text, so the work grows with the square of its length; longer texts
// fail as TooComplex instead of running for minutes.
inline constexpr size_t MaxFormulaLength = 100000;
// DER works its term twice, so DER nested in DER doubles the work at every level; past this
// many pieces worked for one formula it fails as TooComplex instead of running for ever.
inline constexpr long MaxPiecesWorked = 250000;

class Evaluator {
  public:
    // `pieces` counts the pieces worked for one formula, shared by every nested Evaluator.
    Evaluator(FormulaContext& ctx, int depth, long& pieces)
        : ctx_(ctx), depth_(depth), pieces_(pieces) {}

    // Works F with its twin T. Returns NoFault and the value, or why it failed.
    EvalCode Run(std::string& F, std::string& T, double& value);

    // Evaluates a piece of the formula on its own. A failing piece gives CannotWork (or
    // TooComplex, so the caller can say so).
    EvalCode SubTerm(std::string_view piece, std::string_view twin, double& value);

  private:
    EvalCode SpecialForms(std::string& F, std::string& T);
    EvalCode WorkIf(std::string& F, size_t at);
    EvalCode WorkAtan2(std::string& F, size_t at);
    EvalCode WorkDer(std::string& F, std::string& T, size_t at);
    EvalCode WorkInt(std::string& F, std::string& T, size_t at);

    EvalCode Parentheses(std::string& F);
    EvalCode Functions(std::string& F);
    EvalCode Factorials(std::string& F);
    EvalCode Powers(std::string& F);
    EvalCode MultiplyDivide(std::string& F);
    EvalCode AddSubtract(std::string& F);

    FormulaContext& ctx_;
    int depth_;
    long& pieces_;
};

// The twin a piece is evaluated with: the piece itself when it begins with a special form that
// needs one, "Error" otherwise.
std::string_view TwinFor(std::string_view piece, std::string_view symbolic);

// NumberValue, refusing a number too large for a double.
bool ReadNumber(std::string_view text, double& value);

// Replaces text[from, to) by NumberText(value).
void SpliceNumber(std::string& text, size_t from, size_t to, double value);

// Replaces every occurrence of `from` in text by `to`, left to right, never rescanning the
// replacement.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to);

}  // namespace tolvane
