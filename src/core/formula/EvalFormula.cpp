/*
 * Works out an expanded formula by rewriting its text until one number is left. EvalFormula starts
 * an Evaluator at depth 0 with a fresh piece counter. Run refuses bad shapes, works the special
 * forms and writes the constants in. It then replaces each parenthesis by the value of its inside,
 * which a nested Evaluator works. After that come the passes for functions, factorials, powers,
 * signs, multiplication and division, and addition and subtraction, each splicing its results back
 * as number text. Nested Evaluators share the piece counter, and the first failing code ends the
 * run and becomes the marker.
 */
#include "formula/EvalFormula.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "formula/Evaluator.h"
#include "formula/FormulaText.h"
#include "formula/Keywords.h"
#include "formula/SpecialFunctions.h"
#include "workspace/NumberText.h"

namespace tolvane {

namespace {

// The forms that find their variable in the unexpanded formula, as they open.
constexpr std::string_view SpecialFormOpenings[] = {"IF(", "DER(", "INT("};

}  // namespace

// Only a piece that begins with IF(, DER( or INT( gets `symbolic`; a form further inside the piece
// does not count.
std::string_view TwinFor(std::string_view piece, std::string_view symbolic) {
    for (std::string_view form : SpecialFormOpenings)
        if (piece.starts_with(form)) return symbolic;
    return "Error";
}

// Unlike TwinFor, the forms are searched anywhere in the text, so "2*IF(..." also gets `symbolic`.
std::string_view TwinOfFormula(std::string_view text, std::string_view symbolic) {
    for (std::string_view form : SpecialFormOpenings)
        if (text.find(form) != std::string_view::npos) return symbolic;
    return "Error";
}

bool ReadNumber(std::string_view text, double& value) {
    value = NumberValue(text);
    return std::isfinite(value);
}

void SpliceNumber(std::string& text, size_t from, size_t to, double value) {
    char buf[NumberTextMax];
    // NumberTextTo returns the length it wrote, and those characters of buf replace [from, to).
    text.replace(from, to - from, buf, NumberTextTo(buf, value));
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    size_t p = text.find(from);
    if (p == std::string::npos) return;
    // Built in one pass: replacing in place would move the rest of the text every time.
    std::string out;
    size_t done = 0;
    // Each search starts after the last replacement, so a match formed by a replacement and the
    // following text is not found again: replacing "AA" by "A" in "AAAA" gives "AA".
    for (; p != std::string::npos; p = text.find(from, done)) {
        out.append(text, done, p - done);
        out.append(to);
        done = p + from.size();
    }
    out.append(text, done);
    text = std::move(out);
}

double EvalFormula(FormulaContext& ctx, std::string& text, std::string_view twin) {
    // F is a copy, so a failure's marker is built from the text as it was passed in, not from the
    // half-rewritten one; the piece count starts at 0 for each formula.
    std::string F = text;
    std::string T(twin);
    double value = 0;
    long pieces = 0;
    EvalCode code = Evaluator(ctx, 0, pieces).Run(F, T, value);
    if (code == EvalCode::NoFault) return value;
    text = "%" + text + " " + MarkerCode(code);
    return 0;
}

EvalCode Evaluator::SubTerm(std::string_view piece, std::string_view twin, double& value) {
    std::string F(piece);
    std::string T(twin);
    // One level deeper, with the same piece counter, so both limits count across all nesting.
    EvalCode code = Evaluator(ctx_, depth_ + 1, pieces_).Run(F, T, value);
    if (code == EvalCode::NoFault) return EvalCode::NoFault;
    // Every other failure code, ArithmeticFault and Refused among them, reaches the caller as
    // CannotWork.
    return code == EvalCode::TooComplex ? EvalCode::TooComplex : EvalCode::CannotWork;
}

namespace {

// Folds runs of signs: the first "++" becomes "+ ", else the first "-+" becomes "- ", else the
// first "--" becomes "+ ", until none is left; then the blanks go. Each search starts where no
// earlier match can be: only a "--" turned into "+ " can make a new pair, a "++" just before it.
void SignFolding(std::string& F) {
    size_t plusPlus = 0, minusPlus = 0, minusMinus = 0;
    bool madePlusPlus = false;
    bool replaced = false;
    while (true) {
        size_t at = F.find("++", plusPlus);
        if (at != std::string::npos) {
            F[at + 1] = ' ';
            // After a "++" that a "--" fold made, the "++" search had already run out, so it is
            // closed; otherwise it resumes at the blank just written.
            plusPlus = madePlusPlus ? F.size() : at + 1;
            madePlusPlus = false;
            replaced = true;
            continue;
        }
        plusPlus = F.size();
        at = F.find("-+", minusPlus);
        if (at != std::string::npos) {
            F[at + 1] = ' ';
            minusPlus = at + 1;
            replaced = true;
            continue;
        }
        minusPlus = F.size();
        at = F.find("--", minusMinus);
        if (at == std::string::npos) break;
        F[at] = '+';
        F[at + 1] = ' ';
        minusMinus = at + 1;
        replaced = true;
        // Example "3+--2": the "--" gives "3++ 2"; the "++" search reopens at the "+" before it,
        // giving "3+  2", and removing the blanks leaves "3+2".
        if (at > 0 && F[at - 1] == '+') {
            plusPlus = at - 1;
            madePlusPlus = true;
        }
    }
    // Blanks stay until here so that the search positions kept above remain valid while the loop
    // runs.
    if (replaced) F.erase(std::remove(F.begin(), F.end(), ' '), F.end());
}

}  // namespace

EvalCode Evaluator::Run(std::string& F, std::string& T, double& value) {
    if (F.empty()) return EvalCode::Refused;
    // The piece is counted only when depth and length pass, as "||" stops at the first true test.
    if (depth_ > MaxEvalDepth || F.size() > MaxFormulaLength || ++pieces_ > MaxPiecesWorked)
        return EvalCode::TooComplex;
    if (EvalCode code = SpecialForms(F, T); code != EvalCode::NoFault) return code;
    // A comparison or comma still present after the special forms stands outside one of them.
    if (F.find_first_of("<>=,") != std::string::npos) return EvalCode::CannotWork;

    for (const Constant& c : ConstantTable) ReplaceAll(F, c.Name, c.ValueText);
    if (F.size() > MaxFormulaLength) return EvalCode::TooComplex;  // the constants' texts are long
    // Equal counts do not prove matching pairs; Parentheses refuses a group without a match.
    if (std::count(F.begin(), F.end(), '(') != std::count(F.begin(), F.end(), ')'))
        return EvalCode::Refused;
    if (F.find('%') != std::string::npos) return EvalCode::MarkerLeft;
    if (EvalCode code = Parentheses(F); code != EvalCode::NoFault) return code;

    // A text that already is a plain number ends the run here with its value, skipping every
    // operator pass.
    if (!ReadNumber(F, value)) return EvalCode::ArithmeticFault;
    if (IsPlainNumber(F, value)) return EvalCode::NoFault;

    if (EvalCode code = Functions(F); code != EvalCode::NoFault) return code;
    if (F.size() > MaxFormulaLength) return EvalCode::TooComplex;  // "SIN" can become 17 characters
    // The pass order is the precedence: functions, then "!", then "^", and only after sign folding
    // "* / \" and then "+ -".
    for (auto step : {&Evaluator::Factorials, &Evaluator::Powers}) {
        if (EvalCode code = (this->*step)(F); code != EvalCode::NoFault) return code;
    }
    SignFolding(F);
    for (auto step : {&Evaluator::MultiplyDivide, &Evaluator::AddSubtract}) {
        if (EvalCode code = (this->*step)(F); code != EvalCode::NoFault) return code;
    }
    // The text left after the last pass must read as a finite number.
    return ReadNumber(F, value) ? EvalCode::NoFault : EvalCode::ArithmeticFault;
}

EvalCode Evaluator::Parentheses(std::string& F) {
    // Everything before the last worked parenthesis is numbers and operators by now.
    for (size_t open = F.find('('); open != std::string::npos; open = F.find('(', open)) {
        // The first "(" left opens an outer group whose inside, nested groups and all, SubTerm
        // works. For example, "(1+(2))*3" has its inside "1+(2)" worked as 3, giving "3*3". The
        // search then resumes at `open`, where the spliced number holds no "(".
        size_t close = MatchingParenthesis(F, open);
        if (close == NoPosition) return EvalCode::Refused;  // "1)+(2": equal counts, no match
        std::string_view inner = std::string_view(F).substr(open + 1, close - open - 1);
        double value = 0;
        if (!ReadNumber(inner, value)) return EvalCode::ArithmeticFault;
        // A plain number inside is spliced at once, with no nested Evaluator.
        if (!IsPlainNumber(inner, value)) {
            if (inner.find('%') != std::string_view::npos) return EvalCode::MarkerInParentheses;
            if (EvalCode code = SubTerm(inner, TwinFor(inner, inner), value);
                code != EvalCode::NoFault)
                return code;
        }
        SpliceNumber(F, open, close + 1, value);
    }
    return EvalCode::NoFault;
}

EvalCode Evaluator::Functions(std::string& F) {
    for (size_t row = 0; row < FunctionTable.size(); ++row) {
        std::string_view name = FunctionTable[row];
        // A result is a number, so no name can start before the last one worked.
        for (size_t at = F.find(name); at != std::string::npos; at = F.find(name, at)) {
            size_t argument = at + name.size();
            RightOperand x = ReadRightOperand(std::string_view(F).substr(argument));
            if (!std::isfinite(x.Value)) return EvalCode::ArithmeticFault;
            // ApplyFunction takes the row's position counted from 1. The name and the operand
            // after it become the result, and each name is worked in full before the next row.
            FunctionResult r = ApplyFunction(static_cast<int>(row) + 1, x.Value);
            if (!r.Ok()) return r.Code;
            SpliceNumber(F, at, argument + x.Length, r.Value);
        }
    }
    return EvalCode::NoFault;
}

EvalCode Evaluator::Factorials(std::string& F) {
    for (size_t bang = F.find('!'); bang != std::string::npos; bang = F.find('!', bang)) {
        size_t first = bang;
        while (first > 0 && IsDigitChar(F[first - 1])) --first;
        if (bang - first >= FactorialDigitsRefused) return EvalCode::FactorialDigits;
        double n = NumberValue(std::string_view(F).substr(first, bang - first));
        if (n < 0 || n > LargestFactorial) return EvalCode::FactorialTooLarge;
        double product = Factorial(ctx_.UserUi, n);
        // A negative product from Factorial refuses the formula.
        if (product < 0) return EvalCode::Refused;
        SpliceNumber(F, first, bang + 1, product);
        // The search resumes where the product begins: "3!+4!" gives "6+4!", then "6+24".
        bang = first;
    }
    return EvalCode::NoFault;
}

namespace {

// The two operands of the binary operator at `op`.
struct Operands {
    size_t Start = 0;  // where the left operand begins
    size_t End = 0;    // one past the right operand
    double Left = 0;
    double Right = 0;
};

bool ReadOperands(std::string_view F, size_t op, Operands& o) {
    o.Start = LeftOperandStart(F, op);
    // False when either operand is not finite; End covers the operator and the right operand's
    // length.
    if (!ReadNumber(F.substr(o.Start, op - o.Start), o.Left)) return false;
    RightOperand right = ReadRightOperand(F.substr(op + 1));
    o.Right = right.Value;
    o.End = op + 1 + right.Length;
    return std::isfinite(o.Right);
}

// A whole number within 32 bits, halves to even; false when it does not fit.
bool ToInt32(double x, int64_t& out) {
    double r = RoundHalfEven(x);
    // The negated test also rejects NaN.
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) return false;
    out = static_cast<int64_t>(r);
    return true;
}

// The value of a op b for * / \, or the error code.
EvalCode MultiplyOrDivide(char op, double a, double b, double& result) {
    if (op == '*') {
        result = a * b;
    } else if (op == '/') {
        if (b == 0) return EvalCode::CannotWork;
        result = a / b;
    } else {
        // The zero test comes before rounding; ib == 0 below catches a divisor that rounds to 0,
        // such as 0.4.
        if (b == 0) return EvalCode::CannotWork;
        int64_t ia = 0, ib = 0;
        if (!ToInt32(a, ia) || !ToInt32(b, ib) || ib == 0) return EvalCode::ArithmeticFault;
        int64_t q = ia / ib;  // truncates toward zero
        if (q < INT32_MIN || q > INT32_MAX) return EvalCode::ArithmeticFault;
        result = static_cast<double>(q);
    }
    return std::isfinite(result) ? EvalCode::NoFault : EvalCode::ArithmeticFault;
}

}  // namespace

