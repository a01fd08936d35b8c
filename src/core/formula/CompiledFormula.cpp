#include "formula/CompiledFormula.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cctype>
#include <cmath>
#include <numeric>

#include "formula/CompiledFormulaDetail.h"
#include "formula/Evaluator.h"
#include "formula/FastRun.h"
#include "formula/FormulaText.h"
#include "formula/Keywords.h"
#include "formula/Round15.h"
#include "workspace/NumberText.h"

namespace tolvane {

namespace {

// The longest text a number spliced in can take, with the parentheses of a variable: the text
// worked never grows past the sum of these over its tokens.
constexpr size_t SplicedTextMax = NumberTextMax;
constexpr size_t VariableParentheses = 2;
// Sub-terms nest no deeper than the parentheses; far below the evaluator's own limit.
constexpr int MaxCompiledNesting = MaxEvalDepth - 10;

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

FastToken Operator(FastKind kind) {
    FastToken t;
    t.Kind = kind;
    return t;
}

// A number as typed: digits with at most one ".", then an optional "E" or "D" with an optional
// sign and at least one digit. Anything else that starts like a number is refused.
bool ReadLiteral(std::string_view text, size_t& i, FastToken& out) {
    size_t start = i;
    bool point = false, digit = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (IsDigitChar(c)) {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digit) return false;
    bool exponentSign = false;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'D')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            exponentSign = true;
            ++j;
        }
        if (j >= text.size() || !IsDigitChar(text[j])) return false;
        while (j < text.size() && IsDigitChar(text[j])) ++j;
        i = j;
    }
    std::string_view literal = text.substr(start, i - start);
    out = FastToken{};
    out.Value = NumberValue(literal);
    out.Canonical = std::isfinite(out.Value) && literal == NumberText(out.Value);
    out.ExponentSign = exponentSign;
    size_t trailing = 0;
    while (trailing < literal.size() && IsDigitChar(literal[literal.size() - 1 - trailing]))
        ++trailing;
    out.TrailingDigits = static_cast<uint8_t>(std::min<size_t>(trailing, UINT8_MAX));
    out.AllDigits = trailing == literal.size();
    return true;
}

// A run of letters: a function name, the constants, "IF(" or "ATAN2(". Anything else (DER,
// INT, names left undefined, letters run together) is refused.
bool ReadWord(std::string_view text, size_t& i, FastToken& out) {
    size_t start = i;
    while (i < text.size() && IsLetter(text[i])) ++i;
    std::string_view word = text.substr(start, i - start);
    if (word == "IF" && i < text.size() && text[i] == '(') {
        ++i;
        out = Operator(FastKind::IfOpen);
        return true;
    }
    if (word == "ATAN" && text.substr(i, 2) == "2(") {
        i += 2;
        out = Operator(FastKind::Atan2Open);
        return true;
    }
    for (const Constant& c : ConstantTable) {
        if (word == c.Name) {
            size_t j = 0;
            return ReadLiteral(c.ValueText, j, out) && j == c.ValueText.size();
        }
    }
    for (size_t row = 0; row < FunctionTable.size(); ++row) {
        if (word == FunctionTable[row]) {
            out = Operator(FastKind::Function);
            out.Row = static_cast<uint8_t>(row + 1);
            return true;
        }
    }
    return false;
}

// "{k}": k has at most this many digits.
constexpr size_t MaxSlotDigits = 6;

bool ReadSlot(std::string_view text, size_t& i, FastToken& out, size_t& slotCount) {
    size_t j = i + 1;
    uint32_t slot = 0;
    size_t digits = 0;
    for (; j < text.size() && IsDigitChar(text[j]) && digits < MaxSlotDigits; ++j, ++digits)
        slot = slot * 10 + static_cast<uint32_t>(text[j] - '0');
    if (digits == 0 || j >= text.size() || text[j] != '}') return false;
    i = j + 1;
    out = Operator(FastKind::Slot);
    out.Slot = slot;
    slotCount = std::max<size_t>(slotCount, slot + 1);
    return true;
}

