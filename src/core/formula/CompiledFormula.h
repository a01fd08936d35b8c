#pragma once
// A formula compiled once and evaluated many times with different variable values, giving what
// EvalFormula gives for the same text, bit for bit, without building any text.
//
// The input is the expanded formula as the expansion hands it to EvalFormula, except that each
// variable's "(" + NumberText(value) + ")" is written "{k}", k the variable's slot. The compiled
// form works on tokens that stand for exactly the characters of that text (a number token for
// each number text, signs kept apart) and repeats the evaluator's steps on them, so that every
// operand and sign rule, every 15-digit rounding and every error code comes out the same.
// What it cannot be sure of it does not guess: Compile refuses the formula (DER, INT, texts it
// does not read) or Evaluate answers FallBack for that one evaluation (a factorial of a number
// with a fraction, a message the text evaluator would show, a variable that is not finite).
//
// The words of the compiled path (here, in CompiledFormulaDetail.h, FastRun.h, TapeRows.cpp and
// calc/FastRecord.h):
//   slot      a variable's place in the formula, "{k}".
//   register  a number a tape reads or writes: the numbers written in the formula first, then
//             the slots, then one per step.
//   step      one operation of a worked formula: an arithmetic operation or a function, a Round
//             (a value written back as its 15-digit text, as a closed parenthesis or an IF
//             leaves it) or a Compare (the test of an IF). Step i writes register Base + i; a
//             Compare writes nothing.
//   class     the sign (negative, zero, positive) and notation (with an exponent or without) of
//             a rounded value, or "not finite": they decide how its text reads and so which
//             rules the evaluator applies to it next.
//   course    the way one evaluation goes through the formula: the class of every value and the
//             outcome of every comparison. Values that take the same course take the same steps.
//   tape      one course recorded as its steps, with the class each step met and the outcome of
//             each comparison. Replaying it with other values gives what working the tokens
//             gives, as long as every class and outcome comes out as recorded.
//   family    tapes of one formula that take the same steps on the same registers and differ
//             only in the signs of their values: one replay with signed values serves them all.
//   member    a tape of a family, bit t of a mask for tape t. A replayed row keeps the members
//             whose classes it met at every step; any one of them answers it.
//   row       one set of slot values evaluated with others at once: row r reads slot k at
//             Values[r * Stride] of its FastColumn (Stride 0: one value for every row).
//   run       rows that differ only in a few variables (in odometer order, a turn of the
//             fastest ones), evaluated together; also one working of the tokens (RunTokens),
//             which is what a tape records.
//   map       the rows of a replay grouped by their values of some of the changing slots: a step
//             that reads only those slots is worked once per group and spread over its rows.
//   settle    round a replayed step's values to 15 digits and keep, for each row, only the
//             members that recorded the class the value now has (where the arithmetic held).

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formula/EvalCode.h"

namespace tolvane {

enum class FastOutcome { Value, Failed, FallBack };

struct FastResult {
    FastOutcome Outcome = FastOutcome::FallBack;
    double Value = 0;                   // the result (0 when Failed, as EvalFormula returns)
    EvalCode Code = EvalCode::NoFault;  // Failed: why
};

// Where row r of a slot's values is: Values[r * Stride] (Stride 0: the same value in every row).
struct FastColumn {
    const double* Values = nullptr;
    size_t Stride = 0;
};

struct FastState;  // CompiledFormulaDetail.h
struct FastToken;

// Working memory of one thread's evaluations, reused from call to call and never shared between
// threads; it keeps the tapes of the formulas it evaluated last.
class FastScratch {
  public:
    FastScratch();
    ~FastScratch();
    FastScratch(FastScratch&&) noexcept;
    FastScratch& operator=(FastScratch&&) noexcept;

    // Evaluations answered by replaying a tape so far, for measurements.
    size_t Replayed() const;

  private:
    friend class CompiledFormula;
    std::unique_ptr<FastState> state_;
};

class CompiledFormula {
  public:
    // Nothing when the formula is one the compiled form does not take on; `twin` is the twin the
    // expansion passes with it ("Error" or the formula with its names).
    static std::optional<CompiledFormula> Compile(std::string_view expanded, std::string_view twin);

    CompiledFormula(const CompiledFormula&);
    CompiledFormula(CompiledFormula&&) noexcept;
    CompiledFormula& operator=(const CompiledFormula&);
    CompiledFormula& operator=(CompiledFormula&&) noexcept;
    ~CompiledFormula();

    size_t SlotCount() const { return slotCount_; }

    // Evaluates with values[k] in slot k (values must cover SlotCount()).
    FastResult Evaluate(std::span<const double> values, FastScratch& scratch) const;

    // Evaluates as many rows at once as out and good hold: slot k of row r is
    // slots[k].Values[r * slots[k].Stride]. Row r gives out[r] and good[r] = 1 exactly when
    // Evaluate would answer Value, with the same value; rows Evaluate would not answer with a
    // value give good[r] = 0. Fastest when few slots change from row to row (Stride 0 for the
    // others).
    void EvaluateRows(std::span<const FastColumn> slots, std::span<double> out,
                      std::span<uint8_t> good, FastScratch& scratch) const;

    // The text EvalFormula would be given for these values, and its error marker.
    std::string ExpandedText(std::span<const double> values) const;
    std::string MarkerText(std::span<const double> values, EvalCode code) const;

  private:
    CompiledFormula();
    // Evaluate with the scratch's working memory itself.
    FastResult Evaluate(std::span<const double> values, FastState& s) const;
    // Replays the tapes of this formula with the slot values rounded last; false when none
    // holds.
    bool ReplayTapes(FastState& s, double& value) const;
    // Works the tokens with the slot values rounded last, recording the run as a tape.
    FastResult Record(FastState& s) const;

    // The steps of EvaluateRows: all rows replayed on the one family they all took last time;
    // the rows that took each family last time replayed on it; the rows left worked alone, and
    // the course each finds tried on the others left.
    void ReplayOneCourse(std::span<const FastColumn> slots, std::span<double> out,
                         std::span<uint8_t> good, FastState& s) const;
    void ReplayLastCourses(std::span<const FastColumn> slots, std::span<double> out,
                           std::span<uint8_t> good, FastState& s) const;
    void WorkRowsLeft(std::span<const FastColumn> slots, std::span<double> out,
                      std::span<uint8_t> good, FastState& s) const;
    // Works row r of the slots alone, with Evaluate.
    void EvaluateRow(std::span<const FastColumn> slots, size_t r, std::span<double> out,
                     std::span<uint8_t> good, FastState& s) const;
    // Replays the family of tape t for the rows in s.Rows.Chosen, leaving there those it does
    // not answer.
    void ReplayRows(std::span<const FastColumn> slots, size_t t, std::span<double> out,
                    std::span<uint8_t> good, FastState& s) const;

    std::string expanded_;
    std::vector<FastToken> tokens_;
    std::vector<double> constants_;  // the numbers written in the formula, by register
    uint64_t identity_ = 0;          // unique per compilation, so a tape knows its formula
    bool replayable_ = true;
    size_t slotCount_ = 0;
    int maxDepth_ = 0;
};

// Replaces each "{k}" of an expanded formula by "(" + NumberText(values[k]) + ")".
std::string ExpandSlots(std::string_view expanded, std::span<const double> values);

}  // namespace tolvane
