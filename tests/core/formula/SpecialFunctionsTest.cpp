/*
 * Checks each row of the function table: through ApplyFunction directly, through the evaluator by
 * name, at the edges of each domain, and for the two helpers RoundHalfEven and Factorial.
 * ValueCases gives each function's result worked out independently with the standard library.
 * RowOf turns a name into the row number that ApplyFunction takes. A FunctionResult carries a
 * Value and a Code, and Ok() reports success.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "formula/EvalFormula.h"
#include "formula/Keywords.h"
#include "formula/SpecialFunctions.h"
#include "support/ScriptedUi.h"
#include "workspace/NumberText.h"

namespace tolvane {
namespace {

// A function by name, an argument, and the value its written formula gives, worked here with
// the standard library.
struct FunctionCase {
    const char* name;
    double x;
    double expected;
};

// ACOS(0) is checked to return exactly this constant, and the ACOS and ACOT expectations are built
// on it.
constexpr double Q = 1.57079637050629;

// IG rounds to the nearest integer with halves going to the even one: -2.5 gives -2, 3.5 gives 4.
const FunctionCase ValueCases[] = {
    {"ASINH", 0.5, std::log(0.5 + std::sqrt(1.25))},
    {"ACOSH", 2, std::log(2 + std::sqrt(3.0))},
    {"ATANH", 0.5, std::log(1.5 / 0.5) / 2},
    {"ASECH", 0.5, std::log((std::sqrt(0.75) + 1) / 0.5)},
    {"ACSCH", -2, std::log((-std::sqrt(5.0) + 1) / -2)},
    {"ACOTH", 3, std::log(4.0 / 2) / 2},
    {"ASIN", 0.5, std::atan(0.5 / std::sqrt(0.75))},
    {"ACOS", 0.5, Q - std::atan(0.5 / std::sqrt(0.75))},
    {"ASEC", 2, std::atan(std::sqrt(3.0))},
    {"ACSC", 2, std::atan(1 / std::sqrt(3.0))},
    {"ACOT", 2, std::atan(-2.0) + Q},
    {"ATAN", 2, std::atan(2.0)},
    {"SINH", 1, (std::exp(1.0) - std::exp(-1.0)) / 2},
    {"TANH", 1, (std::exp(1.0) - std::exp(-1.0)) / (std::exp(1.0) + std::exp(-1.0))},
    {"SECH", 1, 2 / (std::exp(1.0) + std::exp(-1.0))},
    {"CSCH", 1, 2 / (std::exp(1.0) - std::exp(-1.0))},
    {"COTH", 1, (std::exp(1.0) + std::exp(-1.0)) / (std::exp(1.0) - std::exp(-1.0))},
    {"COSH", 1, (std::exp(1.0) + std::exp(-1.0)) / 2},
    {"SEC", 1, 1 / std::cos(1.0)},
    {"CSC", 1, 1 / std::sin(1.0)},
    {"COT", 1, 1 / std::tan(1.0)},
    {"SIN", 1, std::sin(1.0)},
    {"COS", 1, std::cos(1.0)},
    {"TAN", 1, std::tan(1.0)},
    {"EXP", 1, std::exp(1.0)},
    {"SQR", 2, std::sqrt(2.0)},
    {"LOG", 1000, std::log(1000.0) / 2.30258509299405},
    {"LN", 2, std::log(2.0)},
    {"AB", -2.5, 2.5},
    {"IG", -2.5, -2},
    {"IG", 3.5, 4},
    {"IG", -3.6, -4},
};

// Rows are numbered from 1; an unknown name gives 0.
int RowOf(std::string_view name) {
    for (size_t i = 0; i < FunctionTable.size(); ++i)
        if (FunctionTable[i] == name) return static_cast<int>(i) + 1;
    return 0;
}

TEST(SpecialFunctions, EachRowComputesItsFormula) {
    for (const FunctionCase& c : ValueCases) {
        FunctionResult r = ApplyFunction(RowOf(c.name), c.x);
        ASSERT_TRUE(r.Ok()) << c.name;
        // Compared within a few units in the last place, since the library may round differently
        // from the written formula.
        EXPECT_DOUBLE_EQ(r.Value, c.expected) << c.name << "(" << c.x << ")";
    }
}

// Several names hold shorter ones (ACOSH holds COSH, which holds COS), and each must still reach
// its own row through the evaluator.
TEST(SpecialFunctions, TheEvaluatorFindsLongerNamesFirst) {
    Workspace ws;
    test::ScriptedUi ui;
    FormulaContext ctx{ws, ui, {}};
    for (const FunctionCase& c : ValueCases) {
        std::string text = std::string(c.name) + "(" + NumberText(c.x) + ")";
        double value = EvalFormula(ctx, text, "Error");
        // Compared as formatted text, since the argument itself passes through NumberText.
        EXPECT_EQ(NumberText(value), NumberText(c.expected)) << text;
    }
}

// An argument outside the function's domain fails with 9; a fault inside its formula with 0.
struct DomainCase {
    const char* name;
    double x;
    int code;
};

TEST(SpecialFunctions, DomainsAndArithmeticFaults) {
    // IG accepts only results that fit from -32768 to 32767, so 32767.4 fails while -32768 is
    // allowed; overflows and divisions by zero inside a formula give code 0.
    const DomainCase cases[] = {
        {"ACOS", 1, 9},     {"SQR", -1, 9},      {"LOG", 0, 9},       {"LN", -1, 9},
        {"IG", 32767.4, 9}, {"IG", -32768.5, 9}, {"IG", 40000, 9},    {"ASIN", 1, 0},
        {"ACOS", -1, 0},    {"ASIN", 2, 0},      {"ACOSH", 0.5, 0},   {"ATANH", 1, 0},
        {"ASECH", 0, 0},    {"ACOTH", 1, 0},     {"ASEC", 1e200, 0},  {"SECH", 1000, 0},
        {"TANH", 1000, 0},  {"COSH", 1000, 0},   {"EXP", 1000, 0},    {"CSC", 0, 0},
        {"CSCH", 0, 0},     {"ACSCH", 0, 0},     {"ASINH", 1e200, 0}, {"ACSC", 1, 0},
    };
    for (const DomainCase& c : cases) {
        FunctionResult r = ApplyFunction(RowOf(c.name), c.x);
        EXPECT_EQ(static_cast<int>(r.Code), c.code) << c.name << "(" << c.x << ")";
    }
    EXPECT_TRUE(ApplyFunction(RowOf("IG"), 32767.5).Ok() == false);
    EXPECT_EQ(ApplyFunction(RowOf("IG"), -32768).Value, -32768);
    EXPECT_EQ(ApplyFunction(RowOf("ACOS"), 0).Value, Q);
}

TEST(SpecialFunctions, RoundHalfEven) {
    // Ties go to the even neighbour, 170.5 to 170; anything else goes to the nearest integer.
    const double cases[][2] = {{2.5, 2},    {3.5, 4}, {-2.5, -2}, {-3.5, -4},  {0.5, 0},
                               {1.4999, 1}, {2.6, 3}, {-0.4, 0},  {170.5, 170}};
    for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c[0]), c[1]) << c[0];
}

TEST(SpecialFunctions, FactorialMultipliesDownwards) {
    test::ScriptedUi ui;
    // Multiplying upwards differs in the 15th digit for 24 values of n; the written order is
    // kept.
    double upwards = 1;
    int differing = 0;
    for (int n = 1; n <= 170; ++n) {
        upwards *= n;
        if (NumberText(Factorial(ui, n)) != NumberText(upwards)) ++differing;
    }
    EXPECT_EQ(differing, 24);
    EXPECT_EQ(NumberText(Factorial(ui, 170)), "7.257415615308E+306");
    // The argument is rounded first; nothing is shown to the user for valid input.
    EXPECT_EQ(Factorial(ui, 4.5), 24);  // 4.5 rounds to 4
    EXPECT_TRUE(ui.transcript.empty());
    // An argument that rounds below 1 gives -1 and shows one message.
    EXPECT_EQ(Factorial(ui, 0.5), -1);  // rounds to 0
    EXPECT_EQ(ui.Messages(),
              std::vector<std::string>{
                  "CALCULATE: Can't use Factorial (!) function for number less than 1"});
}

}  // namespace
}  // namespace tolvane