bool ReadOperator(char c, FastToken& out) {
    static constexpr struct {
        char Char;
        FastKind Kind;
    } operators[] = {
        {'+', FastKind::Plus},      {'-', FastKind::Minus},      {'*', FastKind::Multiply},
        {'/', FastKind::Divide},    {'\\', FastKind::IntDivide}, {'^', FastKind::Power},
        {'!', FastKind::Factorial}, {'(', FastKind::Open},       {')', FastKind::Close},
        {',', FastKind::Comma},     {'<', FastKind::Less},       {'>', FastKind::Greater},
        {'=', FastKind::Equal}};
    for (const auto& o : operators) {
        if (o.Char == c) {
            out = Operator(o.Kind);
            return true;
        }
    }
    return false;
}

bool EndsOperand(FastKind k) {
    return k == FastKind::Number || k == FastKind::Slot || k == FastKind::Close ||
           k == FastKind::Factorial;
}
bool StartsOperand(FastKind k) {
    return k == FastKind::Number || k == FastKind::Slot || k == FastKind::Open ||
           k == FastKind::Function || k == FastKind::IfOpen || k == FastKind::Atan2Open;
}

// Texts whose pieces run into each other once worked ("2(3)" becomes "23", "5!3" becomes
// "1203", a function's result written after a number) are left to the text evaluator.
bool PiecesStayApart(const std::vector<FastToken>& tokens) {
    for (size_t i = 0; i + 1 < tokens.size(); ++i)
        if (EndsOperand(tokens[i].Kind) && StartsOperand(tokens[i + 1].Kind)) return false;
    return true;
}

bool Tokenize(std::string_view text, std::vector<FastToken>& tokens, size_t& slotCount,
              int& nesting, size_t& longest) {
    int depth = 0;
    longest = 0;
    for (size_t i = 0; i < text.size();) {
        char c = text[i];
        FastToken t;
        size_t start = i;
        if (IsDigitChar(c) || c == '.') {
            if (!ReadLiteral(text, i, t)) return false;
        } else if (IsLetter(c)) {
            if (!ReadWord(text, i, t)) return false;
        } else if (c == '{') {
            if (!ReadSlot(text, i, t, slotCount)) return false;
        } else if (ReadOperator(c, t)) {
            ++i;
        } else {
            return false;
        }
        if (t.Kind == FastKind::Open || t.Kind == FastKind::IfOpen ||
            t.Kind == FastKind::Atan2Open) {
            nesting = std::max(nesting, ++depth);
        } else if (t.Kind == FastKind::Close) {
            --depth;
        }
        longest += std::max(i - start, SplicedTextMax) + VariableParentheses;
        tokens.push_back(t);
    }
    return true;
}

}  // namespace

FastScratch::FastScratch() : state_(std::make_unique<FastState>()) {}
FastScratch::~FastScratch() = default;
FastScratch::FastScratch(FastScratch&&) noexcept = default;
FastScratch& FastScratch::operator=(FastScratch&&) noexcept = default;

size_t FastScratch::Replayed() const {
    return state_->Replayed;
}

CompiledFormula::CompiledFormula() = default;
CompiledFormula::CompiledFormula(const CompiledFormula&) = default;
CompiledFormula::CompiledFormula(CompiledFormula&&) noexcept = default;
CompiledFormula& CompiledFormula::operator=(const CompiledFormula&) = default;
CompiledFormula& CompiledFormula::operator=(CompiledFormula&&) noexcept = default;
CompiledFormula::~CompiledFormula() = default;

