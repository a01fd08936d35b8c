/*
 * Tests the DER and INT forms of the evaluator, run against variables stepped by the odometer. The
 * fixture loads the variables, marks all of them used, counts the combinations and resets the
 * integration state. Evaluate then writes each variable's current value in place of its name
 * before calling EvalFormula. When a form fails, EvalFormula rewrites the text to start with '%'
 * and end with a code, which the tests read back. INT asks the ui for a start value and keeps
 * running sums across calls until Integration.Reset.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "VariableFixture.h"
#include "formula/EvalFormula.h"
#include "formula/Sampling.h"
#include "support/ScriptedUi.h"
#include "workspace/NumberText.h"

namespace tolvane {
namespace {

using test::Variable;

// A record calculation in miniature: the variables are sampled by the odometer and the
// formula is written with their values, as the expansion hands it to the evaluator.
class SpecialFormsTest : public ::testing::Test {
  protected:
    Workspace ws;
    test::ScriptedUi ui;
    // Declared after ws and ui, since members are built in declaration order and the context is
    // given both.
    FormulaContext ctx{ws, ui, {}};

    void Use(const std::vector<VariableRecord>& vars) {
        for (size_t i = 0; i < vars.size(); ++i) ws.Var[static_cast<int>(i) + 1] = vars[i];
        ws.Var.MaxCalc();
        ws.Calc.Reset(ws.Var.Count());
        for (size_t i = 1; i <= vars.size(); ++i) ws.Calc.VarUsed[i] = 1;
        CountCombinations(ws);
        // Clears the integration state, so every INT asks for its start value again.
        ctx.Integration.Reset();
    }

    double Value(int v) const { return ws.Calc.VarValue[static_cast<size_t>(v)]; }

    // Evaluates twin with every variable written in as its current value.
    std::string Evaluate(const std::string& twin, double& value) {
        std::string text = twin;
        for (int v = 1; v <= ws.Var.Count(); ++v)
            text = SubstituteName(text, ws.Var[v].Name, NumberText(Value(v)));
        // text is passed by reference and may come back rewritten with '%' and a code; the
        // unsubstituted twin goes along as well.
        value = EvalFormula(ctx, text, twin);
        return text;
    }
};

TEST_F(SpecialFormsTest, DerivativeOfLinearVariable) {
    Use({Variable("X", 0, 10, 0, 11), Variable("Y", 1, 2, 0, 2)});
    for (int n = 0; n < 11; ++n) {
        NextCombination(ws);
        double x = Value(1);
        // Saved so the test can check that DER leaves the sample index where it found it.
        int k = ws.Calc.VarIndex[1];
        double value = 0;
        std::string text = Evaluate("DER(X*X,X)", value);
        ASSERT_NE(text[0], '%') << text;
        // ((x+1)^2 - (x-1)^2) / 2: at x = 5, (36 - 16) / 2 = 10.
        EXPECT_EQ(value, ((x + 1) * (x + 1) - (x - 1) * (x - 1)) / 2) << x;
        EXPECT_EQ(Value(1), x) << "DER puts the variable back";
        EXPECT_EQ(ws.Calc.VarIndex[1], k);
        // Y has no value inside the term, so it reads as 0.
        EXPECT_EQ(Evaluate("DER(X*Y,X)", value).substr(0, 1), "D");
        EXPECT_EQ(value, 0);
    }
}

TEST_F(SpecialFormsTest, DerivativeOfLogarithmicVariable) {
    Use({Variable("X", 1, 100, 1, 3)});
    // Over 1..100 with 3 samples the points are 1, 10^0.5, 10, 10^1.5 and 100.
    ASSERT_EQ(ws.Calc.ComboCount, 5);
    for (int k = 0; k < 5; ++k) {
        NextCombination(ws);
        // The distances to the neighbouring points of the logarithmic grid; at k = 0 the back step
        // reaches below the Minimum.
        double back = std::pow(10.0, k / 2.0) - std::pow(10.0, (k - 1) / 2.0);
        double forward = std::pow(10.0, (k + 1) / 2.0) - std::pow(10.0, k / 2.0);
        double x = Value(1);
        // The neighbours are rounded through NumberText first, so the expected quotient is built
        // from the same rounded values the evaluator sees.
        double f1 = NumberValue(NumberText(x - back));
        double f2 = NumberValue(NumberText(x + forward));
        double value = 0;
        Evaluate("DER(X,X)*1", value);
        EXPECT_EQ(NumberText(value), NumberText((f2 - f1) / (back + forward))) << k;
        EXPECT_NEAR(value, 1, 1e-12);
    }
}

TEST_F(SpecialFormsTest, NestedDerivatives) {
    Use({Variable("X", 0, 10, 0, 11)});
    // After four steps X is at 3.
    for (int n = 0; n < 4; ++n) NextCombination(ws);
    double value = 0;
    Evaluate("DER(DER(X*X*X,X),X)", value);
    EXPECT_EQ(value, 6 * Value(1));  // central differences of x^3 at steps of 1 give 6x

    // Each level works its term twice; deep nesting runs out of work allowed, not for ever.
    std::string deep;
    // With 25 levels the term would be worked 2^25 times; the evaluator stops with code 6 and
    // gives 0.
    for (int i = 0; i < 25; ++i) deep += "DER(";
    deep += "X*X";
    for (int i = 0; i < 25; ++i) deep += ",X)";
    std::string text = Evaluate(deep, value);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(text.substr(text.size() - 2), " 6");
    EXPECT_EQ(Value(1), 3) << "DER puts the variable back";
}

TEST_F(SpecialFormsTest, UnreadableFormsFailWithNine) {
    Use({Variable("X", 0, 10, 0, 11)});
    NextCombination(ws);
    // In order: an unknown variable, a missing second argument (for both forms), and a missing
    // closing parenthesis.
    const char* cases[] = {"DER(X*X,Z)", "DER(X*X)", "INT(X,Z)", "INT(X)", "DER(X,X"};
    for (const char* twin : cases) {
        double value = 1;
        std::string text = Evaluate(twin, value);
        EXPECT_EQ(value, 0) << twin;
        EXPECT_EQ(text.substr(text.size() - 2), " 9") << twin;
    }
}

TEST_F(SpecialFormsTest, IntegralOfOneIsTheVariable) {
    Use({Variable("T", 0, 10, 0, 11)});
    for (int n = 0; n < 11; ++n) {
        NextCombination(ws);
        double value = 0;
        // No value is scripted, so the prompt's default of 0 becomes the start value, and summing
        // 1 over T in steps of 1 gives T.
        std::string text = Evaluate("INT(1,T)", value);
        EXPECT_EQ(NumberText(value), NumberText(Value(1))) << text;
    }
    // The start value is asked once for the whole run: one beep, then one prompt titled with the
    // form.
    ASSERT_EQ(ui.transcript.size(), 2u);
    EXPECT_EQ(ui.transcript[0].kind, "beep");
    EXPECT_EQ(ui.transcript[1].kind, "prompt");
    EXPECT_EQ(ui.transcript[1].title, "Please enter the initial value of the integral INT(1,T)");
    EXPECT_EQ(ui.transcript[1].text, "0");
}

TEST_F(SpecialFormsTest, IntegralRunsSeparatelyForEachCombinationOfTheOthers) {
    // X changes fastest, so every value of T is met once per X: the lines of the table.
    Use({Variable("X", 1, 3, 0, 3), Variable("T", 0, 4, 0, 5), Variable("Y", 0, 1, 0, 2)});
    // The start value the prompt will return.
    ui.values.push_back("2");
    // 3 x 5 x 2 = 30 combinations. For each X and Y the sum restarts, so the result is 2 + X*T,
    // with Y added outside the integral.
    for (int n = 0; n < 30; ++n) {
        NextCombination(ws);
        double value = 0;
        std::string text = Evaluate("INT(X,T)+Y", value);
        EXPECT_EQ(value, 2 + Value(1) * Value(2) + Value(3)) << text;
    }
}

TEST_F(SpecialFormsTest, TwoIntegralsOverOneVariableKeepTheirOwnSums) {
    Use({Variable("T", 0, 4, 0, 5)});
    // Start values are handed out in the order the integrals appear, 1 to the first and 10 to the
    // second.
    ui.values = {std::string("1"), std::string("10")};
    for (int n = 0; n < 5; ++n) {
        NextCombination(ws);
        double value = 0;
        Evaluate("INT(1,T)+INT(2*T,T)", value);
        // The sum of 2T over steps of 1 gives exactly T^2 at each point.
        EXPECT_EQ(value, 1 + Value(1) + 10 + Value(1) * Value(1)) << Value(1);
    }
    EXPECT_EQ(ui.transcript.size(), 3u);  // one beep, two start values
}

TEST_F(SpecialFormsTest, StartValuesAreAskedAgainAfterReset) {
    Use({Variable("T", 0, 1, 0, 2)});
    NextCombination(ws);
    double value = 0;
    Evaluate("INT(T,T)", value);
    ctx.Integration.Reset();
    Evaluate("INT(T,T)", value);
    // Beep and prompt before the reset, and the same two again after it.
    EXPECT_EQ(ui.transcript.size(), 4u);
    EXPECT_EQ(ui.transcript[3].kind, "prompt");
}

TEST_F(SpecialFormsTest, IntegralOutsideTheStandardOrderIsRefused) {
    Use({Variable("T", 0, 1, 0, 2)});
    NextCombination(ws);
    // The same sample evaluated again and again fills the lines; past them it fails.
    double value = 0;
    std::string text;
    // Stops at the first refusal, which is expected within ten evaluations of the same point.
    for (int n = 0; n < 10 && (text.empty() || text[0] != '%'); ++n)
        text = Evaluate("INT(T,T)", value);
    EXPECT_EQ(text, "%INT((0),(0)) 9");
}

TEST_F(SpecialFormsTest, IntegralUnderQuickCalcIsRefused) {
    Use({Variable("T", 0, 10, 0, 11)});
    // With Quick Calc on, INT is refused with code 1 rather than asking for a start value.
    ws.Prefs.QCalcOn = 1;
    NextCombination(ws);
    for (int n = 0; n < 2; ++n) {
        double value = 1;
        std::string text = Evaluate("INT(1,T)", value);
        EXPECT_EQ(text, "%INT(1,(0)) 1");
        EXPECT_EQ(value, 0);
    }
    // Two refusals produce a single message.
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{
                                 "CALCULATE:   Can't use integrate (INT) function for Quick Calc"});
}

}  // namespace
}  // namespace tolvane
