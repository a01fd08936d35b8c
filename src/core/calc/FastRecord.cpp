#include "calc/FastRecord.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "formula/ExpandFormula.h"
#include "formula/FormulaTokens.h"
#include "formula/Keywords.h"
#include "formula/Sampling.h"
#include "workspace/RecordNames.h"

namespace tolvane {

namespace {

// Deeper chains of references are left to the text, which knows their limits.
constexpr size_t MaxDepth = 64;

// RunEnd keeps the list of columns to compare on the stack up to this many columns.
constexpr size_t ColumnsOnStack = 64;

// A number the walk passes over like any written value; it stands in for slot k until the
// walk is done. No formula writes it: its exponent is far beyond any double's.
constexpr std::string_view PlaceholderDigits = "90909";
constexpr std::string_view PlaceholderExponent = "E9090";

std::string Placeholder(size_t k) {
    return std::string(PlaceholderDigits) + std::to_string(k) + std::string(PlaceholderExponent);
}

// The twin the expansion passes with a formula that holds none of these forms.
constexpr std::string_view PlainTwin = "Error";
constexpr std::string_view TwinForms[] = {"IF(", "DER(", "INT("};

// No step: the record is not made yet, or cannot be compiled.
constexpr int NoStep = -1;

}  // namespace

class FastRecord::Builder {
  public:
    Builder(const Workspace& ws, FastRecord& plan) : ws_(ws), plan_(plan) {}

    // The step of record w, made once; NoStep when the record cannot be compiled.
    int StepOf(int w) {
        auto i = static_cast<size_t>(w);
        if (made_.size() <= i) made_.resize(i + 1, NoStep);
        if (made_[i] != NoStep) return made_[i];
        if (std::find(open_.begin(), open_.end(), w) != open_.end()) return NoStep;
        if (open_.size() >= MaxDepth) return NoStep;
        open_.push_back(w);
        int step = Compile(ws_.Work[w].Formula);
        open_.pop_back();
        made_[i] = step;
        return step;
    }

  private:
    // Walks the formula as the expansion does, writing a placeholder for every variable and
    // record it names, then compiles the text with the placeholders as slots.
    int Compile(const std::string& formula) {
        std::string text = formula;
        RemoveBlanks(text);
        if (text.empty()) return NoStep;
        const std::string twin = text;
        std::vector<Source> slots;
        size_t p = 0, end = 0;
        while (NextNameToken(text, p, end)) {
            const std::string name = text.substr(p, end - p);
            Source source;
            if (int w = FindRecord(ws_, name)) {
                source.FromStep = true;
                source.Index = StepOf(w);
                if (source.Index == NoStep) return NoStep;
            } else if (int v = FindVariable(ws_, name)) {
                source.Index = v;
            } else if (IsKeyword(name)) {
                p = end;
                continue;
            } else {
                return NoStep;
            }
            const std::string number = Placeholder(slots.size());
            slots.push_back(source);
            text = SubstituteName(text, name, number);
            p += number.size();
        }
        for (size_t k = 0; k < slots.size(); ++k) {
            const std::string from = "(" + Placeholder(k) + ")";
            const std::string to = "{" + std::to_string(k) + "}";
            for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
                text.replace(at, from.size(), to);
        }
        std::string_view useTwin = PlainTwin;
        for (std::string_view form : TwinForms)
            if (text.find(form) != std::string::npos) useTwin = twin;
        std::optional<CompiledFormula> compiled = CompiledFormula::Compile(text, useTwin);
        if (!compiled || compiled->SlotCount() != slots.size()) return NoStep;
        plan_.steps_.push_back(Step{std::move(*compiled), std::move(slots)});
        return static_cast<int>(plan_.steps_.size()) - 1;
    }