std::optional<CompiledFormula> CompiledFormula::Compile(std::string_view expanded,
                                                        std::string_view twin) {
    // DER and INT are read from the twin and tied to the running calculation.
    if (twin.find("DER(") != std::string_view::npos || twin.find("INT(") != std::string_view::npos)
        return std::nullopt;
    static std::atomic<uint64_t> compilations{0};
    CompiledFormula f;
    f.identity_ = ++compilations;
    f.expanded_ = expanded;
    size_t longest = 0;
    if (!Tokenize(expanded, f.tokens_, f.slotCount_, f.maxDepth_, longest)) return std::nullopt;
    if (!PiecesStayApart(f.tokens_)) return std::nullopt;
    for (FastToken& t : f.tokens_) {
        if (t.Kind != FastKind::Number) continue;
        t.Register = static_cast<int32_t>(f.constants_.size());
        f.constants_.push_back(t.Value);
        // A number too large for a double fails where it is read; replays never read it.
        if (!std::isfinite(t.Value)) f.replayable_ = false;
    }
    if (f.maxDepth_ > MaxCompiledNesting || longest > MaxFormulaLength) return std::nullopt;
    return f;
}

namespace {

// Of the family members a replayed row agreed with, the one that would have answered it alone.
int AnsweringMember(uint8_t members) {
    return std::countr_zero(static_cast<unsigned>(members));
}

// The 15-digit value of slot k, remembered while the variable keeps its value.
bool SlotValue(FastState& s, size_t k, double v, double& rounded) {
    uint64_t bits = std::bit_cast<uint64_t>(v);
    if (!s.Seen[k] || s.LastBits[k] != bits) {
        s.Seen[k] = true;
        s.LastBits[k] = bits;
        s.LastRounded[k] = std::isfinite(v) ? Round15(v) : v;
        s.LastClasses[k] = ValueClass(s.LastRounded[k]);
    }
    rounded = s.LastRounded[k];
    return std::isfinite(rounded);
}

// Readies the scratch for a formula whose sub-terms take `levels` levels, and rounds the value
// of every slot as the text reads it; false when one is not finite.
bool RoundSlots(FastState& s, std::span<const double> values, size_t levels) {
    const size_t slots = values.size();
    if (s.Levels.size() < levels) s.Levels.resize(levels);
    if (s.Seen.size() < slots) {
        s.Seen.resize(slots, false);
        s.LastBits.resize(slots, 0);
        s.LastRounded.resize(slots, 0);
        s.LastClasses.resize(slots, 0);
    }
    for (size_t k = 0; k < slots; ++k) {
        double rounded = 0;
        if (!SlotValue(s, k, values[k], rounded)) return false;
    }
    return true;
}

// The family of tape t of the formula being evaluated over rows (NoFamily for NoTape).
int FamilyOf(const FastRowScratch& w, int t) {
    return w.TapeFamilies[static_cast<size_t>(t + 1)];
}

// Notes the family of each tape of the formula `owner`, and readies the rows' memory: each
// family that a row at the same place took last time, once, in the order of its first row.
void FindLastCourses(FastState& s, uint64_t owner, size_t rows) {
    FastRowScratch& w = s.Rows;
    w.TapeFamilies[0] = NoFamily;
    for (size_t t = 0; t < FastTapeCount; ++t)
        w.TapeFamilies[t + 1] = s.Tapes[t].Owner != owner ? NoFamily : s.FamilyOf[t];
    w.Course.resize(std::max(w.Course.size(), rows), NoTape);
    w.Answered.assign(rows, NoTape);
    w.Pending.clear();
    w.Courses.clear();
    for (size_t r = 0; r < rows; ++r) {
        int f = FamilyOf(w, w.Course[r]);
        if (f >= 0 && (w.Courses.empty() || w.Courses.back() != f) &&
            std::find(w.Courses.begin(), w.Courses.end(), f) == w.Courses.end())
            w.Courses.push_back(f);
    }
}

// Whether every row took one family's course last time.
bool TookOneCourse(const FastRowScratch& w, size_t rows) {
    return w.Courses.size() == 1 &&
           std::all_of(w.Course.begin(), w.Course.begin() + static_cast<long>(rows),
                       [&](int t) { return FamilyOf(w, t) == w.Courses[0]; });
}

}  // namespace

