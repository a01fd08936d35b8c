/*
 * Evaluates a formula already split into number, sign, operator, function and parenthesis tokens
 * by rewriting the token list in place, one operation at a time, until a single signed number is
 * left. Run works one nesting level: IF and ATAN2 first, then parentheses, functions, factorials,
 * powers, sign runs, multiply and divide, and add and subtract. Each step goes through Put, which
 * splices the rounded value back in and, while a tape is valid, records the step with a register
 * for its result. RunTokens records the tape and TraceUses marks which input slots each step
 * reads. ReplayTape then reworks only the steps whose slots changed, and a false return means the
 * recorded steps no longer fit the values.
 */
#include "formula/FastRun.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "formula/Evaluator.h"
#include "formula/FormulaText.h"
#include "formula/Keywords.h"
#include "formula/Round15.h"
#include "formula/SpecialFunctions.h"
#include "workspace/NumberText.h"

namespace tolvane {

namespace {

using Tokens = std::vector<FastToken>;
// Not-found index returned by the searches below, and by Matching and DepthZeroComma when the
// group or comma is absent.
constexpr size_t None = static_cast<size_t>(-1);

// "\" works on 32-bit integers.
constexpr double Int32Low = INT32_MIN, Int32High = INT32_MAX;
// A longer run of signs is left to the text evaluator.
constexpr size_t MaxSignRun = 64;

bool IsSign(const FastToken& t) {
    return t.Kind == FastKind::Plus || t.Kind == FastKind::Minus;
}
bool IsNumber(const FastToken& t) {
    return t.Kind == FastKind::Number;
}
// All three openers are closed by the same Close token, so depth counting treats IF( and ATAN2(
// like a plain parenthesis.
bool OpensParenthesis(FastKind k) {
    return k == FastKind::Open || k == FastKind::IfOpen || k == FastKind::Atan2Open;
}
bool IsMultiplyDivide(FastKind k) {
    return k == FastKind::Multiply || k == FastKind::Divide || k == FastKind::IntDivide;
}

size_t Find(const Tokens& t, FastKind kind, size_t from = 0) {
    for (size_t i = from; i < t.size(); ++i)
        if (t[i].Kind == kind) return i;
    return None;
}

size_t FindLast(const Tokens& t, FastKind kind) {
    for (size_t i = t.size(); i-- > 0;)
        if (t[i].Kind == kind) return i;
    return None;
}

// Counting starts at open itself, so the token there must open a group for depth to reach 1. The
// Close that brings depth back to zero is returned, or None when the text ends first.
size_t Matching(const Tokens& t, size_t open) {
    long depth = 0;
    for (size_t i = open; i < t.size(); ++i) {
        if (OpensParenthesis(t[i].Kind)) {
            ++depth;
        } else if (t[i].Kind == FastKind::Close) {
            if (--depth == 0) return i;
        }
    }
    return None;
}

// A comma at depth zero of t[first, last), at or after first + from.
size_t DepthZeroComma(const Tokens& t, size_t first, size_t last, size_t from) {
    // Depth is counted from first, but a comma is returned only at or after first + from. WorkIf
    // uses this to skip the comparison's left term.
    long depth = 0;
    for (size_t i = first; i < last; ++i) {
        FastKind k = t[i].Kind;
        if (OpensParenthesis(k)) {
            ++depth;
        } else if (k == FastKind::Close) {
            --depth;
        } else if (k == FastKind::Comma && depth == 0 && i >= first + from) {
            return i;
        }
    }
    return None;
}

// The number the text t[from, to) starts with: one sign, then a number; 0 without one.
double LeadingValue(const Tokens& t, size_t from, size_t to) {
    size_t i = from;
    bool negative = false;
    // Number tokens hold only magnitudes and a minus is a token of its own, so [-, 5, *, 2] reads
    // as -5.
    if (i < to && IsSign(t[i])) negative = t[i++].Kind == FastKind::Minus;
    if (i < to && IsNumber(t[i])) return negative ? -t[i].Value : t[i].Value;
    return 0;
}

// The same number as an operand of a recorded run.
FastOperand LeadingOperand(const Tokens& t, size_t from, size_t to) {
    size_t i = from;
    bool negative = false;
    if (i < to && IsSign(t[i])) negative = t[i++].Kind == FastKind::Minus;
    // The operand names the number's register and carries the sign as a flag, so a replay reads
    // the new magnitude and negates it.
    if (i < to && IsNumber(t[i])) return {t[i].Register, negative};
    return {};
}

// Where the left operand of the operator at `op` starts. Walking left, a number is always taken
// whole; a sign before it belongs to it unless a number stands before the sign (then the sign is
// a binary operator), and a second sign ends the walk.
size_t LeftStart(const Tokens& t, size_t op) {
    size_t start = op;
    if (start > 0 && IsNumber(t[start - 1])) --start;
    if (start > 0 && IsSign(t[start - 1])) {
        size_t sign = start - 1;
        if (sign == 0) return 0;
        // In 3-2*4 the walk from * takes 2, meets - with 3 before it and stops, so the left
        // operand is 2. In -2*4 the sign at index 0 belongs to the operand, giving -2.
        if (IsNumber(t[sign - 1])) return start;
        return sign;
    }
    return start;
}

// End is one past the operand's last token, Value its signed value and Operand its register with
// the sign.
struct Right {
    size_t End = 0;
    double Value = 0;
    FastOperand Operand;
};

// The operand after the operator: a sign is taken only when the number after it reads non-zero
// with that sign; a sign before anything else, or before a zero, leaves the operand empty.
Right ReadRight(const Tokens& t, size_t at) {
    if (at < t.size() && IsSign(t[at])) {
        // Before a zero, End stays on the sign and Value is 0, so the splice stops short of the
        // sign and leaves it in the text for a later step.
        if (at + 1 < t.size() && IsNumber(t[at + 1]) && t[at + 1].Value > 0) {
            double v = t[at + 1].Value;
            bool negative = t[at].Kind == FastKind::Minus;
            return {at + 2, negative ? -v : v, {t[at + 1].Register, negative}};
        }
        return {at, 0.0, {}};
    }
    if (at < t.size() && IsNumber(t[at])) return {at + 1, t[at].Value, {t[at].Register, false}};
    return {at, 0.0, {}};
}

FastToken NumberToken(double magnitude, int32_t reg) {
    FastToken n;
    n.Value = magnitude;
    n.Register = reg;
    return n;
}

// Replaces t[from, to) by the rounded value r.
void Splice(Tokens& t, size_t from, size_t to, double r, int32_t reg) {
    FastToken replacement[2];
    size_t count = 0;
    // A negative value needs a Minus token and a magnitude token, because a number token never
    // holds a sign.
    if (r < 0) {
        replacement[count++].Kind = FastKind::Minus;
        replacement[count++] = NumberToken(-r, reg);
    } else {
        replacement[count++] = NumberToken(r, reg);
    }
    size_t old = to - from;
    // When the replaced range is shorter than the replacement (one token for a negative value),
    // default tokens are inserted at `to` first so both fit.
    if (old >= count) {
        std::copy(replacement, replacement + count, t.begin() + static_cast<long>(from));
        t.erase(t.begin() + static_cast<long>(from + count), t.begin() + static_cast<long>(to));
    } else {
        t.insert(t.begin() + static_cast<long>(to), count - old, FastToken{});
        std::copy(replacement, replacement + count, t.begin() + static_cast<long>(from));
    }
}

// Whether t[from, to) reads exactly as NumberText(x).
bool ReadsAs(const Tokens& t, size_t from, size_t to, double x) {
    double r = Round15(x);
    size_t i = from;
    if (r < 0) {
        if (i >= to || t[i].Kind != FastKind::Minus) return false;
        ++i;
    }
    // A token kept as written in the formula never matches, even when its value equals r.
    return to - i == 1 && IsNumber(t[i]) && t[i].Canonical && t[i].Value == std::fabs(r);
}

// A canonical number written with an exponent has a sign in it.
bool HasExponentSign(const FastToken& n) {
    // A number kept as written uses the flag set when its text was read.
    if (!n.Canonical) return n.ExponentSign;
    return WrittenWithExponent(n.Value);
}

}  // namespace

// The four-quadrant angle as ATAN2 works it; false when y / x overflows.
bool Atan2(double x, double y, double& result) {
    // On the y axis the angle is plus or minus Atan2Pi/2 by the sign of y, and 0 when y is 0 too.
    if (x == 0) {
        result = (y > 0 ? 1 : (y < 0 ? -1 : 0)) * Atan2Pi / 2;
        return true;
    }
    double ratio = y / x;
    // For example, y = 1e308 and x = 1e-10 overflow the ratio, and WorkAtan2 then reports an
    // arithmetic fault.
    if (!std::isfinite(ratio)) return false;
    if (x > 0) result = std::atan(ratio);
    if (x < 0 && y >= 0) result = Atan2Pi + std::atan(ratio);
    // Applied after the rule above, so a point on the negative x axis gives -P.
    if (x < 0 && y <= 0) result = std::atan(ratio) - Atan2Pi;
    return true;
}

namespace {

// Rewrites the buffer s_.Levels[depth] in place step by step. When tape_ is given and still valid,
// each step is recorded on it, and result_ keeps the operand of the final number.
class Run {
  public:
    Run(FastState& s, int depth, FastTape* tape)
        : s_(s), depth_(depth), t_(s.Levels[static_cast<size_t>(depth)]), tape_(tape) {}

