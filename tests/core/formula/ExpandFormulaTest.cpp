#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "formula/ExpandFormula.h"
#include "formula/Sampling.h"
#include "support/ScriptedUi.h"
#include "workspace/FormatValue.h"
#include "workspace/NumberText.h"

namespace tolvane {
namespace {

struct RecordRow {
    std::string name, formula;
};
struct VariableRow {
    std::string name;
    double value;
    std::string type = "Stat";
};

// Records the progress-window calls the circular solve makes.
class IterationUi : public test::ScriptedUi {
  public:
    std::vector<std::string> labels;
    bool stopShown = false;
    void ShowIteration(bool shown, std::string_view text) override {
        if (shown) labels.emplace_back(text);
    }
    void ShowStopIteration(bool shown) override { stopShown = shown; }
};

class Expansion : public ::testing::Test {
  protected:
    Workspace ws;
    IterationUi ui;
    FormulaContext ctx{ws, ui, {}};
    ExpansionState st;

    // Fresh tables holding just these records and variables.
    void Build(const std::vector<RecordRow>& records, const std::vector<VariableRow>& vars) {
        ws.Work = RecordTable<WorksheetRecord>();
        ws.Var = RecordTable<VariableRecord>();
        ws.Work.Resize(std::max(MinimumRows, static_cast<int>(records.size())));
        for (size_t i = 0; i < records.size(); ++i) {
            auto& r = ws.Work[static_cast<int>(i) + 1];
            r.Name = records[i].name;
            r.Formula = records[i].formula;
        }
        for (size_t i = 0; i < vars.size(); ++i) {
            auto& v = ws.Var[static_cast<int>(i) + 1];
            v.Name = vars[i].name;
            v.Minimum = v.Maximum = vars[i].value;
            v.Type = vars[i].type;
        }
        ws.Work.MaxCalc();
        ws.Var.MaxCalc();
        ws.Calc.Reset(ws.Var.Count());
        for (size_t i = 0; i < vars.size(); ++i) ws.Calc.VarValue[i + 1] = vars[i].value;
    }

    void SetScanOnly(bool on) { ws.Calc.VarValue[0] = on ? 1 : 0; }

    // One top-level expansion of record `rec`'s formula, as a calculation makes it.
    double Calculate(int rec, int mode = 1) {
        ws.Calc.CalcRec = rec;
        text = ws.Work[rec].Formula;
        return Expand(mode);
    }
    double Expand(int mode = 1) {
        st.Reset(ws.Work.Count());
        double result = -999;
        ExpandFormula(ctx, st, text, result, mode);
        return result;
    }
    std::string Shown(const char* numberText) {
        return FormatValue(numberText, ws.DisplayPrecision);
    }
    int Occurrences(const std::string& hay, const std::string& needle) {
        int n = 0;
        for (size_t p = hay.find(needle); p != std::string::npos; p = hay.find(needle, p + 1)) ++n;
        return n;
    }