FastResult CompiledFormula::Evaluate(std::span<const double> values, FastScratch& scratch) const {
    return Evaluate(values, *scratch.state_);
}

FastResult CompiledFormula::Evaluate(std::span<const double> values, FastState& s) const {
    if (values.size() < slotCount_) return {};
    if (!RoundSlots(s, values.first(slotCount_), static_cast<size_t>(maxDepth_) + 2)) return {};
    double value = 0;
    if (ReplayTapes(s, value)) return {FastOutcome::Value, value, EvalCode::NoFault};
    return Record(s);
}

bool CompiledFormula::ReplayTapes(FastState& s, double& value) const {
    const size_t slotBase = constants_.size();
    // Any tape whose replay holds gives the exact result; the one that answered last most
    // likely answers again.
    for (size_t n = 0; n < s.Tapes.size(); ++n) {
        size_t t = (s.LastTape + n) % s.Tapes.size();
        FastTape& tape = s.Tapes[t];
        if (tape.Owner != identity_ || !tape.Valid) continue;
        const uint8_t* classes = tape.SlotClasses.data();
        size_t same = 0;
        while (same < slotCount_ && classes[same] == s.LastClasses[same]) ++same;
        if (same < slotCount_) continue;
        uint64_t changed = 0;
        for (size_t k = 0; k < slotCount_; ++k) {
            double& reg = tape.Registers[slotBase + k];
            double now = std::fabs(s.LastRounded[k]);
            if (std::bit_cast<uint64_t>(reg) != std::bit_cast<uint64_t>(now)) changed |= SlotBit(k);
            reg = now;
        }
        if (ReplayTape(tape, value, changed)) {
            ++s.Replayed;
            s.LastTape = t;
            return true;
        }
    }
    return false;
}

FastResult CompiledFormula::Record(FastState& s) const {
    const size_t slotBase = constants_.size();
    FastTape& rec = s.Recording;
    rec.Owner = identity_;
    rec.Valid = replayable_;
    rec.Base = slotBase + slotCount_;
    rec.Steps.clear();
    rec.Registers.assign(constants_.begin(), constants_.end());
    rec.SlotClasses.clear();
    for (size_t k = 0; k < slotCount_; ++k) {
        rec.Registers.push_back(std::fabs(s.LastRounded[k]));
        rec.SlotClasses.push_back(s.LastClasses[k]);
    }
    std::vector<FastToken>& top = s.Levels[0];
    top.clear();
    for (const FastToken& t : tokens_) {
        if (t.Kind != FastKind::Slot) {
            top.push_back(t);
            continue;
        }
        // "(" + NumberText(v) + ")": its parentheses hold a plain number, which the first steps
        // leave alone and the parenthesis step turns into the number itself.
        AppendRounded(top, s.LastRounded[t.Slot], static_cast<int32_t>(slotBase + t.Slot));
    }
    double value = 0;
    EvalCode code = RunTokens(s, 0, value, &rec);
    if (code == EvalCode::NoFault && rec.Valid) {
        rec.Registers.resize(rec.Base + rec.Steps.size());
        rec.Fresh = false;  // the run filled the tokens, not the registers of its steps
        TraceUses(rec, slotBase, slotCount_);
        ++s.Recordings;
        std::swap(s.Tapes[s.NextTape], rec);
        s.NextTape = (s.NextTape + 1) % s.Tapes.size();
    }
    if (code == EvalCode::NoFault) return {FastOutcome::Value, value, EvalCode::NoFault};
    if (code == EvalCode::FallBack) return {};
    return {FastOutcome::Failed, 0, code};
}

