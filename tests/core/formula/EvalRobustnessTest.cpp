// Random and hostile texts: every one must come back with a value and its text unchanged, or
// with the error marker, without crashing or hanging.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "formula/EvalFormula.h"
#include "formula/Sampling.h"
#include "support/ScriptedUi.h"

namespace tolvane {
namespace {

// Each case needs exactly one variable X running from 1 to 3 in 3 samples.
class EvalRobustnessTest : public ::testing::Test {
  protected:
    Workspace ws;
    test::ScriptedUi ui;
    FormulaContext ctx{ws, ui, {}};

    // The steps run in order: store the record, MaxCalc, reset the calculation with variable 1
    // marked used, count the combinations, then step to the first combination.
    void SetUp() override {
        VariableRecord x;
        x.Name = "X";
        x.Minimum = 1;
        x.Maximum = 3;
        x.Samples = 3;
        ws.Var[1] = x;
        ws.Var.MaxCalc();
        ws.Calc.Reset(1);
        ws.Calc.VarUsed[1] = 1;
        CountCombinations(ws);
        NextCombination(ws);
    }

    // Evaluates text with the given twin and checks the outcome's form.
    void Survives(const std::string& formula, std::string_view twin) {
        std::string text = formula;
        double value = EvalFormula(ctx, text, twin);
        ASSERT_TRUE(std::isfinite(value)) << formula.substr(0, 200);
        if (text == formula) return;
        ASSERT_EQ(value, 0) << formula.substr(0, 200);
        // Guarantees at least one character after the marker before the code is cut out.
        ASSERT_GE(text.size(), formula.size() + 3);
        ASSERT_EQ(text.substr(0, formula.size() + 2), "%" + formula + " ")
            << formula.substr(0, 200);
        std::string code = text.substr(formula.size() + 2);
        ASSERT_TRUE(code.size() == 1 && code[0] >= '0' && code[0] <= '9') << code;
        ASSERT_NE(code, "8");
    }
};

// Fragments joined at random into formula-like texts; "-" appears twice and so is drawn twice as
// often, and the control bytes and tab test characters outside the formula alphabet.
const std::vector<std::string> Pieces = {
    "0",    "1",   "2",     "7",     "9",    ".",    "5.5", "1E3", "2D-2", "E",      "D",
    "e",    "Pi",  "+",     "-",     "*",    "/",    "\\",  "^",   "!",    "(",      ")",
    ",",    "<",   ">",     "=",     "%",    " ",    "X",   "(2)", "IF(",  "ATAN2(", "DER(",
    "INT(", "SIN", "ASINH", "IG",    "LOG",  "SQR",  "AB",  "EXP", "COTH", "1E400",  "-",
    "--",   "+-",  "170!",  "12345", "\x01", "\xff", "\t",  "_"};

TEST_F(EvalRobustnessTest, RandomTexts) {
    // Fixed seeds keep every run's texts the same, so a failure can be repeated.
    std::mt19937 random(20261213);
    std::uniform_int_distribution<size_t> piece(0, Pieces.size() - 1);
    std::uniform_int_distribution<int> length(0, 40);
    for (int n = 0; n < 4000; ++n) {
        std::string text;
        for (int i = length(random); i > 0; --i) text += Pieces[piece(random)];
        // Odd rounds pass "Error" as the twin, even rounds the text itself.
        Survives(text, n % 2 ? std::string_view("Error") : std::string_view(text));
    }
}

TEST_F(EvalRobustnessTest, RandomBytes) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(0, 64);
    for (int n = 0; n < 2000; ++n) {
        std::string text;
        for (int i = length(random); i > 0; --i) text += static_cast<char>(byte(random));
        Survives(text, text);
    }
}

TEST_F(EvalRobustnessTest, HostileTexts) {
    // Appends whole copies only while they fit, so "1+" with 100000 gives 50000 copies of exactly
    // 100000 characters before the trailing "1".
    auto repeat = [](std::string_view s, size_t total) {
        std::string out;
        while (out.size() + s.size() <= total) out += s;
        return out;
    };
    // Texts sit near 100000 characters or nest tens of thousands of levels deep, some just over a
    // length limit and some with unmatched parentheses or commas.
    const std::vector<std::string> texts = {
        repeat("1+", 100000) + "1",
        repeat("+-", 100000),
        repeat("+--", 99999),
        repeat("2*", 99998) + "1",
        repeat("(1)+", 99996) + "1",
        repeat("SIN", 99999),
        repeat("9!", 100000),
        repeat("X-", 100000),
        repeat("(", 50000) + repeat(")", 50000),
        repeat("(", 10000) + "1" + repeat(")", 9999),
        repeat("IF(", 30000),
        repeat("IF(1>2,", 70000) + "3" + repeat(",4)", 29997),
        repeat("ATAN2(", 30000) + "1" + repeat(",1)", 30000),
        repeat("DER(X,", 30000) + "X" + repeat(")", 30000),
        repeat("INT(X,", 30000) + "X" + repeat(")", 30000),
        repeat("1", 100000),
        repeat(".", 100000),
        repeat("1E", 100000),
        repeat("1", 100001),
        repeat("e", 100000),
        repeat("Pi*", 99999),
        repeat("SIN1*", 100000),
        repeat("COS", 99999),
    };
    for (const std::string& text : texts) {
        Survives(text, "Error");
        // Only DER and INT read the twin.
        if (text.find("DER(") != std::string::npos || text.find("INT(") != std::string::npos)
            Survives(text, text);
    }
}

}  // namespace
}  // namespace tolvane