    std::string text;
};

TEST_F(Expansion, NamesResolveRecordThenVariableThenKeyword) {
    struct Case {
        std::vector<RecordRow> records;
        std::vector<VariableRow> vars;
        const char* formula;
        double value;
        const char* undefined;
    };
    const Case cases[] = {
        // a record shadows a variable of the same name
        {{{"A", "2"}}, {{"A", 5}}, "A*10", 20, ""},
        // a variable shadows a keyword
        {{}, {{"SIN", 3}}, "SIN+1", 4, ""},
        // a keyword stays for the evaluator
        {{}, {{"X", 0}}, "SIN(X)+1", 1, ""},
        {{}, {}, "Q+1", 1, "+Q+"},
        {{}, {}, "Q+Q*B+Q+2", 2, "+Q++B+"},
        // names are case-sensitive
        {{}, {{"a", 4}}, "a+A", 4, "+A+"},
        // a record name is found without its leading blanks
        {{{"  R1", "7"}}, {}, "R1*2", 14, ""},
        // E1 is a name, not an exponent; 2E1 is a number
        {{}, {{"E1", 4}}, "E1*2", 8, ""},
        {{}, {{"E1", 4}}, "2E1+E1", 24, ""},
        {{}, {{"E1", 4}}, "1E+1*E1", 40, ""},
        {{}, {}, "E1+1", 1, "+E1+"},
        // whole words only, and "_" after the name keeps it apart
        {{}, {{"X", 5}, {"XA", 1}, {"X_1", 10}}, "X*XA+X_1", 15, ""},
        {{}, {{"X", 5}}, "X*XA+X_1", 0, "+XA++X_1+"},
        // a number written in place of a name is read as a whole
        {{}, {{"X", 1e20}}, "X/X+X*0", 1, ""},
        {{}, {{"N", -3}}, "2*N", -6, ""},
        {{}, {}, "  1 +  2 ", 3, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        Build(c.records, c.vars);
        ws.CancelWord = Cancel::None;
        st.UndefinedTerms.clear();
        text = c.formula;
        EXPECT_DOUBLE_EQ(Expand(0), c.value);
        EXPECT_EQ(st.UndefinedTerms, c.undefined);
        EXPECT_EQ(ws.CancelWord, Cancel::None);
    }
}

// DER and INT find their variable in the formula as written, which the expansion hands over.
TEST_F(Expansion, SpecialFormsGetTheUnexpandedFormula) {
    Build({{"R1", "DER(X*X,X)"}, {"R2", "DER(R3,X)+1"}, {"R3", "X*X"}}, {{"X", 0}});
    ws.Var[1].Maximum = 10;
    ws.Var[1].Samples = 11;
    ws.Calc.VarUsed[1] = 1;
    CountCombinations(ws);
    for (int k = 0; k <= 5; ++k) NextCombination(ws);
    ASSERT_EQ(ws.Calc.VarValue[1], 5);
    // ((5+1)^2 - (5-1)^2) / 2
    EXPECT_DOUBLE_EQ(Calculate(1), 10);
    EXPECT_EQ(text, "DER((5)*(5),(5))");
    // The twin names R3; DER writes R3's formula out in its term, so the slope is R3's.
    EXPECT_DOUBLE_EQ(Calculate(2), 11);
}

// A formula without names is worked by a record's calculation exactly as the evaluator alone
// works it with TwinOfFormula (as tolvane-cli eval does): a DER or INT with no variable to read
// fails there as it does in the record.
TEST_F(Expansion, FormulasWithoutNamesFailAloneAsInARecord) {
    struct Case {
        const char* formula;
        const char* left;  // the text the record's calculation leaves
    };
    const Case cases[] = {
        {"DER(1)", "%DER(1) 9"},
        {"DER(1)+1", "%DER(1)+1 9"},
        {"2*DER(2,3)", "%2*DER(2,3) 9"},
        {"INT(1)", "%INT(1) 9"},
        {"IF(1<2,DER(1),4)", "%IF(1<2,DER(1),4) 9"},
        {"IF(1<2,3,4)", "IF(1<2,3,4)"},
        {"1/3*3", "1/3*3"},
    };
    Build({{"R", ""}}, {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        ws.Work[1].Formula = c.formula;
        ws.CancelWord = Cancel::None;
        double inRecord = Calculate(1, 0);
        EXPECT_EQ(text, c.left);
        std::string alone = c.formula;
        double value = EvalFormula(ctx, alone, TwinOfFormula(c.formula, c.formula));
        EXPECT_EQ(alone, text);
        EXPECT_EQ(value, inRecord);
    }
}

// DER of a record is the slope of the record's formula, at every sample point: the records in
// the term are written out as their formulas, down to the variables.
TEST_F(Expansion, DerivativeOfARecordIsTheSlopeOfItsFormula) {
    struct Case {
        const char* label;
        std::vector<RecordRow> records;  // the first one is calculated
        const char* writtenOut;          // the same term with the formulas written in
        double slopeAt0, slopeAt5;       // at sample 0 and sample 5 of X (0..10, step 1)
    };
    const Case cases[] = {
        {"square", {{"D", "DER(R3,X)"}, {"R3", "X*X"}}, "DER(X*X,X)", 0, 10},
        {"chain", {{"D", "DER(R3,X)"}, {"R3", "R2 + X"}, {"R2", "3*X"}}, "DER(3*X+X,X)", 4, 4},
        {"record twice",
         {{"D", "DER(R6,X)"}, {"R6", "R2*R2"}, {"R2", "3*X"}},
         "DER((3*X)*(3*X),X)",
         0,
         90},
        {"inside a term",
         {{"D", "DER(2*R3-R2,X)+1"}, {"R3", "X*X"}, {"R2", "3*X"}},
         "DER(2*X*X-3*X,X)+1",
         -2,
         18},
        {"not a function of X", {{"D", "DER(R4,X)"}, {"R4", "Y*2+7"}}, "DER(Y*2+7,X)", 0, 0},
        {"a constant", {{"D", "DER(R5,X)"}, {"R5", "7"}}, "DER(7,X)", 0, 0},
        {"a record naming DER",
         {{"D", "DER(R7,X)"}, {"R7", "DER(X*X*X,X)"}},
         "DER(DER(X*X*X,X),X)",
         0,
         30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<RecordRow> records = c.records;
        records.push_back({"W", c.writtenOut});
        Build(records, {{"X", 0}, {"Y", 3}});
        ws.Var[1].Maximum = 10;
        ws.Var[1].Samples = 11;
        ws.Calc.VarUsed[1] = 1;
        CountCombinations(ws);
        int written = static_cast<int>(records.size());
        for (int k = 0; k <= 10; ++k) {
            NextCombination(ws);
            ws.CancelWord = Cancel::None;
            double slope = Calculate(1);
            EXPECT_EQ(ws.CancelWord, Cancel::None) << k;
            EXPECT_DOUBLE_EQ(slope, Calculate(written)) << k;
            if (k == 0) {
                EXPECT_DOUBLE_EQ(slope, c.slopeAt0);
            }
            if (k == 5) {
                EXPECT_DOUBLE_EQ(slope, c.slopeAt5);
            }
        }
    }
}

TEST_F(Expansion, DerivativeOfARecordFollowsTheRulesOfTheExpansion) {
    Build({{"D", "DER(R8,X)"},
           {"R8", "X*Q"},
           {"C", "DER(R9,X)"},
           {"R9", "R9/2+X"},
           {"E", "DER(R10,X)"},
           {"R10", ""}},
          {{"X", 4}});
    ws.Calc.VarUsed[1] = 1;
    ws.Calc.VarStep[1] = 1;
    // An undefined term of the record is found as anywhere else.
    SetScanOnly(true);
    Calculate(1);
    EXPECT_EQ(st.UndefinedTerms, "+Q+");
    SetScanOnly(false);
    // A circular record is solved first and ends; a record without a formula fails.
    ws.Work[4].Estimate = 1;
    double slope = Calculate(3);
    EXPECT_EQ(ws.CancelWord, Cancel::None);
    EXPECT_TRUE(std::isfinite(slope));
    EXPECT_NEAR(ws.Work[4].Estimate, 8, 1e-6);
    Calculate(5);
    EXPECT_EQ(ws.CancelWord, Cancel::Error);
    EXPECT_EQ(st.Depth, 0);
}

// Records naming each other so that their written-out terms double at every step: the term
// is refused as too complex to work, not written out without end.
TEST_F(Expansion, DerivativeTermTooLargeToWriteOutFails) {
    std::vector<RecordRow> records = {{"D", "DER(R1,X)"}};
    for (int k = 1; k < 40; ++k)
        records.push_back(
            {"R" + std::to_string(k), "R" + std::to_string(k + 1) + "*R" + std::to_string(k + 1)});
    records.push_back({"R40", "X"});
    Build(records, {{"X", 1}});
    ws.Calc.VarStep[1] = 1;
    ws.CancelWord = Cancel::None;
    Calculate(1);
    EXPECT_EQ(ws.CancelWord, Cancel::Error);
    EXPECT_EQ(text.back(), '6');
}

TEST_F(Expansion, ReferencedRecordIsExpandedOnce) {
    Build({{"R1", "A + R2"}, {"R2", "2 * A"}, {"R3", "R2+R2*R2"}}, {{"A", 3}});
    EXPECT_DOUBLE_EQ(Calculate(1), 9);
    EXPECT_EQ(st.ExpansionText, "(" + Shown("3") + ")+(" + Shown("6") + ")");
    EXPECT_EQ(st.ReferenceTrail, "+R2+");
    EXPECT_EQ(st.SolvedNames[2], "R2");
    EXPECT_DOUBLE_EQ(st.SolvedValues[2], 6);

    EXPECT_DOUBLE_EQ(Calculate(3), 42);
    EXPECT_EQ(Occurrences(st.ReferenceTrail, "+R2+"), 1);
}

TEST_F(Expansion, DisplayTextOnlyWhenAsked) {
    Build({{"R1", "A+1"}, {"R2", "2+3"}}, {{"A", 1.5}});
    Calculate(1, 0);
    EXPECT_EQ(st.ExpansionText, "");
    Calculate(1, 1);
    EXPECT_EQ(st.ExpansionText, "(" + Shown("1.5") + ")+1");
    Calculate(2, 2);
    EXPECT_EQ(st.ExpansionText, "");  // nothing replaced
}

TEST_F(Expansion, VariablesMarkedUsed) {
    Build({{"R1", "B*2+SIN(B)"}}, {{"A", 1}, {"B", 2}, {"C", 3}});
    SetScanOnly(true);
    double result = Calculate(1);
    EXPECT_EQ(result, 0);  // nothing is evaluated in a scan
    EXPECT_EQ(ws.Calc.VarUsed, (std::vector<int>{0, 0, 1, 0, 0}));
    EXPECT_EQ(ws.Calc.UsedVarNames[2], "B");
    EXPECT_EQ(ws.Calc.UsedVarNames[1], "");
    EXPECT_EQ(ws.Calc.VarValue[0], 1);  // the scan flag is left alone
}

TEST_F(Expansion, WorstCaseRecordsReadApplicationValues) {
    struct Case {
        const char* record;
        const char* type;
        double value;
    };
    const Case cases[] = {{"X_MAX", "Dyn", 30},  {"X_MIN", "Dyn", 10},  {"X", "Dyn", 20},
                          {"X_MAX", "Stat", 20}, {"X_MIN", "Stat", 20}, {"X_max", "Dyn", 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.record) + " " + c.type);
        Build({{c.record, "A"}}, {{"A", 20, c.type}});
        ws.Calc.MinAppValue = {0, 10};
        ws.Calc.MaxAppValue = {0, 30};
        EXPECT_DOUBLE_EQ(Calculate(1), c.value);
    }
}

TEST_F(Expansion, StatusPropagationHooks) {
    struct Case {
        int changedVar, recordPropagation;
        int otherState, ownState;
        int expectedOwn, expectedChangedVar, expectedPropagation;
    };
    // R1 = V + R2; the scan runs for R1 (CalcRec 1).
    const Case cases[] = {
        {1, 0, 0, 0, 1, -1, 0},   // the changed variable marks the record
        {1, 0, 0, 1, 1, 1, 0},    // already Incomplete: the change is not used up
        {1, 0, 0, -1, 1, -1, 0},  // a Quick-Calc result counts as calculated
        {2, 0, 0, 0, 0, 2, 0},    // another variable changed
        {0, 1, 1, 0, 1, 0, -1},   // an Incomplete referenced record marks it
        {0, 1, 0, 0, 0, 0, 1},    // a calculated referenced record does not
        {0, 0, 1, 0, 0, 0, 0},    // propagation off
    };
    for (const auto& c : cases) {
        Build({{"R1", "V+R2"}, {"R2", "3"}}, {{"V", 1}, {"W", 2}});
        ws.Work[1].CalcState = static_cast<Calculated>(c.ownState);
        ws.Work[2].CalcState = static_cast<Calculated>(c.otherState);
        ws.ChangedVar = c.changedVar;
        ws.RecordPropagation = c.recordPropagation;
        SetScanOnly(true);
        Calculate(1);
        EXPECT_EQ(static_cast<int>(ws.Work[1].CalcState), c.expectedOwn);
        EXPECT_EQ(ws.ChangedVar, c.expectedChangedVar);
        EXPECT_EQ(ws.RecordPropagation, c.expectedPropagation);
    }
}

TEST_F(Expansion, RecordWithoutFormulaFails) {
    Build({{"R1", "R2+1"}, {"R2", ""}}, {});
    Calculate(1);
    EXPECT_EQ(ws.CancelWord, Cancel::Error);

    ws.CancelWord = Cancel::None;
    SetScanOnly(true);
    Calculate(1);
    EXPECT_EQ(ws.CancelWord, Cancel::None);  // a scan only looks
}

TEST(TraceReference, ThirdEntryCircularFourthUnsolvable) {
    struct Case {
        std::vector<std::string> entries;
        int circularRec;
        const char* circularName;
    };
    const Case cases[] = {
        {{"R1"}, 0, ""},
        {{"R1", "R1"}, 0, ""},
        {{"R1", "R1", "R1"}, -2, "R1"},
        {{"R1", "R1", "R1", "R1"}, -1, "R1"},
        {{"R1", "R2", "R1", "R2", "R1"}, -2, "R1"},
        {{"R1", "R11", "R11", "R1"}, 0, ""},  // R1 is not found inside R11
        {{"A", "B", "A", "B", "C", "B"}, -2, "B"},
    };
    for (const auto& c : cases) {
        ExpansionState st;
        for (const auto& e : c.entries) TraceReference(st, e);
        EXPECT_EQ(st.CircularRec, c.circularRec) << c.entries.size();
        EXPECT_EQ(st.CircularName, c.circularName);
        std::string trail;
        for (const auto& e : c.entries) trail += "+" + e + "+";
        EXPECT_EQ(st.ReferenceTrail, trail);
    }
}

TEST_F(Expansion, SelfReferenceSolvedFromTheEstimate) {
    Build({{"R1", "R1 / 2 + 5"}}, {});
    // Every residual is worked on 15-digit texts, so the step lands on 10 to within 1E-9.
    double result = Calculate(1);
    EXPECT_NEAR(result, 10, 1e-8);
    EXPECT_EQ(ws.CancelWord, Cancel::None);
    EXPECT_EQ(st.CircularRec, 1);
    EXPECT_EQ(st.CircularName, "R1");
    EXPECT_NEAR(st.CircularValue, 10, 1e-8);
    EXPECT_NEAR(ws.Work[1].Estimate, 10, 1e-8);
    EXPECT_EQ(st.SolvedNames[1], "R1");
    EXPECT_NEAR(st.SolvedValues[1], 10, 1e-8);
    EXPECT_EQ(st.ReferenceTrail, "+R1++R1++R1+");
    // the estimate prompt, left empty, gives the start 0.001; the first step lands on 10
    ASSERT_EQ(ui.transcript.size(), 1u);
    EXPECT_EQ(ui.transcript[0].kind, "prompt");
    EXPECT_EQ(ui.transcript[0].title,
              "R1 is a circular reference.\rPlease enter its estimated value");
    EXPECT_EQ(ui.transcript[0].text, "");
    EXPECT_TRUE(ui.stopShown);
    EXPECT_EQ(ui.labels, (std::vector<std::string>{"R1 Iteration = " + Shown(".001"),
                                                   "R1 Iteration = " + Shown("10")}));
    EXPECT_EQ(ui.yields, 2);
}

TEST_F(Expansion, CircularSolveCases) {
    struct Case {
        std::vector<RecordRow> records;
        double estimate;  // of the record found circular
        int circular;
        double value;
    };
    const Case cases[] = {
        {{{"R1", "R1/2+5"}}, 4, 1, 10},
        {{{"R1", "R1/2+5"}}, -7, 1, 10},
        {{{"R1", "R2+1"}, {"R2", "R1/2"}}, 0, 2, 2},  // R2 is met third, R1 = 1 + 1
        {{{"R1", "SQR(R1)+2"}}, 3, 1, 4},
        {{{"R1", "R2*R1/4+1"}, {"R2", "2"}}, 1, 1, 2},
        {{{"R0", "R1*3"}, {"R1", "(R1+A)/2"}}, 1, 2, 9},  // R1 = A = 3
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.records[0].formula);
        Build(c.records, {{"A", 3}});
        ws.Work[c.circular].Estimate = c.estimate;
        ws.CancelWord = Cancel::None;
        ui.transcript.clear();
        EXPECT_NEAR(Calculate(1), c.value, 1e-9);
        EXPECT_EQ(ws.CancelWord, Cancel::None);
        EXPECT_EQ(st.CircularRec, c.circular);
        // the value kept is a solution of the record's own equation
        double x = ws.Work[c.circular].Estimate;
        std::string check = ws.Work[c.circular].Formula;
        ExpansionState inner;
        inner.Reset(ws.Work.Count());
        inner.SolvedNames[static_cast<size_t>(c.circular)] = ws.Work[c.circular].Name;
        inner.SolvedValues[static_cast<size_t>(c.circular)] = x;
        double fx = 0;
        ExpandFormula(ctx, inner, check, fx, 0);
        EXPECT_NEAR(fx, x, 1e-5 * std::max(1.0, std::fabs(x)));
        if (c.estimate != 0) {
            for (const auto& s : ui.transcript) EXPECT_NE(s.kind, "prompt");
        }
    }
}

TEST_F(Expansion, ScanOnlyFindsTheCircularRecordWithoutSolving) {
    Build({{"R1", "R1/2+5+A"}}, {{"A", 1}});
    SetScanOnly(true);
    Calculate(1);
    EXPECT_EQ(st.CircularRec, 1);
    EXPECT_EQ(st.CircularName, "R1");
    EXPECT_DOUBLE_EQ(ws.Work[1].Estimate, 0.001);
    EXPECT_TRUE(ui.transcript.empty());
    EXPECT_EQ(ui.yields, 1);
    EXPECT_EQ(ws.Calc.VarUsed[1], 1);

    ui.values.push_back("7.5");
    EnterCircular(ws, ui, st, 1);
    ASSERT_EQ(ui.transcript.size(), 1u);
    EXPECT_EQ(ui.transcript[0].title,
              "R1 is a circular reference.\rPlease enter its estimated value:");
    EXPECT_EQ(ui.transcript[0].text, Shown(".001"));
    EXPECT_DOUBLE_EQ(ws.Work[1].Estimate, 7.5);

    // a later calculation starts from the estimate and asks nothing
    SetScanOnly(false);
    ui.transcript.clear();
    EXPECT_DOUBLE_EQ(Calculate(1), 12);
    EXPECT_TRUE(ui.transcript.empty());
}

TEST_F(Expansion, UnsolvableCircularReference) {
    // Solving R2 needs R1, whose own equation needs R2 again: the fourth entry into R2.
    Build({{"R1", "R2+R1"}, {"R2", "R1*2"}}, {});
    ws.Work[1].Estimate = 1;
    ws.Work[2].Estimate = 1;
    Calculate(1);
    EXPECT_EQ(st.CircularRec, -1);
    EXPECT_EQ(ui.Messages(), (std::vector<std::string>{
                                 "CALCULATE: Equation contains unsolvable circular reference R2"}));

    ui.transcript.clear();
    SetScanOnly(true);
    Calculate(1);
    EXPECT_EQ(st.CircularRec, -1);
    EXPECT_TRUE(ui.Messages().empty());  // the scan leaves the message to EnterCircular
    EnterCircular(ws, ui, st, 1);
    EXPECT_EQ(ui.Messages(), (std::vector<std::string>{
                                 "CALCULATE: Equation contains unsolvable circular reference R2"}));
}

TEST_F(Expansion, CircularEquationTooLargeToWriteOutIsUnsolvable) {
    // R1 = R2, R(k) = R(k+1) + R(k+1), R24 = R1. R2 is the record met a third time; written
    // out, its equation doubles 22 times before its own name comes back.
    std::vector<RecordRow> records = {{"R1", "R2"}};
    for (int k = 2; k < 24; ++k)
        records.push_back(
            {"R" + std::to_string(k), "R" + std::to_string(k + 1) + "+R" + std::to_string(k + 1)});
    records.push_back({"R24", "R1"});
    Build(records, {});
    ws.Work[1].Estimate = 1;
    Calculate(1);
    EXPECT_EQ(st.CircularRec, -1);
    EXPECT_EQ(st.CircularName, "R2");
    EXPECT_EQ(ui.Messages(), (std::vector<std::string>{
                                 "CALCULATE: Equation contains unsolvable circular reference R2"}));
}

// Whatever the estimate, the walk stops only when its step is a millionth of the value; a
// solution at zero is taken as 0.
TEST_F(Expansion, CircularSolutionsFromAnyEstimate) {
    struct Case {
        const char* formula;
        double estimate;  // 0: the prompt is left empty and the walk starts at .001
        double value;
    };
    const Case cases[] = {
        {"R1/2+5", 0, 10},      {"R1/2+5", 1, 10},
        {"R1/2+5", 1e6, 10},    {"R1/2+5", 1e-9, 10},
        {"R1/2+5", -3e7, 10},   {"R1/2+5E-9", 0, 1e-8},
        {"R1/2+.025", 0, 0.05}, {"1E9-R1/4", 0, 8e8},
        {"1E9-R1/4", 5e9, 8e8}, {"R1*R1/100+R1/2-1E-6", 1, (0.5 - std::sqrt(0.25 + 4e-8)) / 0.02},
        {"SQR(R1)+2", 1e4, 4},  {"R1/3+1E12", 7, 1.5e12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.formula) + " from " + std::to_string(c.estimate));
        Build({{"R1", c.formula}}, {});
        ws.Work[1].Estimate = c.estimate;
        ws.CancelWord = Cancel::None;
        ui.transcript.clear();
        double result = Calculate(1);
        EXPECT_EQ(ws.CancelWord, Cancel::None);
        EXPECT_EQ(st.CircularRec, 1);
        EXPECT_NEAR(result, c.value, 1e-6 * std::fabs(c.value));
        EXPECT_NEAR(ws.Work[1].Estimate, c.value, 1e-6 * std::fabs(c.value));
        EXPECT_TRUE(ui.Messages().empty());
    }
    // A solution at zero: the walk lands on it and stops there.
    for (double estimate : {0.0, 1.0, -250.0, 1e-20}) {
        SCOPED_TRACE(estimate);
        for (const char* formula : {"0.5*R1", "R1/3", "-2*R1"}) {
            Build({{"R1", formula}}, {});
            ws.Work[1].Estimate = estimate;
            ws.CancelWord = Cancel::None;
            EXPECT_EQ(Calculate(1), 0) << formula;
            EXPECT_EQ(ws.Work[1].Estimate, 0) << formula;
            EXPECT_EQ(ws.CancelWord, Cancel::None);
            EXPECT_TRUE(ui.Messages().empty());
        }
    }
}

// A loop with no value that solves it is reported, whatever the walk meets: a flat residual
// away from zero, or a walk that never settles.
TEST_F(Expansion, CircularReferencesWithoutSolution) {
    auto cycle = [](int length, const std::string& last) {
        std::vector<RecordRow> records;
        for (int k = 1; k < length; ++k)
            records.push_back({"R" + std::to_string(k), "R" + std::to_string(k + 1) + "+1"});
        records.push_back({"R" + std::to_string(length), last});
        return records;
    };
    struct Case {
        const char* label;
        std::vector<RecordRow> records;
        double x;  // the variable's value
        const char* circular;
    };
    const Case cases[] = {
        {"a pair", {{"A", "B+1"}, {"B", "A+1"}}, 0, "B"},
        {"S = S + X", {{"S", "S+X"}}, 3, "S"},
        {"S = S + X at a negative X", {{"S", "S+X"}}, -6, "S"},
        {"R = R + 1", {{"R", "R+1"}}, 0, "R"},
        {"200 records", cycle(200, "R1"), 0, "R2"},
        {"no real root", {{"R", "R*R+1"}}, 0, "R"},
        {"no real root, shifted", {{"R", "R*R-R*X+4"}}, 1, "R"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Build(c.records, {{"X", c.x}});
        for (int r = 1; r <= ws.Work.Count(); ++r) ws.Work[r].Estimate = 2;
        ws.CancelWord = Cancel::None;
        ui.transcript.clear();
        Calculate(1);
        EXPECT_EQ(st.CircularRec, -1);
        EXPECT_EQ(st.CircularName, c.circular);
        EXPECT_EQ(ui.Messages(), (std::vector<std::string>{
                                     "CALCULATE: Equation contains unsolvable circular reference " +
                                     std::string(c.circular)}));
        EXPECT_EQ(st.Depth, 0);
    }
}

// A flat residual that is zero is a solution; a cycle that has one is solved however long.
TEST_F(Expansion, CircularReferencesWithSolution) {
    std::vector<RecordRow> longCycle;
    for (int k = 1; k < 200; ++k)
        longCycle.push_back({"R" + std::to_string(k), "R" + std::to_string(k + 1) + "+1"});
    longCycle.push_back({"R200", "R1/2"});  // R1 = R1/2 + 199
    struct Case {
        const char* label;
        std::vector<RecordRow> records;
        double x;
        double value;  // of record 1
    };
    const Case cases[] = {
        {"S = S + X at X = 0 keeps the estimate", {{"S", "S+X"}}, 0, 2},
        {"200 records", longCycle, 0, 398},
        {"a pair", {{"A", "B/2+X"}, {"B", "A/2+X"}}, 3, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Build(c.records, {{"X", c.x}});
        for (int r = 1; r <= ws.Work.Count(); ++r) ws.Work[r].Estimate = 2;
        ws.CancelWord = Cancel::None;
        ui.transcript.clear();
        EXPECT_NEAR(Calculate(1), c.value, 1e-6 * c.value);
        EXPECT_GT(st.CircularRec, 0);
        EXPECT_EQ(ws.CancelWord, Cancel::None);
        EXPECT_TRUE(ui.Messages().empty());
    }
}

TEST_F(Expansion, CircularEquationsThatCannotConverge) {
    // A residual that keeps failing ends as an evaluation error, not a loop.
    Build({{"R1", "LN(R1-100)"}}, {});
    ws.Work[1].Estimate = 1;
    ws.CancelWord = Cancel::None;
    Calculate(1);
    EXPECT_EQ(ws.CancelWord, Cancel::Error);
}

TEST_F(Expansion, StopIterationChoices) {
    struct Case {
        bool quit;
        const char* newEstimate;  // nullptr: choice dialog closed
        Cancel cancelWord;
        bool solved;
    };
    const Case cases[] = {
        {true, nullptr, Cancel::Rec, false},
        {false, "10", Cancel::None, true},
        {false, nullptr, Cancel::None, true},
    };
    for (const auto& c : cases) {
        Build({{"R1", "R1/2+5"}}, {});
        ws.Work[1].Estimate = 0.001;
        ws.CancelWord = Cancel::None;
        ui.transcript.clear();
        bool pressed = false;
        ui.onYield = [&] {
            if (!pressed) ws.CancelWord = Cancel::Iter;
            pressed = true;
        };
        ChoiceFlags flags;
        if (c.quit) {
            flags.Choice2 = true;
        } else if (c.newEstimate) {
            flags.Choice1 = true;
            ui.values.push_back(c.newEstimate);
        } else {
            flags.ChoiceCancel = true;
        }
        ui.choices.push_back(flags);
        double result = Calculate(1);
        EXPECT_EQ(ws.CancelWord, c.cancelWord);
        ASSERT_GE(ui.transcript.size(), 1u);
        EXPECT_EQ(ui.transcript[0].kind, "choice");
        EXPECT_EQ(ui.transcript[0].title, "Circular Reference: ");
        EXPECT_EQ(ui.transcript[0].text, "Enter new estimate of the solution|Quit|");
        if (c.newEstimate) {
            ASSERT_EQ(ui.transcript.size(), 2u);
            EXPECT_EQ(ui.transcript[1].title, "Enter new estimate of the solution:");
            EXPECT_EQ(ui.transcript[1].text, ".001");
        }
        if (c.solved) {
            EXPECT_NEAR(result, 10, 1e-8);
        }
        ui.onYield = nullptr;
    }
}

TEST_F(Expansion, DeepReferenceChains) {
    struct Case {
        int length;
        bool fails;
    };
    const Case cases[] = {
        {50, false}, {MaxExpansionDepth - 1, false}, {MaxExpansionDepth + 50, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        std::vector<RecordRow> chain;
        for (int i = 1; i <= c.length; ++i)
            chain.push_back(
                {"R" + std::to_string(i), i < c.length ? "R" + std::to_string(i + 1) + "+1" : "1"});
        Build(chain, {});
        ws.CancelWord = Cancel::None;
        double result = Calculate(1);
        EXPECT_EQ(st.Depth, 0);
        if (c.fails) {
            EXPECT_EQ(ws.CancelWord, Cancel::Error);
        } else {
            EXPECT_DOUBLE_EQ(result, c.length);
        }
    }
}

// An INT in another INT's integrand, whose record refers to itself, needs a slot the record's
// formula did not count: the outer INT's table must still be the one written after its
// integrand is worked (a fault the sanitizers see as a write into freed memory).
TEST_F(Expansion, AnIntInsideAnIntegrandKeepsTheOuterIntsTable) {
    Build({{"G", "INT(X*Y,X)"}, {"H", "INT(INT(H,),X)+G"}}, {{"X", 1}, {"Y", 0.5}});
    ws.Var[1].Maximum = 3;
    ws.Var[1].Samples = 5;
    ws.Var[2].Samples = 1;
    ws.Calc.CalcRec = 2;
    SetScanOnly(true);
    text = ws.Work[2].Formula;
    Expand(0);
    SetScanOnly(false);
    for (int v = 1; v <= ws.Var.Count(); ++v) ws.Calc.VarUsed[static_cast<size_t>(v)] = 1;
    CountCombinations(ws);
    for (int combination = 0; combination < 3; ++combination) {
        NextCombination(ws);
        ++ws.Calc.ComboDone;
        ws.CancelWord = Cancel::None;
        text = ws.Work[2].Formula;
        Expand(1);
        EXPECT_EQ(st.Depth, 0);
    }
    EXPECT_FALSE(ctx.Integration.Slots.empty());
}

TEST(ExpandHelpers, SpaceOperators) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"A+B*C", "A + B * C"},
        {"-A+B", "-A + B"},
        {"A+B-", "A + B-"},
        {"A +B", "A +B"},
        {"A<=B", "A < =B"},
        {"", ""},
        {"+", "+"},
        {"A/B", "A / B"},
        {"A^B\\C", "A^B\\C"},
        {"X_MIN=1", "X_MIN = 1"},
        {"A--B", "A - -B"},
    };
    for (const auto& c : cases) EXPECT_EQ(SpaceOperators(c.in), c.out) << c.in;
}

TEST(ExpandHelpers, RemoveBlanksChangesItsArgument) {
    std::string t = " A + B  * 2 ";
    EXPECT_EQ(RemoveBlanks(t), "A+B*2");
    EXPECT_EQ(t, "A+B*2");
}

TEST(ExpandHelpers, WholeWords) {
    struct Case {
        const char* text;
        const char* name;
        bool found;
    };
    const Case cases[] = {{"R1*R10", "R1", true}, {"R10+R1_", "R1", false}, {"_R1", "R1", true},
                          {"XR1", "R1", false},   {"(R1)", "R1", true},     {"R1", "", false},
                          {"", "R1", false},      {"R1.5", "R1", true}};
    for (const auto& c : cases)
        EXPECT_EQ(ContainsWholeWord(c.text, c.name), c.found) << c.text << " " << c.name;
}

// Random and hostile formulas over a worksheet with references, self-references and an
// unsolvable pair: every expansion returns, with a finite value.
TEST_F(Expansion, HostileTextsAlwaysReturn) {
    Build({{"R1", "R1/2+A"},
           {"R2", "R1+B"},
           {"R3", "R4*2"},
           {"R4", "R3+R4"},
           {"R5", "IF(A,R2,B)"},
           {"E1", "E1*E1-2"},
           {"R6", ""}},
          {{"A", 2}, {"B", -1}, {"E", 3}});
    const std::vector<std::string> pieces = {
        "R1",  "R2",   "R3", "R4", "R5",   "R6",   "E1",    "A",     "B",    "E",    "Q",      "1",
        "2.5", "1E+5", "E5", "1E", ".",    "+",    "-",     "*",     "/",    "\\",   "^",      "!",
        "(",   ")",    ",",  "<",  ">",    "=",    "IF(",   "SIN(",  "DER(", "INT(", "ATAN2(", "Pi",
        "e",   " ",    "_",  "%",  "\x01", "\xff", "1E400", "A_MIN", "9999", "0"};
    std::mt19937 rng(12345);
    for (int i = 0; i < 3000; ++i) {
        std::string formula;
        int n = 1 + static_cast<int>(rng() % 40);
        for (int k = 0; k < n; ++k) formula += pieces[rng() % pieces.size()];
        if (i % 500 == 0) formula = std::string(5000, '(') + "R2" + std::string(5000, ')');
        if (i % 500 == 1) formula = std::string(20000, 'A') + "+A+" + formula;
        ws.Work[1].Estimate = ws.Work[3].Estimate = ws.Work[4].Estimate = 0;
        ws.Work[6].Estimate = 0;
        ws.CancelWord = Cancel::None;
        SetScanOnly(i % 7 == 0);
        text = formula;
        ws.Calc.CalcRec = 1 + static_cast<int>(rng() % 7);
        double result = Expand(static_cast<int>(i % 2));
        ASSERT_TRUE(std::isfinite(result)) << formula;
        ASSERT_EQ(st.Depth, 0) << formula;
    }
}

// Random worksheets whose records name each other in every way, circular ones included: every
// record calculation returns with a finite value and leaves no nesting behind.
TEST_F(Expansion, RandomWorksheetsAlwaysReturn) {
    const std::vector<std::string> pieces = {"R1", "R2", "R3",   "R4",  "R5",  "R6", "A",
                                             "2",  ".5", "+",    "-",   "*",   "/",  "^",
                                             "(",  ")",  "SQR(", "LN(", "IF(", ",",  "Z"};
    std::mt19937 rng(777);
    auto randomFormula = [&] {
        std::string f;
        int n = static_cast<int>(rng() % 9);
        for (int k = 0; k < n; ++k) f += pieces[rng() % pieces.size()];
        return f;
    };
    int solved = 0, unsolvable = 0, failed = 0;
    for (int round = 0; round < 300; ++round) {
        std::vector<RecordRow> records;
        for (int r = 1; r <= 6; ++r) records.push_back({"R" + std::to_string(r), randomFormula()});
        Build(records, {{"A", 1.5}});
        SetScanOnly(round % 3 == 0);
        for (int r = 1; r <= 6; ++r) {
            ws.CancelWord = Cancel::None;
            ws.Calc.ComboDone = round % 2;
            double result = Calculate(r, r);
            ASSERT_TRUE(std::isfinite(result)) << ws.Work[r].Formula;
            ASSERT_EQ(st.Depth, 0);
            ASSERT_TRUE(std::isfinite(ws.Work[r].Estimate));
            if (st.CircularRec > 0) ++solved;
            if (st.CircularRec == -1) ++unsolvable;
            if (ws.CancelWord == Cancel::Error) ++failed;
        }
    }
    // the mix reaches every ending: solved, unsolvable and failed
    EXPECT_GT(solved, 0);
    EXPECT_GT(unsolvable, 0);
    EXPECT_GT(failed, 0);
}

}  // namespace
}  // namespace tolvane
