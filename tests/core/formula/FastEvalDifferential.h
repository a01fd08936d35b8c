#pragma once
// Runs random formulas through the compiled evaluator and the text evaluator and counts every
// difference in value or marker text. Shared by the test suite and the long run in bench/.

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "FastEvalCases.h"
#include "formula/CompiledFormula.h"
#include "formula/EvalFormula.h"
#include "support/ScriptedUi.h"
#include "workspace/NumberText.h"

namespace tolvane::test {

struct DifferentialCount {
    size_t Cases = 0;
    size_t Declined = 0;  // not compiled
    size_t Values = 0;    // compiled path gave a value
    size_t Failures = 0;  // compiled path gave an error code
    size_t FellBack = 0;  // compiled path left that evaluation to the text evaluator
    size_t Replayed = 0;  // values given by replaying an earlier run
    size_t Differences = 0;
    std::vector<std::string> Examples;  // the first differences, for the report
};

// The twin the expansion passes: the formula with its names when it holds a special form.
inline std::string TwinOf(const std::string& text, const std::string& expanded) {
    if (text.find("IF(") == std::string::npos && text.find("DER(") == std::string::npos &&
        text.find("INT(") == std::string::npos)
        return "Error";
    std::string twin;
    for (char c : expanded) {
        if (c == '{') {
            twin += "V";
        } else if (c == '}') {
            twin += "x";
        } else {
            twin += c;
        }
    }
    return twin;
}

// The formula compiled as the expansion's text and twin would have it compiled (the values
// never bring letters, so any set of them gives the same twin).
inline std::optional<CompiledFormula> CompileCase(const FastCase& c) {
    return CompiledFormula::Compile(c.Expanded,
                                    TwinOf(ExpandSlots(c.Expanded, c.Values), c.Expanded));
}

// Compares one case; returns false (and describes it) on a difference.
inline bool CompareOne(FormulaContext& ctx, FastScratch& scratch, const FastCase& c,
                       const std::optional<CompiledFormula>& compiled, DifferentialCount& count) {
    ++count.Cases;
    std::string text = ExpandSlots(c.Expanded, c.Values);
    std::string twin = TwinOf(text, c.Expanded);
    if (!compiled) {
        ++count.Declined;
        return true;
    }
    size_t replaysBefore = scratch.Replayed();
    FastResult fast = compiled->Evaluate(c.Values, scratch);
    count.Replayed += scratch.Replayed() - replaysBefore;
    std::string evaluated = text;
    double value = EvalFormula(ctx, evaluated, twin);
    bool same = true;
    switch (fast.Outcome) {
        case FastOutcome::FallBack:
            ++count.FellBack;
            return true;
        case FastOutcome::Value:
            ++count.Values;
            same = evaluated == text &&
                   std::bit_cast<uint64_t>(value) == std::bit_cast<uint64_t>(fast.Value);
            break;
        case FastOutcome::Failed:
            ++count.Failures;
            same = evaluated == compiled->MarkerText(c.Values, fast.Code) && value == 0;
            break;
    }
    if (!same) {
        ++count.Differences;
        if (count.Examples.size() < 10) {
            std::ostringstream out;
            out << c.Expanded << " as " << text << ": text gives " << NumberText(value) << " "
                << evaluated << ", compiled gives "
                << (fast.Outcome == FastOutcome::Value ? NumberText(fast.Value)
                                                       : "code " + MarkerCode(fast.Code));
            count.Examples.push_back(out.str());
        }
    }
    return same;
}

inline DifferentialCount RunDifferential(uint64_t seed, size_t cases) {
    DifferentialCount count;
    FastCaseGenerator gen(seed);
    FastScratch scratch;
    // A fresh context now and then keeps the scripted transcript of factorial messages short.
    for (size_t done = 0; done < cases;) {
        Workspace ws;
        ScriptedUi ui;
        FormulaContext ctx{ws, ui, {}};
        // Each formula is worked with several sets of values, so that later ones replay the
        // run of an earlier one whenever its signs and comparisons allow.
        for (size_t i = 0; i < 20000 && done < cases; i += 4) {
            FastCase c = gen.Next();
            std::optional<CompiledFormula> compiled = CompileCase(c);
            for (int again = 0; again < 4 && done < cases; ++again, ++done) {
                CompareOne(ctx, scratch, c, compiled, count);
                for (double& v : c.Values)
                    v = again == 0 ? v * 1.001 : (again == 1 ? -v : gen.Value());
            }
        }
    }
    return count;
}

// As a calculation sweeps its combinations: each formula is worked many times in a row, and
// between two evaluations only one variable takes a new value (often a nearby one, sometimes
// one of another sign or magnitude), so replays keep what the unchanged variables gave.
inline DifferentialCount RunSweepDifferential(uint64_t seed, size_t cases) {
    DifferentialCount count;
    FastCaseGenerator gen(seed);
    std::mt19937_64 pick(seed);
    FastScratch scratch;
    for (size_t done = 0; done < cases;) {
        Workspace ws;
        ScriptedUi ui;
        FormulaContext ctx{ws, ui, {}};
        for (size_t i = 0; i < 20000 && done < cases; i += 16) {
            FastCase c = gen.Next();
            std::optional<CompiledFormula> compiled = CompileCase(c);
            for (int again = 0; again < 16 && done < cases; ++again, ++done) {
                CompareOne(ctx, scratch, c, compiled, count);
                double& v = c.Values[pick() % c.Values.size()];
                v = pick() % 4 == 0 ? gen.Value()
                                    : v * (1 + 1e-3 * static_cast<double>(pick() % 7));
            }
        }
    }
    return count;
}

// A formula worked over rows of values, and what its slots hold before its next call.
struct RowsCase {
    FastCase Case;
    std::optional<CompiledFormula> Compiled;
};

// The rows of one call laid out as a calculation hands them over: a row's values side by side,
// `Width` apart; a slot that keeps its value is read from the first row only (Stride 0), and
// the other rows hold NaN where it stands, which no row should read.
struct RowsTable {
    size_t Rows = 0, Width = 0;
    std::vector<double> Values;
    std::vector<FastColumn> Columns;
    std::vector<uint8_t> Changes;  // per slot
};

// The values a slot takes from row to row: mostly a sweep, as a variable's sample points go,
// and as in odometer order, where the fastest variable repeats its turn and the next one keeps
// each of its points for a stretch of rows (either may start midway and cross zero).
inline void FillSlotRows(FastCaseGenerator& gen, std::mt19937_64& pick, double v, double* to,
                         size_t width, size_t rows) {
    const int pattern = static_cast<int>(pick() % 12);
    const size_t turn = 2 + pick() % 12, from = pick() % turn;
    for (size_t r = 0; r < rows; ++r) {
        double x = v * (1 + 1e-3 * static_cast<double>(r));
        if (pattern == 5 || pattern == 6) {
            const size_t point = pattern == 5 ? (r + from) % turn : (r + from) / turn;
            x = v * (0.75 - 0.125 * static_cast<double>(point % 9));
        }
        if (pattern == 0 && r % 3 == 1) x = -x;
        if (pattern == 1 && r > 0 && pick() % 4 == 0) x = gen.Value();
        // From v to -v through an exact zero halfway: the rows on either side take other courses.
        if (pattern == 2) x = v * (1 - 2.0 * static_cast<double>(r) / static_cast<double>(rows));
        if (pattern == 3) x = v;  // a column that happens to hold one value
        if (pattern == 4 && pick() % 8 == 0) x = pick() % 2 ? NAN : -INFINITY;
        to[r * width] = x;
    }
}

// 1 to 600 rows in which a random subset of the slots changes.
inline RowsTable MakeRows(FastCaseGenerator& gen, std::mt19937_64& pick,
                          const std::vector<double>& base) {
    RowsTable t;
    const size_t slots = base.size();
    // Mostly as many rows as a turn or two of a variable, now and then as many as a long run.
    t.Rows = pick() % 8 == 0 ? 1 + pick() % 600 : 1 + pick() % 64;
    t.Width = slots + pick() % 3;  // room for values of other formulas in between
    t.Values.assign(t.Rows * t.Width, NAN);
    t.Columns.resize(slots);
    t.Changes.resize(slots);
    for (size_t k = 0; k < slots; ++k) {
        t.Changes[k] = pick() % 5 < 2;
        if (t.Changes[k]) {
            FillSlotRows(gen, pick, base[k], t.Values.data() + k, t.Width, t.Rows);
        } else {
            t.Values[k] = base[k];
        }
        t.Columns[k] = {t.Values.data() + k, t.Changes[k] ? t.Width : 0};
    }
    return t;
}

// Checks row r of a call: a row answered against the text evaluator and against the compiled
// evaluator worked on that row alone; a row left unanswered must not have a value alone.
inline void CompareRow(FormulaContext& ctx, FastScratch& single, const RowsCase& rc,
                       const RowsTable& t, size_t r, double out, uint8_t good,
                       DifferentialCount& count) {
    ++count.Cases;
    std::vector<double> row(t.Columns.size());
    for (size_t k = 0; k < row.size(); ++k) row[k] = t.Columns[k].Values[r * t.Columns[k].Stride];
    const std::string text = ExpandSlots(rc.Case.Expanded, row);
    const FastResult alone = rc.Compiled->Evaluate(row, single);
    bool same = good <= 1;
    double value = 0;
    std::string evaluated = text;
    if (good == 1) {
        ++count.Values;
        value = EvalFormula(ctx, evaluated, TwinOf(text, rc.Case.Expanded));
        same = evaluated == text &&
               std::bit_cast<uint64_t>(value) == std::bit_cast<uint64_t>(out) &&
               alone.Outcome == FastOutcome::Value &&
               std::bit_cast<uint64_t>(alone.Value) == std::bit_cast<uint64_t>(out);
    } else {
        ++(alone.Outcome == FastOutcome::Failed ? count.Failures : count.FellBack);
        same = same && alone.Outcome != FastOutcome::Value;
    }
    if (same) return;
    ++count.Differences;
    if (count.Examples.size() >= 10) return;
    std::ostringstream o;
    o << rc.Case.Expanded << " row " << r << " of " << t.Rows << " as " << text << ": rows give "
      << (good == 1 ? NumberText(out) : "good " + std::to_string(good)) << ", alone gives "
      << (alone.Outcome == FastOutcome::Value ? NumberText(alone.Value) : "no value")
      << ", text gives " << NumberText(value) << " " << evaluated;
    count.Examples.push_back(o.str());
}

// The values of the next call go on from the last row: the sweeps move on, and now and then a
// slot that kept its value takes another, so that what an earlier call kept of it is out of
// date.
inline void MoveOn(FastCaseGenerator& gen, std::mt19937_64& pick, const RowsTable& t,
                   std::vector<double>& base) {
    for (size_t k = 0; k < base.size(); ++k) {
        double& v = base[k];
        if (t.Changes[k]) {
            v = t.Values[(t.Rows - 1) * t.Width + k];
            if (!std::isfinite(v)) v = gen.Value();
        } else if (pick() % 3 == 0) {
            int how = static_cast<int>(pick() % 3);
            v = how == 0 ? v * 1.001 : (how == 1 ? -v : gen.Value());
        }
    }
}

// One call of EvaluateRows, every row of it checked.
inline void CompareRows(FormulaContext& ctx, FastScratch& scratch, FastScratch& single,
                        FastCaseGenerator& gen, std::mt19937_64& pick, RowsCase& rc,
                        DifferentialCount& count) {
    const RowsTable t = MakeRows(gen, pick, rc.Case.Values);
    // One more result and flag than rows, which must keep what they held.
    std::vector<double> out(t.Rows + 1, -12345.0);
    std::vector<uint8_t> good(t.Rows + 1, 7);
    rc.Compiled->EvaluateRows(t.Columns, std::span(out).first(t.Rows),
                              std::span(good).first(t.Rows), scratch);
    for (size_t r = 0; r < t.Rows; ++r) CompareRow(ctx, single, rc, t, r, out[r], good[r], count);
    if (good[t.Rows] != 7 || out[t.Rows] != -12345.0) {
        ++count.Differences;
        count.Examples.push_back(rc.Case.Expanded + ": written past the last row");
    }
    MoveOn(gen, pick, t, rc.Case.Values);
}

// Random formulas worked over rows of values with EvaluateRows. A few formulas are worked in
// turn with one scratch, as the steps of a record share a thread's memory, so that what one
// call kept (tapes, the values every row shared) is met by the calls of other formulas and by
// later calls with other values. `rows` rows are checked in all. The counts are of rows:
// Values those answered, Failures and FellBack those left by how each reads alone; Declined
// counts the formulas not compiled.
inline DifferentialCount RunRowsDifferential(uint64_t seed, size_t rows) {
    DifferentialCount count;
    FastCaseGenerator gen(seed);
    std::mt19937_64 pick(seed * 7 + 1);
    FastScratch scratch, single;
    while (count.Cases < rows) {
        Workspace ws;
        ScriptedUi ui;
        FormulaContext ctx{ws, ui, {}};
        for (size_t i = 0; i < 500 && count.Cases < rows; ++i) {
            std::array<RowsCase, 3> live;
            // Formulas that fail whatever their values would leave every row unanswered: most
            // of those are passed over for one that gives a value.
            for (RowsCase& rc : live) {
                for (int attempt = 0; attempt < 8; ++attempt) {
                    rc.Case = gen.Next();
                    rc.Compiled = CompileCase(rc.Case);
                    if (!rc.Compiled) {
                        ++count.Declined;
                    } else if (rc.Compiled->Evaluate(rc.Case.Values, single).Outcome ==
                                   FastOutcome::Value ||
                               pick() % 4 == 0) {
                        break;
                    }
                }
            }
            for (int call = 0; call < 12 && count.Cases < rows; ++call) {
                RowsCase& rc = live[pick() % live.size()];
                if (rc.Compiled) CompareRows(ctx, scratch, single, gen, pick, rc, count);
            }
        }
    }
    return count;
}

}  // namespace tolvane::test