EvalCode Evaluator::Powers(std::string& F) {
    for (size_t op = F.find('^'); op != std::string::npos; op = F.find('^', op)) {
        if (op == 0) return EvalCode::PowerAtStart;
        Operands o;
        if (!ReadOperands(F, op, o)) return EvalCode::ArithmeticFault;
        // A negative left operand with exponent 0.5 is CannotWork; with 1.5, std::pow gives NaN,
        // which fails below as ArithmeticFault.
        if (o.Left < 0 && o.Right > 0 && o.Right < 1) return EvalCode::CannotWork;
        double result = std::pow(o.Left, o.Right);
        if (!std::isfinite(result)) return EvalCode::ArithmeticFault;
        SpliceNumber(F, o.Start, o.End, result);
        // Resuming at the result works powers left to right: "2^3^2" gives "8^2", then "64".
        op = o.Start;
    }
    return EvalCode::NoFault;
}

EvalCode Evaluator::MultiplyDivide(std::string& F) {
    for (size_t op = F.find_first_of("*/\\"); op != std::string::npos && op + 1 < F.size();
         op = F.find_first_of("*/\\", op)) {
        // Once the operator found is the last character the loop ends, leaving a trailing operator
        // unworked.
        if (op == 0) return EvalCode::CannotWork;
        Operands o;
        if (!ReadOperands(F, op, o)) return EvalCode::ArithmeticFault;
        double result = 0;
        if (EvalCode code = MultiplyOrDivide(F[op], o.Left, o.Right, result);
            code != EvalCode::NoFault)
            return code;
        SpliceNumber(F, o.Start, o.End, result);
        // Left to right: "8/2*2" gives "4*2", then "8".
        op = o.Start;
    }
    return EvalCode::NoFault;
}