void CompiledFormula::EvaluateRows(std::span<const FastColumn> slots, std::span<double> out,
                                   std::span<uint8_t> good, FastScratch& scratch) const {
    FastState& s = *scratch.state_;
    const size_t rows = std::min(out.size(), good.size());
    out = out.first(rows);
    good = good.first(rows);
    if (slots.size() < slotCount_) {
        for (size_t r = 0; r < rows; ++r) good[r] = 0;
        return;
    }
    // Each course the formula has taken so far has its tape: the rows that follow one are
    // answered by replaying it, and tapes that differ only in signs are replayed together as a
    // family. Rows are first tried on the family of the course the row at the same place took
    // last time (runs of rows mostly repeat the courses of the run before); a row left over is
    // worked alone, which finds its course (or records it), and that course's family is tried
    // on all the rows left.
    FastRowScratch& w = s.Rows;
    MakeFamilies(s, identity_, constants_.size());
    FindLastCourses(s, identity_, rows);
    if (TookOneCourse(w, rows)) {
        ReplayOneCourse(slots, out, good, s);
    } else {
        w.Pending.resize(rows);
        std::iota(w.Pending.begin(), w.Pending.end(), size_t{0});
        ReplayLastCourses(slots, out, good, s);
    }
    WorkRowsLeft(slots, out, good, s);
    std::copy(w.Answered.begin(), w.Answered.end(), w.Course.begin());
}

void CompiledFormula::ReplayOneCourse(std::span<const FastColumn> slots, std::span<double> out,
                                      std::span<uint8_t> good, FastState& s) const {
    // The family replays the rows where they stand, and writes the results in place.
    FastRowScratch& w = s.Rows;
    const size_t rows = out.size();
    const auto family = static_cast<size_t>(w.Courses[0]);
    w.Members.resize(rows);
    ReplayFamilyRows(s.Families[family], constants_.size(), slots.first(slotCount_), out, w.Members,
                     w, s.RowCaches[family]);
    for (size_t r = 0; r < rows; ++r) {
        if (w.Members[r]) {
            good[r] = 1;
            w.Answered[r] = AnsweringMember(w.Members[r]);
        } else {
            w.Pending.push_back(r);
        }
    }
}

void CompiledFormula::ReplayLastCourses(std::span<const FastColumn> slots, std::span<double> out,
                                        std::span<uint8_t> good, FastState& s) const {
    FastRowScratch& w = s.Rows;
    for (int f : w.Courses) {
        // The rows left whose row at the same place took this family's course last time.
        w.Chosen.clear();
        size_t kept = 0;
        for (size_t q : w.Pending) {
            if (FamilyOf(w, w.Course[q]) == f)
                w.Chosen.push_back(q);
            else
                w.Pending[kept++] = q;
        }
        w.Pending.resize(kept);
        // A family is kept at the place of its first tape, which is one of its members.
        ReplayRows(slots, static_cast<size_t>(f), out, good, s);
        w.Pending.insert(w.Pending.end(), w.Chosen.begin(), w.Chosen.end());
    }
}

void CompiledFormula::WorkRowsLeft(std::span<const FastColumn> slots, std::span<double> out,
                                   std::span<uint8_t> good, FastState& s) const {
    FastRowScratch& w = s.Rows;
    std::sort(w.Pending.begin(), w.Pending.end());
    auto tryCourse = [&](size_t t) {
        w.Chosen.swap(w.Pending);
        ReplayRows(slots, t, out, good, s);
        w.Pending.swap(w.Chosen);
    };
    int last = FamilyOf(w, static_cast<int>(s.LastTape));
    if (!w.Pending.empty() && last >= 0 &&
        std::find(w.Courses.begin(), w.Courses.end(), last) == w.Courses.end())
        tryCourse(s.LastTape);
    while (!w.Pending.empty()) {
        size_t r = w.Pending.front(), replayed = s.Replayed;
        uint64_t recorded = s.Recordings;
        EvaluateRow(slots, r, out, good, s);
        w.Pending.erase(w.Pending.begin());
        if (s.Replayed != replayed) {
            w.Answered[r] = static_cast<int>(s.LastTape);
            if (!w.Pending.empty()) tryCourse(s.LastTape);
        } else if (s.Recordings != recorded) {
            w.Answered[r] = static_cast<int>((s.NextTape + s.Tapes.size() - 1) % s.Tapes.size());
        }
    }
}

