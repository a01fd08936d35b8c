#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "formula/EvalFormula.h"
#include "support/ScriptedUi.h"
#include "workspace/NumberText.h"

namespace tolvane {
namespace {

// A formula, the text of the value it must give and, on failure, the error code (-1: none).
struct EvalCase {
    const char* formula;
    const char* value;
    int code;
};

class EvalFormulaTest : public ::testing::Test {
  protected:
    Workspace ws;
    test::ScriptedUi ui;
    FormulaContext ctx{ws, ui, {}};

    void Check(const EvalCase& c, std::string_view twin = "Error") {
        std::string text = c.formula;
        double value = EvalFormula(ctx, text, twin);
        EXPECT_EQ(NumberText(value), c.value) << c.formula;
        if (c.code < 0) {
            EXPECT_EQ(text, c.formula) << "a formula that works is left as passed";
        } else {
            EXPECT_EQ(text, "%" + std::string(c.formula) + " " + std::to_string(c.code));
        }
    }
};

TEST_F(EvalFormulaTest, OperatorsSignsAndNumbers) {
    const EvalCase cases[] = {
        {"-2^2", "4", -1},  // the sign belongs to the number
        {"0-2^2", "-4", -1},
        {"2^3^2", "64", -1},  // the first ^ is worked first
        {"2^-2", ".25", -1},
        {"2*-3", "-6", -1},
        {"3--2", "5", -1},
        {"3+-2", "1", -1},
        {"1.5E-3*2", ".003", -1},
        {"2D3", "2000", -1},
        {"1e3", "12.718281828459", -1},  // 1, then the constant e, then 3
        {"1/3*3", ".999999999999999", -1},
        {"2*+++3", "3", -1},
        {"2*+-3", "-3", -1},  // "+-3" is an empty operand: 2*0, then 0+-3
        {"+-3^2", "9", -1},
        {"2*-3^2", "18", -1},
        {"1.5E-3^2", "2.25E-06", -1},
        {"5-3^2", "-4", -1},
        {"10-2-3", "5", -1},
        {"8/2/2", "2", -1},
        {"2+3*4", "14", -1},
        {"7\\2", "3", -1},
        {"-7\\2", "-3", -1},  // truncated toward zero
        {"7.5\\2", "4", -1},  // operands rounded halves to even: 8\2
        {"6.5\\2", "3", -1},  // 6\2
        {"3*", "3", -1},      // a trailing operator is ignored
        {"1-", "1", -1},
        {"2^", "1", -1},  // nothing after ^ reads as 0
        {"1E+", "1", -1},
        {".", "0", -1},
        {"+", "0", -1},
        {"E5", "0", -1},
        {"-0", "0", -1},
        {"+5", "5", -1},
        {"Pi", "3.14159265358979", -1},
        {"2*Pi", "6.28318530717959", -1},
    };
    for (const EvalCase& c : cases) Check(c);
}

TEST_F(EvalFormulaTest, ParenthesesAndFunctions) {
    const EvalCase cases[] = {
        {"(((5)))", "5", -1},        {"(2+3)*4", "20", -1},
        {"3-(-2)", "5", -1},         {"(1+(2*(3+4)))", "15", -1},
        {"SIN(Pi/2)", "1", -1},      {"SIN", "0", -1},
        {"AB(-3)+IG(2.5)", "5", -1}, {"SQR(16)-LN(1)", "4", -1},
        {"EXP(0)*COS(0)", "1", -1},  {"LOG(10)", ".999999999999998", -1},
        {"LOG(100)", "2", -1},
    };
    for (const EvalCase& c : cases) Check(c);
    // A function binds only the number after it, so this is the square of the sine, worked
    // from the sine's 15-digit text.
    std::string text = "SIN(0.5)^2";
    double sine = NumberValue(NumberText(std::sin(0.5)));
    EXPECT_EQ(NumberText(EvalFormula(ctx, text, "Error")), NumberText(std::pow(sine, 2)));
}

TEST_F(EvalFormulaTest, FailuresCarryTheirCode) {
    const EvalCase cases[] = {
        {"", "0", 1},
        {"(2+3", "0", 1},
        {"1)+(2", "0", 1},  // equal counts, but the first "(" has no match
        {"1%2", "0", 2},
        {"12345!", "0", 4},
        {"99999!", "0", 4},
        {"171!", "0", 5},
        {"^3", "0", 7},
        {"*3", "0", 9},
        {"/3", "0", 9},
        {"4/0", "0", 9},
        {"4\\0", "0", 9},
        {"(-8)^0.5", "0", 9},
        {"2>1", "0", 9},
        {"1,2", "0", 9},
        {"DER(2,X)", "0", 9},  // no twin: no DER is found and its comma stays
        {"X-4", "0", 9},       // a step that cannot make progress
        {"IF-1-2", "0", 9},
        {"2+(1/0)", "0", 9},  // a failed sub-term
        {"1E400", "0", 0},    // too large for a double, wherever it is read
        {"2+1E400", "0", 0},
        {"2+(3+1E400)", "0", 9},  // a code-0 fault inside parentheses surfaces as 9
        {"1E300*1E300", "0", 0},
        {"1E308+1E308", "0", 0},
        {"0^-1", "0", 0},
        {"(-8)^1.5", "0", 0},
        {"2147483648\\1", "0", 0},  // integer division outside 32 bits
        {"-2147483648\\-1", "0", 0},
        {"5\\0.4", "0", 0},  // the divisor only rounds to 0
        {"SECH(1000)", "0", 0},
        {"ASEC(1E200)", "0", 0},
        {"ASIN(1)", "0", 0},
        {"ACOS(-1)", "0", 0},
        {"COT(0)", "0", 0},
        {"ACOS(1)", "0", 9},
        {"LN(0)", "0", 9},
        {"LOG(-1)", "0", 9},
        {"SQR(-1)", "0", 9},
        {"IG(40000)", "0", 9},
        {"IG(32767.4)", "0", 9},  // the range is checked before rounding
    };
    for (const EvalCase& c : cases) Check(c);
}

TEST_F(EvalFormulaTest, IfAndAtan2) {
    const EvalCase cases[] = {
        {"IF(1>2,10,20)", "20", -1},
        {"IF(2=2,10,20)", "10", -1},
        {"IF(1<2,IF(3>4,5,6),7)", "6", -1},
        {"IF(2>1,3,4)", "3", -1},
        {"IF(1<2,(3,4),5)", "0", 9},  // the comma inside parentheses is not an argument comma
        {"IF(1>=1,2,3)", "0", 9},     // ">=" is ">" followed by a term2 starting with "="
        {"IF(1,2,3)", "0", 9},        // no comparison
        {"IF(1>2,3)", "0", 9},        // a comma missing
        {"IF(1>2,3,4", "0", 9},       // no closing parenthesis
        {"IF(2>1,3,4)*IF(1>2,3,4)", "12", -1},
        {"ATAN2(1,1)", ".785398163397448", -1},
        {"ATAN2(-1,0)", "-3.14159265358979", -1},
        {"ATAN2(0,-2)", "-1.5707963267949", -1},
        {"ATAN2(0,2)", "1.5707963267949", -1},
        {"ATAN2(0,0)", "0", -1},
        {"ATAN2(1E-300,1E300)", "0", 0},  // y/x overflows
        {"ATAN2(1)", "0", 9},
    };
    for (const EvalCase& c : cases) Check(c);
    // Second quadrant: P + atan(y/x) with P as written.
    std::string text = "ATAN2(-1,1)";
    EXPECT_EQ(NumberText(EvalFormula(ctx, text, "Error")),
              NumberText(3.14159265358979 + std::atan(-1.0)));
}

TEST_F(EvalFormulaTest, Factorials) {
    const EvalCase cases[] = {
        {"5!", "120", -1},
        {"1!", "1", -1},
        {"10!", "3628800", -1},
        {"20!", "2.43290200817664E+18", -1},
        {"170!", "7.257415615308E+306", -1},
        {"2.5!", "2.12", -1},  // "!" takes only the digits: 2. then 5!
        {"3!^2", "36", -1},
        {"2*3!", "12", -1},
    };
    for (const EvalCase& c : cases) Check(c);
    EXPECT_TRUE(ui.transcript.empty());
}

TEST_F(EvalFormulaTest, FactorialOfZeroShowsItsMessage) {
    Check({"0!", "0", 1});
    Check({"!", "0", 1});
    ASSERT_EQ(ui.Messages().size(), 2u);
    EXPECT_EQ(ui.Messages()[0],
              "CALCULATE: Can't use Factorial (!) function for number less than 1");
}

TEST_F(EvalFormulaTest, TooDeepFailsWithCodeSix) {
    std::string deep = std::string(10000, '(') + "1" + std::string(10000, ')');
    std::string text = deep;
    EXPECT_EQ(EvalFormula(ctx, text, "Error"), 0);
    EXPECT_EQ(text, "%" + deep + " 6");

    std::string fine = std::string(50, '(') + "1+1" + std::string(50, ')');
    text = fine;
    EXPECT_EQ(EvalFormula(ctx, text, "Error"), 2);
    EXPECT_EQ(text, fine);
}

TEST_F(EvalFormulaTest, TooLongFailsWithCodeSix) {
    const std::string texts[] = {
        std::string(100001, '1'),
        std::string(50000, 'e'),  // each "e" becomes a 22-character number
        std::string(40000, 'e') + "*0",
    };
    for (const std::string& formula : texts) {
        std::string text = formula;
        EXPECT_EQ(EvalFormula(ctx, text, "Error"), 0);
        EXPECT_EQ(text, "%" + formula + " 6");
    }
    std::string fits;
    for (int i = 0; i < 2000; ++i) fits += "(e-e)+";  // 94 000 characters with the constants
    fits += "7";
    std::string text = fits;
    EXPECT_EQ(EvalFormula(ctx, text, "Error"), 7);
    EXPECT_EQ(text, fits);
}

TEST_F(EvalFormulaTest, LongSumsAreWorked) {
    std::string sum = "1";
    for (int i = 0; i < 20000; ++i) sum += i % 2 ? "+1" : "-+1";
    std::string text = sum;
    EXPECT_EQ(EvalFormula(ctx, text, "Error"), 1);  // 10000 times +1, 10000 times -1
    EXPECT_EQ(text, sum);
}

}  // namespace
}  // namespace tolvane