    EvalCode Work(double& value);
    FastOperand Result() const { return result_; }

  private:
    EvalCode SubTerm(size_t from, size_t to, double& value, FastOperand& operand);
    // Splices x in place of t[from, to), recording the step that made it.
    void Put(size_t from, size_t to, double x, FastStepKind kind, FastOperand a, FastOperand b = {},
             uint8_t row = 0);
    // Used when a step's outcome depends on more than the values a replay sees. From then on Put
    // records nothing and writes NoRegister.
    void Spoil() {
        if (tape_) tape_->Valid = false;
    }
    EvalCode SpecialForms();
    EvalCode WorkIf(size_t at);
    EvalCode WorkAtan2(size_t at);
    EvalCode Parentheses();
    EvalCode Functions();
    EvalCode Factorials();
    EvalCode Powers();
    EvalCode SignFolding();
    EvalCode MultiplyDivide();
    EvalCode AddSubtract();

    FastState& s_;
    int depth_;
    Tokens& t_;
    FastTape* tape_;
    FastOperand result_;
};

void Run::Put(size_t from, size_t to, double x, FastStepKind kind, FastOperand a, FastOperand b,
              uint8_t row) {
    // The step records the class of the rounded signed value, and ReplayTape fails if its own
    // result has a different class.
    double r = Round15(x);
    int32_t reg = NoRegister;
    if (tape_ && tape_->Valid) {
        // The result register is Base plus the step's index, the same slot ReplayTape writes as
        // out[i].
        reg = static_cast<int32_t>(tape_->Base + tape_->Steps.size());
        tape_->Steps.push_back({kind, row, false, ValueClass(r), a, b});
    }
    Splice(t_, from, to, r, reg);
}

EvalCode Run::SubTerm(size_t from, size_t to, double& value, FastOperand& operand) {
    // Each nesting level owns one buffer in Levels. With none left for the sub-term, the text goes
    // to the text evaluator.
    if (static_cast<size_t>(depth_ + 1) >= s_.Levels.size()) return EvalCode::FallBack;
    Tokens& sub = s_.Levels[static_cast<size_t>(depth_) + 1];
    // The copy goes to the next level's buffer, so t_ stays untouched until the result is spliced
    // in. Two sub-terms of one step reuse that buffer one after the other, which is why each value
    // is read out before the next call.
    sub.assign(t_.begin() + static_cast<long>(from), t_.begin() + static_cast<long>(to));
    Run inner(s_, depth_ + 1, tape_);
    EvalCode code = inner.Work(value);
    operand = inner.Result();
    if (code == EvalCode::NoFault || code == EvalCode::FallBack) return code;
    // Faults inside a sub-term reach the caller as CannotWork, except TooComplex, which passes
    // through unchanged.
    return code == EvalCode::TooComplex ? EvalCode::TooComplex : EvalCode::CannotWork;
}

EvalCode Run::Work(double& value) {
    if (t_.empty()) return EvalCode::Refused;
    if (depth_ > MaxEvalDepth) return EvalCode::TooComplex;
    // A step whose operator is nowhere in the text does nothing; most texts hold few kinds.
    uint32_t kinds = 0;
    // Each token kind sets one bit. A step whose kind has no bit is skipped, and the mask is
    // rebuilt after steps that bring in or remove kinds.
    auto scan = [&] {
        kinds = 0;
        for (const FastToken& k : t_) kinds |= 1u << static_cast<unsigned>(k.Kind);
    };
    auto holds = [&kinds](FastKind k) { return (kinds & (1u << static_cast<unsigned>(k))) != 0; };
    scan();
    // IF and ATAN2 go first, because their commas and comparisons would otherwise be refused just
    // below.
    if (holds(FastKind::IfOpen) || holds(FastKind::Atan2Open)) {
        if (EvalCode code = SpecialForms(); code != EvalCode::NoFault) return code;
        scan();
    }
    // Once the special forms are worked, no comma or comparison can belong to anything.
    if (holds(FastKind::Comma) || holds(FastKind::Less) || holds(FastKind::Greater) ||
        holds(FastKind::Equal))
        return EvalCode::CannotWork;
    if (holds(FastKind::Open) || holds(FastKind::Close)) {
        // Only plain parentheses are left to count here, and an unbalanced text is refused before
        // any group is worked.
        long balance = 0;
        for (const FastToken& k : t_)
            balance += k.Kind == FastKind::Open ? 1 : (k.Kind == FastKind::Close ? -1 : 0);
        if (balance != 0) return EvalCode::Refused;
        if (EvalCode code = Parentheses(); code != EvalCode::NoFault) return code;
    }
    // A first number read as infinite fails before any step is worked.
    if (!std::isfinite(LeadingValue(t_, 0, t_.size()))) return EvalCode::ArithmeticFault;
    scan();
    if (holds(FastKind::Function))
        if (EvalCode code = Functions(); code != EvalCode::NoFault) return code;
    if (holds(FastKind::Factorial))
        if (EvalCode code = Factorials(); code != EvalCode::NoFault) return code;
    if (holds(FastKind::Power))
        if (EvalCode code = Powers(); code != EvalCode::NoFault) return code;
    scan();  // the results written so far may have brought signs
    if (holds(FastKind::Plus) || holds(FastKind::Minus)) {
        if (EvalCode code = SignFolding(); code != EvalCode::NoFault) return code;
    }
    if (holds(FastKind::Multiply) || holds(FastKind::Divide) || holds(FastKind::IntDivide))
        if (EvalCode code = MultiplyDivide(); code != EvalCode::NoFault) return code;
    if (holds(FastKind::Plus) || holds(FastKind::Minus))
        if (EvalCode code = AddSubtract(); code != EvalCode::NoFault) return code;
    // When every step is done the text is one number with an optional sign, and LeadingValue reads
    // only that.
    value = LeadingValue(t_, 0, t_.size());
    result_ = LeadingOperand(t_, 0, t_.size());
    return std::isfinite(value) ? EvalCode::NoFault : EvalCode::ArithmeticFault;
}

EvalCode Run::SpecialForms() {
    // FindLast takes the rightmost IF first, and no IF can open inside it. Nested IFs are
    // therefore worked from the inside out, each spliced to a number before the one around it is
    // seen.
    for (size_t at = FindLast(t_, FastKind::IfOpen); at != None;
         at = FindLast(t_, FastKind::IfOpen))
        if (EvalCode code = WorkIf(at); code != EvalCode::NoFault) return code;
    for (size_t at = FindLast(t_, FastKind::Atan2Open); at != None;
         at = FindLast(t_, FastKind::Atan2Open))
        if (EvalCode code = WorkAtan2(at); code != EvalCode::NoFault) return code;
    return EvalCode::NoFault;
}

EvalCode Run::WorkIf(size_t at) {
    size_t close = Matching(t_, at);
    if (close == None) return EvalCode::CannotWork;
    size_t first = at + 1;
    size_t compare = None;
    // The comparison is chosen by kind before position: any > in the group wins over an earlier <,
    // and < wins over =.
    for (FastKind k : {FastKind::Greater, FastKind::Less, FastKind::Equal}) {
        size_t c = Find(t_, k, first);
        if (c != None && c < close) {
            compare = c;
            break;
        }
    }
    if (compare == None) return EvalCode::CannotWork;
    double a = 0, b = 0;
    FastOperand aOp, bOp, chosenOp;
    if (EvalCode code = SubTerm(first, compare, a, aOp); code != EvalCode::NoFault) return code;
    // The first comma at depth zero after the comparison ends the second compared term.
    size_t comma1 = DepthZeroComma(t_, first, close, compare + 1 - first);
    if (comma1 == None) return EvalCode::CannotWork;
    if (EvalCode code = SubTerm(compare + 1, comma1, b, bOp); code != EvalCode::NoFault)
        return code;
    size_t comma2 = DepthZeroComma(t_, first, close, comma1 + 1 - first);
    if (comma2 == None) return EvalCode::CannotWork;
    FastKind op = t_[compare].Kind;
    // For IF(3>2,10,20), a = 3 and b = 2, so 3 > 2 holds and only 10 is worked. The branch not
    // taken is never evaluated, so faults in it never surface.
    bool firstChosen = op == FastKind::Greater ? a > b : (op == FastKind::Less ? a < b : a == b);
    // The Compare step takes a step index but writes no register. A replay only checks that the
    // new values choose the same branch.
    if (tape_ && tape_->Valid) {
        FastStep compareStep{
            FastStepKind::Compare, static_cast<uint8_t>(op), firstChosen, 0, aOp, bOp};
        tape_->Steps.push_back(compareStep);
    }
    double result = 0;
    EvalCode code = firstChosen ? SubTerm(comma1 + 1, comma2, result, chosenOp)
                                : SubTerm(comma2 + 1, close, result, chosenOp);
    if (code != EvalCode::NoFault) return code;
    // The whole IF(...) group becomes the chosen value, through a Round step whose operand is the
    // branch's result.
    Put(at, close + 1, result, FastStepKind::Round, chosenOp);
    return EvalCode::NoFault;
}

EvalCode Run::WorkAtan2(size_t at) {
    size_t close = Matching(t_, at);
    if (close == None) return EvalCode::CannotWork;
    size_t first = at + 1;
    // The first depth-zero comma splits x from y. A second one stays in y, whose sub-term then
    // returns CannotWork.
    size_t comma = DepthZeroComma(t_, first, close, 0);
    if (comma == None) return EvalCode::CannotWork;
    double x = 0, y = 0;
    FastOperand xOp, yOp;
    if (EvalCode code = SubTerm(first, comma, x, xOp); code != EvalCode::NoFault) return code;
    if (EvalCode code = SubTerm(comma + 1, close, y, yOp); code != EvalCode::NoFault) return code;
    double result = 0;
    if (!Atan2(x, y, result)) return EvalCode::ArithmeticFault;
    Put(at, close + 1, result, FastStepKind::Atan2, xOp, yOp);
    return EvalCode::NoFault;
}

EvalCode Run::Parentheses() {
    // After each splice the search resumes at `open`, where the group's value now stands. Groups
    // nested inside are worked by the sub-term's own run.
    for (size_t open = Find(t_, FastKind::Open); open != None;
         open = Find(t_, FastKind::Open, open)) {
        size_t close = Matching(t_, open);
        if (close == None) return EvalCode::Refused;
        double value = LeadingValue(t_, open + 1, close);
        FastOperand operand = LeadingOperand(t_, open + 1, close);
        if (!std::isfinite(value)) return EvalCode::ArithmeticFault;
        size_t length = close - open - 1;
        // For example, (5) or (-5) is taken as it is, while (2+3) goes through a sub-term.
        bool bareNumber = (length == 1 && IsNumber(t_[open + 1])) ||
                          (length == 2 && IsSign(t_[open + 1]) && IsNumber(t_[open + 2]));
        // A sign and a number need no sub-term: its steps would leave them as they are.
        if (!bareNumber) {
            if (EvalCode code = SubTerm(open + 1, close, value, operand); code != EvalCode::NoFault)
                return code;
        }
        // The Round step passes the group's value along on a replay. Its operand is the sub-term's
        // result or the bare number's register.
        Put(open, close + 1, value, FastStepKind::Round, operand);
    }
    return EvalCode::NoFault;
}

EvalCode Run::Functions() {
    // In the table's order, as the text evaluator works them.
    for (uint8_t row = 1; row <= FunctionTable.size(); ++row) {
        for (size_t at = 0; at < t_.size(); ++at) {
            if (t_[at].Kind != FastKind::Function || t_[at].Row != row) continue;
            // Parentheses are gone by now, so the argument is the signed number right after the
            // function. A function before (-2) sees -2, because that group was spliced to a Minus
            // and a 2.
            Right x = ReadRight(t_, at + 1);
            if (!std::isfinite(x.Value)) return EvalCode::ArithmeticFault;
            // A fault from ApplyFunction goes to the caller with its own code.
            FunctionResult r = ApplyFunction(row, x.Value);
            if (!r.Ok()) return r.Code;
            Put(at, x.End, r.Value, FastStepKind::Function, x.Operand, {}, row);
        }
    }
    return EvalCode::NoFault;
}

// The digits that stand right before "!" in the text of number n.
size_t DigitsBeforeBang(const FastToken& n, bool& allDigits) {
    if (!n.Canonical) {
        allDigits = n.AllDigits;
        return n.TrailingDigits;
    }
    // For a canonical whole number, the digit count follows from its size: 120 passes 10 and 100,
    // giving 3.
    if (n.Value >= 1 && n.Value < 1e15 && n.Value == std::floor(n.Value)) {
        allDigits = true;
        size_t count = 1;
        for (double p = 10; p <= n.Value; p *= 10) ++count;
        return count;
    }
    char buf[NumberTextMax];
    // Otherwise the number is formatted and its trailing digit characters are counted. allDigits
    // is set only when the whole text is digits.
    size_t length = NumberTextTo(buf, n.Value);
    size_t count = 0;
    while (count < length && IsDigitChar(buf[length - 1 - count])) ++count;
    allDigits = count == length;
    return count;
}

EvalCode Run::Factorials() {
    for (size_t bang = Find(t_, FastKind::Factorial); bang != None;
         bang = Find(t_, FastKind::Factorial, bang)) {
        // Without digits before it the text evaluator shows its message for 0!.
        if (bang == 0 || !IsNumber(t_[bang - 1])) return EvalCode::FallBack;
        bool allDigits = false;
        size_t digits = DigitsBeforeBang(t_[bang - 1], allDigits);
        if (digits >= FactorialDigitsRefused) return EvalCode::FactorialDigits;
        // "2.5!" works the 5 alone and writes 120 after "2.": the number changes its reading.
        if (!allDigits) return EvalCode::FallBack;
        double n = t_[bang - 1].Value;
        if (n > LargestFactorial) return EvalCode::FactorialTooLarge;
        // A whole count below 1, as in 0!, is left to the text evaluator.
        double whole = RoundHalfEven(n);
        if (whole < 1) return EvalCode::FallBack;
        double product = whole;
        // For example, 5! multiplies 5·4·3·2·1 = 120.
        for (double k = whole - 1; k >= 1; --k) product *= k;
        Spoil();  // the number of digits decides, not just the sign
        Splice(t_, bang - 1, bang + 1, Round15(product), NoRegister);
        // The product replaces two tokens with one, so stepping back starts the next search at the
        // product: 3!! gives 6 and then 720.
        bang -= 1;
    }
    return EvalCode::NoFault;
}

EvalCode Run::Powers() {
    // Powers go left to right, because the search resumes at the spliced result: 2^3^2 becomes 8^2
    // and then 64.
    for (size_t op = Find(t_, FastKind::Power); op != None; op = Find(t_, FastKind::Power, op)) {
        if (op == 0) return EvalCode::PowerAtStart;
        // A sign before the base belongs to it, so -2^2 works (-2)^2 = 4.
        size_t start = LeftStart(t_, op);
        double left = LeadingValue(t_, start, op);
        if (!std::isfinite(left)) return EvalCode::ArithmeticFault;
        Right right = ReadRight(t_, op + 1);
        if (!std::isfinite(right.Value)) return EvalCode::ArithmeticFault;
        // Other negative bases with fractional exponents reach pow, and a NaN result fails the
        // finite check below.
        if (left < 0 && right.Value > 0 && right.Value < 1) return EvalCode::CannotWork;
        double result = std::pow(left, right.Value);
        if (!std::isfinite(result)) return EvalCode::ArithmeticFault;
        Put(start, right.End, result, FastStepKind::Power, LeadingOperand(t_, start, op),
            right.Operand);
        op = start;
    }
    return EvalCode::NoFault;
}

// The folding of one run of signs: "++" to "+ ", else "-+" to "- ", else "--" to "+ ", until
// none is left, then the blanks go. Runs apart from each other fold apart from each other.
size_t FoldRun(char* c, size_t n) {
    // For example, --- turns its first -- into "+ -". The blank keeps + and - apart, so the run
    // ends as +-, which AddSubtract reads as adding a negative.
    while (true) {
        size_t at = None;
        for (const char* pair : {"++", "-+", "--"}) {
            for (size_t i = 0; i + 1 < n && at == None; ++i)
                if (c[i] == pair[0] && c[i + 1] == pair[1]) at = i;
            if (at != None) {
                if (pair[0] == '-' && pair[1] == '-') c[at] = '+';
                c[at + 1] = ' ';
                break;
            }
        }
        if (at == None) break;
    }
    return static_cast<size_t>(std::remove(c, c + n, ' ') - c);
}

EvalCode Run::SignFolding() {
    char run[MaxSignRun];
    for (size_t i = 0; i + 1 < t_.size(); ++i) {
        if (!IsSign(t_[i]) || !IsSign(t_[i + 1])) continue;
        size_t end = i;
        while (end < t_.size() && IsSign(t_[end])) ++end;
        size_t n = end - i;
        if (n > sizeof run) return EvalCode::FallBack;
        for (size_t j = 0; j < n; ++j) run[j] = t_[i + j].Kind == FastKind::Plus ? '+' : '-';
        size_t kept = FoldRun(run, n);
        for (size_t j = 0; j < kept; ++j)
            t_[i + j].Kind = run[j] == '+' ? FastKind::Plus : FastKind::Minus;
        // The folded signs overwrite the run's first tokens and the rest is erased, so 3---2
        // becomes 3+-2, which works to 1.
        t_.erase(t_.begin() + static_cast<long>(i + kept), t_.begin() + static_cast<long>(end));
        i += kept;
    }
    return EvalCode::NoFault;
}

}  // namespace

EvalCode MultiplyOrDivide(FastKind op, double a, double b, double& result) {
    if (op == FastKind::Multiply) {
        result = a * b;
    } else if (op == FastKind::Divide) {
        if (b == 0) return EvalCode::CannotWork;
        result = a / b;
    } else {
        if (b == 0) return EvalCode::CannotWork;
        // For example, 7.5\2 rounds to 8\2 = 4, and -7\2 truncates to -3. A divisor that only
        // rounds to zero, such as 0.4, is an arithmetic fault instead.
        double ra = RoundHalfEven(a), rb = RoundHalfEven(b);
        if (!(ra >= Int32Low && ra <= Int32High)) return EvalCode::ArithmeticFault;
        if (!(rb >= Int32Low && rb <= Int32High) || rb == 0) return EvalCode::ArithmeticFault;
        int64_t q = static_cast<int64_t>(ra) / static_cast<int64_t>(rb);
        if (q < INT32_MIN || q > INT32_MAX) return EvalCode::ArithmeticFault;
        result = static_cast<double>(q);
    }
    return std::isfinite(result) ? EvalCode::NoFault : EvalCode::ArithmeticFault;
}

namespace {

EvalCode Run::MultiplyDivide() {
    // Always works the leftmost *, / or \, so 8/2*2 becomes 4*2 and then 8. The loop ends only by
    // a return.
    while (true) {
        size_t op = None;
        for (size_t i = 0; i < t_.size() && op == None; ++i)
            if (IsMultiplyDivide(t_[i].Kind)) op = i;
        if (op == None || op + 1 == t_.size())
            return EvalCode::NoFault;  // a last operator is ignored
        // An operator first in the text has no left operand.
        if (op == 0) return EvalCode::CannotWork;
        size_t start = LeftStart(t_, op);
        double left = LeadingValue(t_, start, op);
        if (!std::isfinite(left)) return EvalCode::ArithmeticFault;
        Right right = ReadRight(t_, op + 1);
        if (!std::isfinite(right.Value)) return EvalCode::ArithmeticFault;
        double result = 0;
        if (EvalCode code = MultiplyOrDivide(t_[op].Kind, left, right.Value, result);
            code != EvalCode::NoFault)
            return code;
        FastStepKind kind = t_[op].Kind == FastKind::Multiply ? FastStepKind::Multiply
                            : t_[op].Kind == FastKind::Divide ? FastStepKind::Divide
                                                              : FastStepKind::IntDivide;
        Put(start, right.End, result, kind, LeadingOperand(t_, start, op), right.Operand);
    }
}

EvalCode Run::AddSubtract() {
    size_t signs = 0;
    for (const FastToken& k : t_) signs += IsSign(k) || (IsNumber(k) && HasExponentSign(k));
    // Passes are capped at twice the signs present plus two, counting numbers whose text carries
    // an exponent sign. A text that keeps rewriting itself therefore stops as CannotWork.
    size_t budget = 2 * signs + 2;
    // The search starts at index 1, because a sign first in the text is the sign of the first
    // operand, not an operator.
    size_t from = 1;
    while (true) {
        size_t op = None;
        for (size_t i = std::max<size_t>(from, 1); i < t_.size() && op == None; ++i)
            if (IsSign(t_[i])) op = i;
        if (op == None || op + 1 == t_.size()) return EvalCode::NoFault;
        if (budget-- == 0) return EvalCode::CannotWork;
        size_t start = LeftStart(t_, op);
        // In -5-3 the second minus is found, LeftStart takes -5 as the left operand, and the text
        // becomes -8.
        double left = LeadingValue(t_, start, op);
        if (!std::isfinite(left)) return EvalCode::ArithmeticFault;
        Right right = ReadRight(t_, op + 1);
        if (!std::isfinite(right.Value)) return EvalCode::ArithmeticFault;
        double result = t_[op].Kind == FastKind::Plus ? left + right.Value : left - right.Value;
        if (!std::isfinite(result)) return EvalCode::ArithmeticFault;
        // If the splice would write back exactly these tokens, no step has been made and the loop
        // could never end.
        if (ReadsAs(t_, start, right.End, result)) return EvalCode::CannotWork;  // no progress
        // Whether "-5" is written back as it stood depends on the value itself.
        if (start == op && t_[op].Kind == FastKind::Minus && right.End == op + 2) Spoil();
        bool add = t_[op].Kind == FastKind::Plus;
        Put(start, right.End, result, add ? FastStepKind::Add : FastStepKind::Subtract,
            LeadingOperand(t_, start, op), right.Operand);
        // The search resumes at the result, which now stands first among what is left.
        from = start;
    }
}

}  // namespace

// Appends x rounded as Put rounds it, either as a Minus and its magnitude or as the magnitude
// alone, tagged with the register a tape reads it from.
void AppendRounded(std::vector<FastToken>& out, double x, int32_t reg) {
    double r = Round15(x);
    if (r < 0) {
        FastToken sign;
        sign.Kind = FastKind::Minus;
        out.push_back(sign);
        out.push_back(NumberToken(-r, reg));
    } else {
        out.push_back(NumberToken(r, reg));
    }
}

// Works scratch.Levels[depth] in place. With a tape, the final operand is stored so a replay reads
// the result from the same register and sign.
EvalCode RunTokens(FastState& scratch, int depth, double& value, FastTape* tape) {
    Run run(scratch, depth, tape);
    EvalCode code = run.Work(value);
    if (tape) tape->Result = run.Result();
    return code;
}

namespace {

double Read(const double* r, FastOperand o) {
    // An operand without a register reads 0, as LeadingValue does for a missing number.
    if (o.Register < 0) return 0.0;
    double v = r[o.Register];
    return o.Negative ? -v : v;
}

}  // namespace

void TraceUses(FastTape& tape, size_t firstSlot, size_t slots) {
    // Each step's bits are those of the earlier steps it reads, joined with SlotBit for a register
    // in the slot range. Registers are only read after they are written, so one forward pass is
    // enough.
    tape.Uses.assign(tape.Steps.size(), 0);
    auto uses = [&](FastOperand o) -> uint64_t {
        if (o.Register < 0) return 0;
        auto reg = static_cast<size_t>(o.Register);
        if (reg >= tape.Base) return tape.Uses[reg - tape.Base];
        if (reg >= firstSlot && reg < firstSlot + slots) return SlotBit(reg - firstSlot);
        return 0;  // a number written in the formula
    };
    for (size_t i = 0; i < tape.Steps.size(); ++i)
        tape.Uses[i] = uses(tape.Steps[i].A) | uses(tape.Steps[i].B);
}

bool ReplayTape(FastTape& tape, double& value, uint64_t changed) {
    // Only steps reading a changed slot are worked again, and the rest keep last time's registers.
    // A first or failed replay, or one before TraceUses, works every step.
    bool whole = !tape.Fresh || tape.Uses.size() != tape.Steps.size();
    if (whole) changed = ~uint64_t{0};
    // Until this replay is through, the registers mix this one's values with the last one's.
    tape.Fresh = false;
    const uint64_t* uses = tape.Uses.data();
    double* r = tape.Registers.data();
    double* out = r + tape.Base;
    const int32_t firstRounded = static_cast<int32_t>(tape.Base - tape.SlotClasses.size());
    const FastStep* steps = tape.Steps.data();
    const size_t count = tape.Steps.size();
    for (size_t i = 0; i < count; ++i) {
        // Steps on numbers written in the formula alone are worked on a whole replay only.
        if (!whole && (uses[i] & changed) == 0) continue;
        const FastStep& step = steps[i];
        double a = Read(r, step.A), b = Read(r, step.B), x = a;
        if (step.Kind == FastStepKind::Round) {
            // When the operand needs no further rounding, its magnitude is copied straight to the
            // step's register.
            if (AlreadyRounded(step.A, firstRounded, std::fabs(a))) {
                out[i] = std::fabs(a);
                continue;
            }
        } else if (step.Kind == FastStepKind::Compare) {
            // A different branch would need different steps, so the tape no longer fits.
            if (Chosen(step, a, b) != step.Chosen) return false;
            continue;
        } else if (!StepArithmetic(step.Kind, step.Row, a, b, x)) {
            return false;
        }
        if (!std::isfinite(x)) return false;
        double rounded = Round15(x);
        // A result of another class than the one recorded means the recorded run no longer
        // describes the text, so the replay fails.
        if (!std::isfinite(rounded) || ValueClass(rounded) != step.Class) return false;
        out[i] = std::fabs(rounded);  // a number token holds the magnitude
    }
    value = Read(r, tape.Result);
    // Only a finite result lets the next replay skip unchanged steps.
    tape.Fresh = std::isfinite(value);
    return tape.Fresh;
}

}  // namespace tolvane