void CompiledFormula::EvaluateRow(std::span<const FastColumn> slots, size_t r,
                                  std::span<double> out, std::span<uint8_t> good,
                                  FastState& s) const {
    std::vector<double>& row = s.Rows.Row;
    row.resize(slotCount_);
    for (size_t k = 0; k < slotCount_; ++k) row[k] = slots[k].Values[r * slots[k].Stride];
    FastResult f = Evaluate(row, s);
    out[r] = f.Value;
    good[r] = f.Outcome == FastOutcome::Value ? 1 : 0;
}

void CompiledFormula::ReplayRows(std::span<const FastColumn> slots, size_t t, std::span<double> out,
                                 std::span<uint8_t> good, FastState& s) const {
    FastRowScratch& w = s.Rows;
    std::vector<size_t>& rows = w.Chosen;
    const size_t n = rows.size();
    // A recording since the families were found may have made or broken one.
    MakeFamilies(s, identity_, constants_.size());
    if (n == 0 || s.Tapes[t].Owner != identity_ || s.FamilyOf[t] < 0) return;
    // The rows, gathered into columns of their own unless they follow each other (the rows
    // are in ascending order).
    w.Slots.assign(slots.begin(), slots.begin() + static_cast<long>(slotCount_));
    const bool together = rows.back() - rows.front() == n - 1;
    w.Gathered.resize(together ? 0 : n * slotCount_);
    for (size_t k = 0; k < slotCount_; ++k) {
        if (slots[k].Stride == 0) continue;
        if (together) {
            w.Slots[k].Values += rows.front() * slots[k].Stride;
            continue;
        }
        double* to = w.Gathered.data() + k * n;
        for (size_t q = 0; q < n; ++q) to[q] = slots[k].Values[rows[q] * slots[k].Stride];
        w.Slots[k] = {to, 1};
    }
    w.Out.resize(n);
    w.Members.resize(n);
    auto family = static_cast<size_t>(s.FamilyOf[t]);
    ReplayFamilyRows(s.Families[family], constants_.size(), w.Slots, w.Out, w.Members, w,
                     s.RowCaches[family]);
    size_t kept = 0;
    for (size_t q = 0; q < n; ++q) {
        size_t r = rows[q];
        if (w.Members[q]) {
            out[r] = w.Out[q];
            good[r] = 1;
            w.Answered[r] = AnsweringMember(w.Members[q]);
        } else {
            rows[kept++] = r;
        }
    }
    rows.resize(kept);
}

std::string ExpandSlots(std::string_view expanded, std::span<const double> values) {
    std::string out;
    out.reserve(expanded.size() + NumberTextMax * values.size());
    for (size_t i = 0; i < expanded.size(); ++i) {
        if (expanded[i] == '{') {
            size_t close = expanded.find('}', i);
            if (close == std::string_view::npos) {
                out += expanded.substr(i);
                break;
            }
            size_t k = 0;
            for (size_t j = i + 1; j < close; ++j)
                k = k * 10 + static_cast<size_t>(expanded[j] - '0');
            out += '(';
            out += NumberText(k < values.size() ? values[k] : 0);
            out += ')';
            i = close;
        } else {
            out += expanded[i];
        }
    }
    return out;
}

std::string CompiledFormula::ExpandedText(std::span<const double> values) const {
    return ExpandSlots(expanded_, values);
}

std::string CompiledFormula::MarkerText(std::span<const double> values, EvalCode code) const {
    return "%" + ExpandedText(values) + " " + MarkerCode(code);
}

}  // namespace tolvane
