/*
 * Checks that CompiledFormula, an evaluator for formula templates whose variable slots are written
 * {0}, {1} and so on, agrees with the text evaluator. A value must match bit for bit, and a
 * failure must follow the same path. Each case expands the slots into text with ExpandSlots,
 * compiles the template with a twin text, evaluates both ways and compares. A value must match
 * exactly, and a failure must rebuild the marker text the evaluator leaves behind. Other inputs
 * must fall back to the text evaluator or be refused at compile time. Differential runs over
 * random formulas, single-variable sweeps and whole rows then check agreement over many cases, and
 * check that the compiled path answers enough of them itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "FastEvalDifferential.h"
#include "formula/CompiledFormula.h"
#include "formula/EvalFormula.h"
#include "support/ScriptedUi.h"
#include "workspace/NumberText.h"

namespace tolvane {
namespace {

// Value means both give the same number. Failed means the compiled path reports a failure with the
// evaluator's marker. FallBack means it defers to the text evaluator. Declined means Compile
// returns nothing.
enum class Expect { Value, Failed, FallBack, Declined };

struct FastCaseRow {
    const char* expanded;
    std::vector<double> values;
    Expect expect;
};

class CompiledFormulaTest : public ::testing::Test {
  protected:
    Workspace ws;
    test::ScriptedUi ui;
    FormulaContext ctx{ws, ui, {}};
    // One scratch area serves every Evaluate call in a test, which the reuse test relies on.
    FastScratch scratch;

    // The compiled path must take the row the way the table says and agree with the text
    // evaluator on the same expanded text.
    void Check(const FastCaseRow& row) {
        std::string text = ExpandSlots(row.expanded, row.values);
        // Compile and EvalFormula are given the same twin, built from the expanded text and the
        // template.
        std::string twin = test::TwinOf(text, row.expanded);
        auto compiled = CompiledFormula::Compile(row.expanded, twin);
        if (row.expect == Expect::Declined) {
            EXPECT_FALSE(compiled.has_value()) << row.expanded;
            return;
        }
        ASSERT_TRUE(compiled.has_value()) << row.expanded;
        FastResult fast = compiled->Evaluate(row.values, scratch);
        // EvalFormula may rewrite its text on failure, so it gets a copy that is compared
        // afterwards.
        std::string evaluated = text;
        double value = EvalFormula(ctx, evaluated, twin);
        switch (row.expect) {
            case Expect::Value:
                ASSERT_EQ(fast.Outcome, FastOutcome::Value) << text << " " << evaluated;
                EXPECT_EQ(evaluated, text);
                // Compared as bit patterns, so that -0.0 against 0.0 or a difference in the last
                // bit counts as a mismatch.
                EXPECT_EQ(std::bit_cast<uint64_t>(fast.Value), std::bit_cast<uint64_t>(value))
                    << text << ": " << NumberText(fast.Value) << " vs " << NumberText(value);
                break;
            case Expect::Failed:
                ASSERT_EQ(fast.Outcome, FastOutcome::Failed) << text;
                // The compiled formula must rebuild, from the values and its failure code, the
                // marker text the evaluator wrote, while the evaluator itself returns 0.
                EXPECT_EQ(compiled->MarkerText(row.values, fast.Code), evaluated);
                EXPECT_EQ(value, 0);
                break;
            // FallBack rows only require the compiled path to defer; the evaluator's value is not
            // compared.
            default:
                EXPECT_EQ(fast.Outcome, FastOutcome::FallBack) << text;
                break;
        }
    }
};

TEST_F(CompiledFormulaTest, SignsOfValuesChangeHowTheTextReads) {
    const FastCaseRow rows[] = {
        {"5-{0}", {-3}, Expect::Value},  // 5--3
        {"5-{0}", {3}, Expect::Value},
        {"5+{0}", {-3}, Expect::Value},  // 5+-3
        {"{0}^2", {-3}, Expect::Value},  // -3^2: the sign belongs to the number
        {"0-{0}^2", {-3}, Expect::Value},
        {"2*{0}^2", {-3}, Expect::Value},
        {"{0}^0.5", {-8}, Expect::Failed},  // a negative number to a power in (0, 1)
        {"2^{0}", {-0.5}, Expect::Value},
        {"{0}*{1}", {-2, -3}, Expect::Value},
        {"2*+{0}", {-3}, Expect::Value},  // "+-3" is an empty operand
        {"2*+++{0}", {3}, Expect::Value},
        {"{0}-{1}-{2}", {1e-20, -1e20, 5}, Expect::Value},
        {"{0}*3", {1.0 / 3}, Expect::Value},
        {"1/{0}*{0}", {3}, Expect::Value},  // every intermediate is rounded
        {"{0}/{1}", {1, 0}, Expect::Failed},
        {"{0}\\{1}", {7.5, 2}, Expect::Value},
        {"{0}\\{1}", {1e12, 1}, Expect::Failed},  // outside 32 bits
        {"{0}\\{1}", {1, 0.4}, Expect::Failed},   // the divisor only rounds to 0
        {"{0}*{1}", {1e200, 1e200}, Expect::Failed},
        {"{0}+{1}", {1e308, 1e308}, Expect::Failed},
        {"{0}+1", {1.7976931348623157e308}, Expect::FallBack},  // its 15 digits read as infinity
        {"-{0}", {-0.0}, Expect::Value},
        {"{0}", {1e-300}, Expect::Value},
        {"{0}-", {4}, Expect::Value},  // a trailing operator is ignored
        {"{0}*", {4}, Expect::Value},
        {"*{0}", {4}, Expect::Failed},
        {"^{0}", {4}, Expect::Failed},
    };
    for (const auto& row : rows) Check(row);
}

TEST_F(CompiledFormulaTest, FunctionsFormsAndFactorials) {
    const FastCaseRow rows[] = {
        {"SIN({0})^2+COS({0})^2", {0.7}, Expect::Value},
        {"SIN{0}", {-2}, Expect::Value},
        {"SIN-({0})", {-2}, Expect::Value},  // "SIN--2": an empty argument
        {"LOG({0})", {100}, Expect::Value},
        {"LN({0})", {0}, Expect::Failed},
        {"SQR({0})", {-1}, Expect::Failed},
        {"ACOS({0})", {1}, Expect::Failed},
        {"ASIN({0})", {1}, Expect::Failed},  // a division by zero inside: code 0
        {"IG({0})", {2.5}, Expect::Value},
        {"IG({0})", {32767.4}, Expect::Failed},
        {"SECH({0})", {1000}, Expect::Failed},
        {"IF({0}>{1},{0},{1})", {2, 3}, Expect::Value},
        {"IF({0}={1},1,2)", {0.1, 0.1}, Expect::Value},
        {"IF(1<2,IF({0}>4,5,6),7)", {3}, Expect::Value},
        {"IF({0}>1,2)", {3}, Expect::Failed},  // a missing term
        {"IF({0},1,2)", {3}, Expect::Failed},  // no comparison
        {"ATAN2({0},{1})", {-1, 0}, Expect::Value},
        {"ATAN2({0},{1})", {0, -2}, Expect::Value},
        {"ATAN2({0},{1})", {1e-300, 1e300}, Expect::Failed},
        {"{0}!", {5}, Expect::Value},
        {"{0}!", {170}, Expect::Value},
        {"{0}!", {171}, Expect::Failed},
        {"{0}!", {12345}, Expect::Failed},
        {"{0}!", {0}, Expect::FallBack},      // the text evaluator shows its message
        {"{0}!", {2.5}, Expect::FallBack},    // "2.5!" reads as 2. then 5!
        {"{0}!", {1.23456}, Expect::Failed},  // five digits before "!"
        {"3!!", {}, Expect::Value},
        {"Pi*{0}", {2}, Expect::Value},
        {"(Pi)", {}, Expect::Value},
        {"e^{0}", {1}, Expect::Value},
        {"2>1", {}, Expect::Failed},
        {"({0}+2", {1}, Expect::Failed},
        {"1)+(2", {}, Expect::Failed},
        {"", {}, Expect::Failed},
        {"1E400*{0}", {1}, Expect::Failed},
        {"(1E400)", {}, Expect::Failed},
        {"1E+", {}, Expect::Declined},
        {"DER({0}*{0},X)", {1}, Expect::Declined},
        {"2({0})", {1}, Expect::Declined},  // the numbers would run together
        {"{0}{1}", {1, 2}, Expect::Declined},
        {"5!3", {}, Expect::Declined},
        {"X+1", {}, Expect::Declined},
        {"1e3", {}, Expect::Declined},
        {"{0}", {NAN}, Expect::FallBack},
    };
    for (const auto& row : rows) Check(row);
}

TEST_F(CompiledFormulaTest, TheTwinDecidesAboutDerAndInt) {
    std::vector<double> none;
    // The twin decides here: DER or INT in the twin makes Compile decline even though the expanded
    // text is plain arithmetic, while the twin Error lets it compile.
    EXPECT_FALSE(CompiledFormula::Compile("(3)+1", "XDER(5)+1").has_value());
    EXPECT_FALSE(CompiledFormula::Compile("(3)+1", "INT(A,B)").has_value());
    EXPECT_TRUE(CompiledFormula::Compile("(3)+1", "Error").has_value());
}

TEST_F(CompiledFormulaTest, ExpandedTextIsWhatTheExpansionWrites) {
    const double values[] = {-3, 0.5, 1e20};
    // Each slot is written in parentheses in the evaluator's number form, so 0.5 becomes .5 and
    // 1e20 becomes 1E+20.
    EXPECT_EQ(ExpandSlots("{0}+SIN({1})*{2}-{0}", values), "(-3)+SIN((.5))*(1E+20)-(-3)");
    auto compiled = CompiledFormula::Compile("1/({0}+3)", "Error");
    ASSERT_TRUE(compiled.has_value());
    EXPECT_EQ(compiled->SlotCount(), 1u);
    // The formula has one slot, so only -3 is used, which makes the denominator (-3)+3 zero.
    EXPECT_EQ(compiled->MarkerText(values, EvalCode::CannotWork), "%1/((-3)+3) 9");
}

TEST_F(CompiledFormulaTest, ScratchIsReusedAcrossFormulasAndValues) {
    auto a = CompiledFormula::Compile("{0}*{1}+IF({0}>1,(({1})),2)", "Error");
    auto b = CompiledFormula::Compile("SQR({0})", "Error");
    ASSERT_TRUE(a && b);
    // 2.0 comes back after other values have used the scratch area. -7 makes SQR fail in the
    // second formula.
    for (double v : {0.5, 2.0, -7.0, 2.0}) {
        const double values[] = {v, v * 3};
        std::string text = a->ExpandedText(values);
        FastResult r = a->Evaluate(values, scratch);
        ASSERT_EQ(r.Outcome, FastOutcome::Value);
        EXPECT_EQ(r.Value, EvalFormula(ctx, text, "Error")) << text;
        FastResult s = b->Evaluate(values, scratch);
        std::string root = b->ExpandedText(values);
        double expected = EvalFormula(ctx, root, "Error");
        // SQR fails for negative values only, and the failed result still carries the evaluator's
        // value.
        EXPECT_EQ(s.Outcome, v < 0 ? FastOutcome::Failed : FastOutcome::Value) << root;
        EXPECT_EQ(s.Value, expected);
    }
}

// EvaluateRows works as many rows as both its results and its flags hold, and leaves whatever
// lies past the shorter of them alone.
TEST_F(CompiledFormulaTest, RowsAtOnceStopAtTheShorterOfResultsAndFlags) {
    auto f = CompiledFormula::Compile("{0}*2-{1}", "Error");
    ASSERT_TRUE(f);
    const double xs[] = {1.5, -2.25, 0, 7, 1e-300, -3};
    const double y = 0.1;
    // A stride of 1 walks xs row by row, while a stride of 0 repeats the single y for every row.
    const FastColumn slots[] = {{xs, 1}, {&y, 0}};
    // Equal sizes, fewer flags, fewer results, no results and no flags.
    const struct { size_t results, flags; } sizes[] = {{6, 6}, {6, 3}, {2, 6}, {0, 4}, {5, 0}};
    for (const auto& size : sizes) {
        const size_t rows = std::min(size.results, size.flags);
        std::vector<double> out(size.results, -12345.0);
        // Filled with the marks -12345 and 7, so that rows past the shorter span can be seen
        // untouched.
        std::vector<uint8_t> good(size.flags, 7);
        f->EvaluateRows(slots, out, good, scratch);
        for (size_t r = 0; r < rows; ++r) {
            const double values[] = {xs[r], y};
            FastResult alone = f->Evaluate(values, scratch);
            ASSERT_EQ(alone.Outcome, FastOutcome::Value);
            // Each row worked is flagged 1 and holds exactly the value Evaluate gives for that row
            // alone.
            EXPECT_EQ(good[r], 1) << r;
            EXPECT_EQ(std::bit_cast<uint64_t>(out[r]), std::bit_cast<uint64_t>(alone.Value)) << r;
        }
        for (size_t r = rows; r < out.size(); ++r) EXPECT_EQ(out[r], -12345.0) << r;
        for (size_t r = rows; r < good.size(); ++r) EXPECT_EQ(good[r], 7) << r;
    }
}

TEST(CompiledFormulaDifferential, RandomFormulasGiveWhatTheTextEvaluatorGives) {
    test::DifferentialCount count = test::RunDifferential(1213, 300000);
    // Each disagreement comes back as a readable example and is reported as its own failure.
    for (const std::string& example : count.Examples) ADD_FAILURE() << example;
    EXPECT_EQ(count.Differences, 0u);
    // The comparison means something only when the compiled path answers most cases itself,
    // failures included.
    EXPECT_GT(count.Values + count.Failures, count.Cases / 2);
    // More than 5% of cases must be failures and more than 25% values, so both compiled outcomes
    // are exercised.
    EXPECT_GT(count.Failures, count.Cases / 20);
    EXPECT_GT(count.Values, count.Cases / 4);
    // Over a tenth of the values must come from replays.
    EXPECT_GT(count.Replayed, count.Values / 10);
    std::printf(
        "%zu cases: %zu values (%zu replayed), %zu failures, %zu fell back, %zu not "
        "compiled\n",
        count.Cases, count.Values, count.Replayed, count.Failures, count.FellBack, count.Declined);
}

TEST(CompiledFormulaDifferential, SweepsChangingOneVariableAtATimeGiveWhatTheTextGives) {
    test::DifferentialCount count = test::RunSweepDifferential(2612, 200000);
    for (const std::string& example : count.Examples) ADD_FAILURE() << example;
    EXPECT_EQ(count.Differences, 0u);
    EXPECT_GT(count.Values, count.Cases / 4);
    // Most values must come from replays, where unchanged variables keep their steps' results.
    EXPECT_GT(count.Replayed, count.Values / 2);
    std::printf("%zu sweep cases: %zu values (%zu replayed), %zu failures, %zu fell back\n",
                count.Cases, count.Values, count.Replayed, count.Failures, count.FellBack);
}

TEST(CompiledFormulaDifferential, RowsAtOnceGiveWhatEachRowGivesAlone) {
    test::DifferentialCount count = test::RunRowsDifferential(3007, 200000);
    for (const std::string& example : count.Examples) ADD_FAILURE() << example;
    EXPECT_EQ(count.Differences, 0u);
    // Every row ends as a value, a failure or a fallback; formulas that did not compile are
    // counted apart.
    EXPECT_EQ(count.Values + count.Failures + count.FellBack, count.Cases);
    // Most rows must be answered, or the rows that replays leave unanswered prove nothing; and
    // some must be left, or the rows never took a course the tapes did not hold.
    EXPECT_GT(count.Values, count.Cases / 2);
    // More than 2% of rows must be left to the text evaluator.
    EXPECT_GT(count.Failures + count.FellBack, count.Cases / 50);
    std::printf(
        "%zu rows: %zu answered, %zu left (%zu failures, %zu fell back), %zu formulas "
        "not compiled\n",
        count.Cases, count.Values, count.Failures + count.FellBack, count.Failures, count.FellBack,
        count.Declined);
}

}  // namespace
}  // namespace tolvane