    const Workspace& ws_;
    FastRecord& plan_;
    std::vector<int> made_;
    std::vector<int> open_;
};

std::optional<FastRecord> FastRecord::Build(const Workspace& ws) {
    int rec = ws.Calc.CalcRec;
    if (rec < 1 || rec > ws.Work.Rows()) return std::nullopt;
    const std::string& name = ws.Work[rec].Name;
    // Those records read the application values of their parent's extremes.
    if (IsWorstCaseName(name)) return std::nullopt;
    FastRecord plan;
    Builder builder(ws, plan);
    if (builder.StepOf(rec) != static_cast<int>(plan.steps_.size()) - 1 || plan.steps_.empty())
        return std::nullopt;
    // Variables by record number, and the slots that read them by position.
    for (const Step& step : plan.steps_)
        for (const Source& s : step.Slots)
            if (!s.FromStep) plan.variables_.push_back(s.Index);
    std::sort(plan.variables_.begin(), plan.variables_.end());
    plan.variables_.erase(std::unique(plan.variables_.begin(), plan.variables_.end()),
                          plan.variables_.end());
    for (Step& step : plan.steps_)
        for (Source& s : step.Slots)
            if (!s.FromStep)
                s.Index = static_cast<int>(
                    std::lower_bound(plan.variables_.begin(), plan.variables_.end(), s.Index) -
                    plan.variables_.begin());
    return plan;
}

FastRecord::Scratch FastRecord::MakeScratch() const {
    Scratch s;
    s.Steps.resize(steps_.size());
    s.StepRows.assign(steps_.size(), std::vector<double>(MaxRun));
    s.StepGood.assign(steps_.size(), std::vector<uint8_t>(MaxRun));
    s.StepChanges.assign(steps_.size(), 0);
    return s;
}

size_t FastRecord::RunEnd(const double* rows, size_t width, size_t count, size_t first,
                          std::vector<uint8_t>& changing) {
    changing.assign(width, 0);
    const double* head = rows + first * width;
    auto same = [](double a, double b) {
        return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
    };
    size_t end = first + 1, last = std::min(count, first + MaxRun);
    // Only the columns that have not changed yet are compared; a row that differs in one of
    // them ends the run or, while the run is shorter than MinRun, widens it.
    uint32_t few[ColumnsOnStack];
    std::vector<uint32_t> many;
    uint32_t* fixed = few;
    if (width > std::size(few)) {
        many.resize(width);
        fixed = many.data();
    }
    size_t fixedCount = width;
    for (size_t k = 0; k < width; ++k) fixed[k] = static_cast<uint32_t>(k);
    for (; end < last; ++end) {
        const double* row = rows + end * width;
        size_t j = 0;
        while (j < fixedCount && same(row[fixed[j]], head[fixed[j]])) ++j;
        if (j == fixedCount) continue;
        if (end - first >= MinRun) break;
        size_t kept = 0;
        for (size_t q = 0; q < fixedCount; ++q) {
            const uint32_t k = fixed[q];
            if (same(row[k], head[k]))
                fixed[kept++] = k;
            else
                changing[k] = 1;
        }
        fixedCount = kept;
    }
    return end;
}

void FastRecord::EvaluateRun(const double* rows, size_t first, size_t end,
                             const std::vector<uint8_t>& changing, std::span<double> result,
                             std::span<uint8_t> compiled, Scratch& scratch) const {
    const size_t width = variables_.size(), n = end - first;
    const double* head = rows + first * width;
    for (size_t r = 0; r < n; ++r) compiled[first + r] = 1;
    for (size_t i = 0; i < steps_.size(); ++i) {
        const Step& step = steps_[i];
        std::vector<FastColumn>& columns = scratch.Columns;
        columns.resize(step.Slots.size());
        bool changes = false;
        for (size_t k = 0; k < step.Slots.size(); ++k) {
            auto at = static_cast<size_t>(step.Slots[k].Index);
            if (step.Slots[k].FromStep)
                columns[k] = {scratch.StepRows[at].data(), scratch.StepChanges[at] ? 1u : 0u};
            else
                columns[k] = {head + at, changing[at] ? width : 0};
            changes = changes || columns[k].Stride != 0;
        }
        scratch.StepChanges[i] = changes ? 1 : 0;
        double* out = scratch.StepRows[i].data();
        uint8_t* good = scratch.StepGood[i].data();
        const size_t worked = changes ? n : 1;
        step.Formula.EvaluateRows(columns, {out, worked}, {good, worked}, scratch.Steps[i]);
        // A step whose slots keep their values gives every row the first row's result.
        for (size_t r = 0; r < n; ++r) compiled[first + r] &= good[changes ? r : 0];
        if (!changes)
            for (size_t r = 1; r < n; ++r) out[r] = out[0];
    }
    const std::vector<double>& last = scratch.StepRows.back();
    for (size_t r = 0; r < n; ++r) result[first + r] = last[r];
}

}  // namespace tolvane
