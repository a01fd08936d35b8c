// tolvane-cli eval, run as a program.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/CliRunner.h"

namespace {

using tolvane::test::CliRun;
using tolvane::test::RunCli;

// An output line is the value, a tab and the formula; a formula that fails gives 0, a tab, then %
// before the formula and a space and a number.
struct LineCase {
    const char* formula;
    const char* line;  // the expected output line, without its line feed
};

const LineCase Lines[] = {
    {"2^3^2", "64\t2^3^2"},
    {"-2^2", "4\t-2^2"},
    {"1/3*3", ".999999999999999\t1/3*3"},
    {"IF(1<2,IF(3>4,5,6),7)", "6\tIF(1<2,IF(3>4,5,6),7)"},
    {"4/0", "0\t%4/0 9"},
    {"(2+3", "0\t%(2+3 1"},
    {"0!", "0\t%0! 1"},
    {"170!", "7.257415615308E+306\t170!"},
    {"1E400", "0\t%1E400 0"},
    {"", "0\t% 1"},
    // There are no variables: a DER or INT is read as a calculation reads it, and fails.
    {"DER(1)", "0\t%DER(1) 9"},
    {"DER(1)+1", "0\t%DER(1)+1 9"},
    {"INT(1)", "0\t%INT(1) 9"},
    {"DER(X*X,X)", "0\t%DER(X*X,X) 9"},
    {"IF(1<2,DER(1),3)", "0\t%IF(1<2,DER(1),3) 9"},
};

// All the formulas go through one run on standard input, so the output must keep their order with
// exactly one line each.
TEST(EvalCommand, StdinGivesOneLinePerFormula) {
    std::string input, expected;
    for (const LineCase& c : Lines) {
        input += std::string(c.formula) + "\n";
        expected += std::string(c.line) + "\n";
    }
    CliRun run = RunCli("eval --stdin", input);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, expected);
}

TEST(EvalCommand, FormulasAsArguments) {
    // The -- ends the options, so '--2' is read as a formula; --precision and its value go before
    // the formulas.
    CliRun run = RunCli("eval --precision 5 '2*-3' '3--2' 'SIN' -- '--2'");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "-6\t2*-3\n5\t3--2\n0\tSIN\n2\t--2\n");
}

// Only the \r before each line feed is dropped, so the formulas echo as 1+1 and 2*3.
TEST(EvalCommand, CarriageReturnsOfWindowsLinesAreDropped) {
    CliRun run = RunCli("eval --stdin", "1+1\r\n2*3\r\n");
    EXPECT_EQ(run.out, "2\t1+1\n6\t2*3\n");
}

TEST(EvalCommand, UsageErrors) {
    // Each call is malformed in its own way; none may write anything to standard output.
    const char* cases[] = {"eval", "eval --precision 4 1", "eval --precision", "eval --stdin 1+1"};
    for (const char* args : cases) {
        CliRun run = RunCli(args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_EQ(run.out, "") << args;
    }
}

TEST(EvalCommand, ManyLines) {
    std::ostringstream input;
    // Line i is i+1, so output line n must read n+1, a tab and the formula: 0+1 gives "1\t0+1".
    for (int i = 0; i < 200000; ++i) input << i << "+1\n";
    CliRun run = RunCli("eval --stdin", input.str());
    EXPECT_EQ(run.status, 0);
    std::istringstream lines(run.out);
    std::string line;
    int n = 0;
    bool allRight = true;
    while (std::getline(lines, line)) {
        // Every line is still counted after a mismatch, so the total checked below stays right.
        allRight = allRight && line == std::to_string(n + 1) + "\t" + std::to_string(n) + "+1";
        ++n;
    }
    EXPECT_EQ(n, 200000);
    EXPECT_TRUE(allRight);
}

}  // namespace
