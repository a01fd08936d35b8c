#pragma once
// Runs random formulas through the compiled evaluator and the text evaluator and counts every
// difference in value or marker text. Shared by the test suite and the long run in bench/.

#include <bit>
#include <cstdint>
#include <memory>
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

// Compares one case; returns false (and describes it) on a difference.
inline bool CompareOne(FormulaContext& ctx, FastScratch& scratch, const FastCase& c,
                       DifferentialCount& count) {
    ++count.Cases;
    std::string text = ExpandSlots(c.Expanded, c.Values);
    std::string twin = TwinOf(text, c.Expanded);
    auto compiled = CompiledFormula::Compile(c.Expanded, twin);
    if (!compiled) {
        ++count.Declined;
        return true;
    }
    FastResult fast = compiled->Evaluate(c.Values, scratch);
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
        for (size_t i = 0; i < 20000 && done < cases; ++i, ++done)
            CompareOne(ctx, scratch, gen.Next(), count);
    }
    return count;
}

}  // namespace tolvane::test
