#pragma once
// Runs random formulas through the compiled evaluator and the text evaluator and counts every
// difference in value or marker text. Shared by the test suite and the long run in bench/.

#include <bit>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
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
    size_t replaysBefore = scratch.Replayed;
    FastResult fast = compiled->Evaluate(c.Values, scratch);
    count.Replayed += scratch.Replayed - replaysBefore;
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
                                                       : "code " + std::to_string(fast.Code));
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

}  // namespace tolvane::test
