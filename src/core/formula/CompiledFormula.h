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

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

enum class FastKind : uint8_t {
    Number,
    Plus,
    Minus,
    Multiply,
    Divide,
    IntDivide,
    Power,
    Factorial,
    Open,
    Close,
    Comma,
    Less,
    Greater,
    Equal,
    Function,
    IfOpen,     // "IF("
    Atan2Open,  // "ATAN2("
    Slot,       // "(" + NumberText(variable) + ")"
};

struct FastToken {
    FastKind Kind = FastKind::Number;
    uint8_t Row = 0;             // Function: 1-based row of FunctionTable
    bool Canonical = true;       // Number: its text is NumberText(Value)
    bool AllDigits = false;      // Number written by the user: digits only
    bool ExponentSign = false;   // Number written by the user: a sign after its "E" or "D"
    uint8_t TrailingDigits = 0;  // Number written by the user: digits at its end (at most 255)
    uint32_t Slot = 0;           // Slot: the variable's slot
    double Value = 0;            // Number: its magnitude (the sign is a token of its own)
};

enum class FastOutcome { Value, Failed, FallBack };

struct FastResult {
    FastOutcome Outcome = FastOutcome::FallBack;
    double Value = 0;  // the result (0 when Failed, as EvalFormula returns)
    int Code = -1;     // Failed: the error code of the marker
};

// Working memory of one thread's evaluations; reused from call to call.
struct FastScratch {
    std::vector<std::vector<FastToken>> Levels;  // the text worked at each depth of sub-terms
    std::vector<uint64_t> LastBits;              // per slot: the last value seen, as bits
    std::vector<double> LastRounded;             // per slot: its 15-digit rounding
    std::vector<bool> Seen;
};

class CompiledFormula {
  public:
    // Nothing when the formula is one the compiled form does not take on; `twin` is the twin the
    // expansion passes with it ("Error" or the formula with its names).
    static std::optional<CompiledFormula> Compile(std::string_view expanded, std::string_view twin);

    size_t SlotCount() const { return slotCount_; }

    // Evaluates with values[k] in slot k (values must cover SlotCount()).
    FastResult Evaluate(std::span<const double> values, FastScratch& scratch) const;

    // The text EvalFormula would be given for these values, and its error marker.
    std::string ExpandedText(std::span<const double> values) const;
    std::string MarkerText(std::span<const double> values, int code) const;

  private:
    std::string expanded_;
    std::vector<FastToken> tokens_;
    size_t slotCount_ = 0;
    int maxDepth_ = 0;
};

// Replaces each "{k}" of an expanded formula by "(" + NumberText(values[k]) + ")".
std::string ExpandSlots(std::string_view expanded, std::span<const double> values);

}  // namespace tolvane