namespace {

// The first "+" or "-" at or after `from` (and never at position 0) that is not the sign of an
// exponent.
size_t FirstAddOperator(std::string_view F, char sign, size_t from) {
    for (size_t p = F.find(sign, std::max<size_t>(from, 1)); p != std::string_view::npos;
         p = F.find(sign, p + 1)) {
        // Position 0 is skipped as the sign of the first number; in "1E-5" the "-" follows "E" and
        // is skipped too.
        if (F[p - 1] != 'D' && F[p - 1] != 'E') return p;
    }
    return std::string_view::npos;
}

}  // namespace

EvalCode Evaluator::AddSubtract(std::string& F) {
    // Each step that works takes away an operator, or leaves a negative result behind text that
    // is no number ("X-4"), which the next step would write back unchanged forever.
    size_t budget = 2 * static_cast<size_t>(std::count_if(
                            F.begin(), F.end(), [](char c) { return c == '+' || c == '-'; })) +
                    2;
    size_t from = 1;
    while (true) {
        // The nearer of the first "+" and the first "-" is worked, so "5-2+1" gives "3+1", then
        // "4".
        size_t op = std::min(FirstAddOperator(F, '+', from), FirstAddOperator(F, '-', from));
        // No operator left, or only a trailing one, ends the pass; Run then reads what is left.
        if (op == std::string::npos || op + 1 == F.size()) return EvalCode::NoFault;
        if (budget-- == 0) return EvalCode::CannotWork;
        Operands o;
        if (!ReadOperands(F, op, o)) return EvalCode::ArithmeticFault;
        double result = F[op] == '+' ? o.Left + o.Right : o.Left - o.Right;
        if (!std::isfinite(result)) return EvalCode::ArithmeticFault;
        char buf[NumberTextMax];
        std::string_view written(buf, NumberTextTo(buf, result));
        // A result whose text equals the text it replaces made no progress and would repeat for
        // ever.
        if (std::string_view(F).substr(o.Start, o.End - o.Start) == written)
            return EvalCode::CannotWork;
        F.replace(o.Start, o.End - o.Start, written);
        from = o.Start;
    }
}

}  // namespace tolvane
