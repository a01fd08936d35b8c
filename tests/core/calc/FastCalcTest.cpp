// Standard Calc compiled and on several threads against the same search worked through the text
// on the calling thread alone: every record field, message and raw data byte must agree.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "CalcFixture.h"
#include "calc/CalcBlocks.h"
#include "calc/CalcDriver.h"
#include "calc/CalcRecord.h"
#include "calc/FastRecord.h"
#include "files/DocumentFiles.h"
#include "files/FileSession.h"
#include "port/NoWorkspaceEvents.h"

namespace tolvane::test {
namespace {

struct Way {
    const char* label;
    bool fast;
    int threads;
    int blockSize;         // 0 for the usual
    bool quietUi = false;  // a user interface whose Yield does nothing (no yields counted)
};

// The reference first; then compiled on one thread, on two, and on three with blocks that do
// not divide the combinations evenly; and blocks of several runs that start each at another
// place of the variables' turns, so that what a thread keeps from run to run is met by blocks
// whose combination data found its points in another order.
const Way Ways[] = {{"text", false, 1, 0},
                    {"compiled", true, 1, 0},
                    {"twoThreads", true, 2, 0},
                    {"threeThreadsOddBlocks", true, 3, 7},
                    {"twoThreadsSingleBlocks", true, 2, 1},
                    {"oneThreadBlocksOf997", true, 1, 997},
                    {"quietUi", true, 1, 0, true}};

void Choose(Workspace& ws, ScriptedUi& ui, const Way& w) {
    ws.FastCalcOn = w.fast;
    ws.CalcThreads = w.threads;
    ws.CalcBlockSize = w.blockSize;
    ui.yieldDoesNothing = w.quietUi;
}

uint64_t Bits(double x) {
    return std::bit_cast<uint64_t>(x);
}

// Every field a calculation writes, numbers as their bits.
std::vector<std::string> Fields(const Workspace& ws) {
    std::vector<std::string> out;
    for (int r = 1; r <= ws.Work.Rows(); ++r) {
        const WorksheetRecord& w = ws.Work[r];
        std::string line = std::to_string(r) + "|" + w.Status + "|" + w.Name + "|" + w.Formula;
        for (double x : {w.MinLimit, w.Minimum, w.Average, w.Maximum, w.MaxLimit, w.OutsideProb,
                         w.Estimate, w.ResultPeaking, w.Typical})
            line += "|" + std::to_string(Bits(x));
        line += "|" + std::to_string(static_cast<int>(w.CalcState)) + "|" + w.ResultsText + "|" +
                w.SensitivityText + "|" + w.GraphText;
        out.push_back(line);
    }
    return out;
}

std::vector<std::string> Transcript(const ScriptedUi& ui) {
    std::vector<std::string> out;
    for (const Shown& s : ui.transcript) out.push_back(s.kind + "|" + s.title + "|" + s.text);
    return out;
}

struct Outcome {
    std::vector<std::string> fields;
    std::vector<std::string> transcript;
    std::vector<double> minApp, maxApp;
};

Outcome LoadAndCalculate(const std::string& path, const Way& way) {
    ScratchFolder program;
    Workspace ws;
    ws.ProgramFolder = program.path.string();
    ScriptedUi ui;
    NoWorkspaceEvents events;
    FileSession session(ws, ui, events);
    EXPECT_TRUE(LoadDocument(session, ".TV", path)) << path;
    ws.Prefs.StdCalcOn = 1;
    ws.Prefs.QCalcOn = 0;
    ws.Prefs.QScanOn = 0;
    for (int r = 1; r <= ws.Work.Count(); ++r) {
        WorksheetRecord& rec = ws.Work[r];
        if (rec.Name.empty() || rec.Formula.empty()) continue;
        rec.Status = "Incomplete";
        rec.CalcState = Calculated::No;
    }
    Choose(ws, ui, way);
    CalcRun run(ws, ui, events);
    run.Clock = [] { return 0.0; };
    EXPECT_GT(CalcRecords(run, CalcScope::AllRecords, 0), 0) << path;
    return {Fields(ws), Transcript(ui), ws.Calc.MinAppValue, ws.Calc.MaxAppValue};
}

void ExpectSame(const Outcome& a, const Outcome& b, const std::string& what) {
    EXPECT_EQ(a.fields, b.fields) << what;
    EXPECT_EQ(a.transcript, b.transcript) << what;
    EXPECT_EQ(a.minApp, b.minApp) << what;
    EXPECT_EQ(a.maxApp, b.maxApp) << what;
}

class ExampleWorksheets : public ::testing::TestWithParam<const char*> {};

TEST_P(ExampleWorksheets, SameFieldsCompiledAndOnSeveralThreads) {
    std::string path = std::string(TOLVANE_TEST_DATA) + "/../../examples/" + GetParam() + ".TV";
    Outcome reference = LoadAndCalculate(path, Ways[0]);
    ASSERT_FALSE(reference.fields.empty());
    for (const Way& w : Ways) ExpectSame(reference, LoadAndCalculate(path, w), w.label);
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleWorksheets,
                         ::testing::Values("Amplifier", "RCFilter", "Regulator"));

// Which records get a compiled plan: those whose value the compiled steps give exactly.
struct PlanCase {
    const char* formula;
    bool compiled;
    const char* name = "R";
};

TEST(FastRecordPlan, RecordsTheCompiledFormTakesOn) {
    const PlanCase cases[] = {
        {"A*(1+B/A)+C", true},   {"P*2+A", true},  // a record reference becomes a step of its own
        {"P+Q", true},                             // Q names P as well
        {"IF(A>B,A,B)", true},   {"SQR(A)+ATAN2(A,B)", true},
        {"A+X", false},  // X is neither a variable nor a record
        {"DER(A^2,A)", false},   {"INT(A,B)+1", false},
        {"S+1", false},           // S refers to itself
        {"E0+1", false},          // E0 has no formula
        {"A+B", false, "R_MAX"},  // reads its parent's application values
    };
    for (const PlanCase& c : cases) {
        CalcSetup s({{"A", 1, 2}, {"B", -3, 4}, {"C", 0, 1}},
                    {{c.name, c.formula}, {"P", "A*B"}, {"Q", "P-C"}, {"S", "S/2+1"}, {"E0", ""}});
        s.ws.Calc.CalcRec = 1;
        s.ws.Calc.Reset(s.ws.VarMaxCalc());
        AnalyseFormula(*s.run);
        std::optional<FastRecord> plan = FastRecord::Build(s.ws);
        EXPECT_EQ(plan.has_value(), c.compiled) << c.formula;
        // The analysis marks the same variables the plan reads.
        if (plan) {
            EXPECT_TRUE(PlanReadsUsedVariables(s.ws, *plan)) << c.formula;
        }
    }
}

// Tables of rows as an odometer lays them out (some columns turn fast, some slowly, some keep
// their value), from 1 to 70 columns wide so that rows of up to 64 columns and wider ones are
// both met: a run goes on while a row differs from the first only where rows already changed,
// and a run shorter than MinRun takes in the columns in which the next row differs.
TEST(FastRecordPlan, RunsEndWhereARowDiffersInAnotherColumn) {
    std::mt19937_64 rng(4711);
    size_t runs = 0, widened = 0;
    for (int table = 0; table < 3000; ++table) {
        const size_t width = 1 + rng() % 70, count = 1 + rng() % 600;
        std::vector<size_t> turn(width);
        for (size_t& t : turn) t = rng() % 4 == 0 ? count + 1 : 1 + rng() % 40;
        std::vector<double> rows(width * count);
        for (size_t r = 0; r < count; ++r)
            for (size_t k = 0; k < width; ++k)
                rows[r * width + k] = static_cast<double>((r / turn[k]) % 5) - 2.0;
        // Now and then one value alone differs, and a zero of the other sign, which reads the
        // same but is written otherwise.
        for (int i = 0; i < 3; ++i) rows[rng() % rows.size()] = 0.5;
        rows[rng() % rows.size()] = -0.0;
        std::vector<uint8_t> changing;
        for (size_t first = 0; first < count;) {
            const size_t end = FastRecord::RunEnd(rows.data(), width, count, first, changing);
            // What the run must be, worked out column by column.
            std::vector<uint8_t> expected(width, 0);
            size_t e = first + 1;
            for (; e < std::min(count, first + FastRecord::MaxRun); ++e) {
                std::vector<uint8_t> differs(width, 0);
                bool outside = false;
                for (size_t k = 0; k < width; ++k) {
                    differs[k] = Bits(rows[e * width + k]) != Bits(rows[first * width + k]);
                    outside = outside || (differs[k] && !expected[k]);
                }
                if (!outside) continue;
                if (e - first >= FastRecord::MinRun) break;
                for (size_t k = 0; k < width; ++k) expected[k] = expected[k] || differs[k];
                ++widened;
            }
            ASSERT_EQ(end, e) << "width " << width << " from " << first;
            ASSERT_EQ(changing, expected) << "width " << width << " from " << first;
            ++runs;
            first = end;
        }
    }
    EXPECT_GT(runs, 3000u);
    EXPECT_GT(widened, 1000u);
}

TEST(FastRecordPlan, EvaluatesAsTheTextDoes) {
    CalcSetup s({{"A", 1, 2}, {"B", -3, 4}}, {{"R", "P*A-Q/B"}, {"P", "A*B+0.1"}, {"Q", "P^2"}});
    s.ws.Calc.CalcRec = 1;
    std::optional<FastRecord> plan = FastRecord::Build(s.ws);
    ASSERT_TRUE(plan);
    ASSERT_EQ(plan->Variables(), (std::vector<int>{1, 2}));
    FastRecord::Scratch scratch = plan->MakeScratch();
    const double values[][2] = {{1, -3}, {1.5, 0.7}, {2, 4}, {1e-300, 3}, {-7.25, 1e10}};
    for (const auto& v : values) {
        s.ws.Calc.VarValue.assign(4, 0.0);
        s.ws.Calc.VarUsed.assign(4, 0);
        s.ws.Calc.UsedVarNames.assign(4, std::string());
        s.ws.Calc.VarValue[1] = v[0];
        s.ws.Calc.VarValue[2] = v[1];
        ExpansionState st;
        st.Reset(s.ws.Work.Count());
        std::string text = s.ws.Work[1].Formula;
        double byText = 0;
        ExpandFormula(s.run->Ctx, st, text, byText, 0);
        double compiled = 0;
        uint8_t answered = 0;
        plan->EvaluateRun(v, 0, 1, std::vector<uint8_t>(2, 0), {&compiled, 1}, {&answered, 1},
                          scratch);
        ASSERT_TRUE(answered) << v[0] << " " << v[1];
        EXPECT_EQ(Bits(compiled), Bits(byText)) << v[0] << " " << v[1];
    }
}

// Small worksheets of random formulas: variables spanning zero, tiny and huge values, every
// operator, functions, IF, records naming records, and failures (division by zero, logarithms
// of negatives) that stop a record with a message.
std::string RandomTerm(std::mt19937& rng, int depth) {
    static const char* leaves[] = {"A", "B", "C", "D", "2", "0.5", "3E-5", "1.7E+12", "P"};
    static const char* ops[] = {"+", "-", "*", "/", "^"};
    static const char* fns[] = {"SIN", "COS", "SQR", "LN", "EXP", "AB", "ATAN", "LOG"};
    std::uniform_int_distribution<int> pick(0, 9);
    int k = pick(rng);
    if (depth <= 0 || k < 3) return leaves[rng() % (depth > 2 ? 8 : 9)];
    if (k < 7) return RandomTerm(rng, depth - 1) + ops[rng() % 5] + RandomTerm(rng, depth - 1);
    if (k < 8) return "(" + RandomTerm(rng, depth - 1) + ")";
    if (k < 9) return std::string(fns[rng() % 8]) + "(" + RandomTerm(rng, depth - 1) + ")";
    return "IF(" + RandomTerm(rng, depth - 1) + ">" + RandomTerm(rng, depth - 1) + "," +
           RandomTerm(rng, depth - 1) + "," + RandomTerm(rng, depth - 1) + ")";
}

Outcome CalculateRandom(uint32_t seed, const Way& way) {
    std::mt19937 rng(seed);
    std::vector<CalcVar> vars = {{"A", -2, 3, 3},
                                 {"B", 0.001, 1000, 4, "Dyn"},
                                 {"C", -1e-8, 1e-8, 2},
                                 {"D", 5, 5, 2},
                                 {"E", 1, 10, 3, "Stat", 0.5, 1}};
    std::string p = RandomTerm(rng, 3);
    std::string r = RandomTerm(rng, 4);
    std::string q = RandomTerm(rng, 3) + "+E";
    CalcSetup s(vars, {{"R", r}, {"P", p}, {"Q", q}});
    s.ws.Prefs.MakeMinMaxOn = 0;
    Choose(s.ws, s.ui, way);
    for (int rec = 1; rec <= 3; ++rec) CalcRecord(*s.run, rec);
    return {Fields(s.ws), Transcript(s.ui), s.ws.Calc.MinAppValue, s.ws.Calc.MaxAppValue};
}

TEST(FastCalc, RandomWorksheetsGiveTheSameFieldsEveryWay) {
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        Outcome reference = CalculateRandom(seed, Ways[0]);
        for (const Way& w : Ways)
            ExpectSame(reference, CalculateRandom(seed, w),
                       std::string(w.label) + " seed " + std::to_string(seed));
    }
}

// Runs of two turns at once (X the fastest variable, then Y) whose values come again with each
// value of Z, and runs that take in three variables to be long enough; with blocks of 997
// combinations each block starts elsewhere in a turn, and its combination data meets the points
// in another order than the block before.
TEST(FastCalc, RepeatedTurnsGiveTheSameFieldsEveryWay) {
    const std::vector<std::vector<CalcVar>> worksheets = {
        {{"X", 1, 2, 8}, {"Y", -1, 1, 8}, {"Z", 0.5, 4, 40}},
        {{"X", 1, 2, 4}, {"Y", -1, 1, 5}, {"Z", 0.5, 4, 6}, {"W", 1, 3, 30}}};
    for (const std::vector<CalcVar>& vars : worksheets) {
        auto calculate = [&](const Way& way) {
            CalcSetup s(vars, {{"R", "X*Y+Z/X-X*Z"}});
            s.ws.Prefs.MakeMinMaxOn = 0;
            Choose(s.ws, s.ui, way);
            CalcRecord(*s.run, 1);
            return Outcome{Fields(s.ws), Transcript(s.ui), s.ws.Calc.MinAppValue,
                           s.ws.Calc.MaxAppValue};
        };
        Outcome reference = calculate(Ways[0]);
        for (const Way& w : Ways)
            ExpectSame(reference, calculate(w), w.label + std::string(" ") + vars.back().name);
    }
}

// The Cancel button pressed after some evaluation: the choice is asked on the calling thread
// between two combinations, and a cancelled record keeps its old numbers.
struct CancelCase {
    int atYield;
    bool goOn;  // the question is cancelled: the search carries on
};

struct CancelOutcome {
    Outcome outcome;
    int64_t comboDone = 0;
    int yields = 0;
    std::vector<double> varValue;
    std::vector<int> varIndex;
    WorksheetRecord record;
};

CancelOutcome CalculateAndCancel(const CancelCase& c, const Way& way) {
    CalcSetup s({{"A", 1, 2, 20}, {"B", -1, 1, 15}, {"C", 0.5, 4, 17}},
                {{"R", "A*B/C+P"}, {"P", "A^2-C"}});
    WorksheetRecord& r = s.ws.Work[1];
    r.Minimum = -11;
    r.Average = 22;
    r.Maximum = 33;
    r.Typical = 44;
    Choose(s.ws, s.ui, way);
    s.ui.onYield = [&] {
        if (s.ui.yields == c.atYield) s.ws.CancelWord = Cancel::Rec;
    };
    ChoiceFlags answer;
    answer.Choice1 = !c.goOn;
    answer.ChoiceCancel = c.goOn;
    s.ui.choices.push_back(answer);
    CalcRecord(*s.run, 1);
    return {{Fields(s.ws), Transcript(s.ui), s.ws.Calc.MinAppValue, s.ws.Calc.MaxAppValue},
            s.ws.Calc.ComboDone,
            s.ui.yields,
            s.ws.Calc.VarValue,
            s.ws.Calc.VarIndex,
            s.ws.Work[1]};
}

TEST(FastCalc, CancelMidRunOnSeveralThreads) {
    const CancelCase cases[] = {{1, false},    {700, false},  {2047, false}, {2048, false},
                                {2049, false}, {4096, false}, {5099, false}, {3000, true}};
    const int combos = 20 * 15 * 17;
    for (const CancelCase& c : cases) {
        std::string what = "yield " + std::to_string(c.atYield) + (c.goOn ? " go on" : "");
        CancelOutcome reference = CalculateAndCancel(c, Ways[0]);
        if (!c.goOn) {
            EXPECT_EQ(reference.comboDone, c.atYield) << what;
            EXPECT_EQ(reference.yields, c.atYield) << what;
        } else {
            EXPECT_EQ(reference.comboDone, combos) << what;
        }
        for (const Way& w : Ways) {
            if (w.quietUi) continue;  // nothing is pressed where Yield does nothing
            CancelOutcome got = CalculateAndCancel(c, w);
            std::string label = what + " " + w.label;
            ExpectSame(reference.outcome, got.outcome, label);
            EXPECT_EQ(got.comboDone, reference.comboDone) << label;
            EXPECT_EQ(got.yields, reference.yields) << label;
            EXPECT_EQ(got.varValue, reference.varValue) << label;
            EXPECT_EQ(got.varIndex, reference.varIndex) << label;
            // A cancelled record is Incomplete with the numbers it had.
            const WorksheetRecord& r = got.record;
            if (!c.goOn) {
                EXPECT_EQ(r.CalcState, Calculated::No) << label;
                EXPECT_EQ(r.Status, "Incomplete") << label;
                EXPECT_EQ(std::vector<double>({r.Minimum, r.Average, r.Maximum, r.Typical}),
                          std::vector<double>({-11, 22, 33, 44}))
                    << label;
            } else {
                EXPECT_EQ(r.CalcState, Calculated::ByStandardCalc) << label;
                EXPECT_NE(r.Average, 22) << label;
            }
        }
    }
}

// Every evaluation yields once, whichever way it was worked, and the progress bar shows the
// same percent at each of those yields: compiled combinations that set no extreme are recorded
// in stretches, and the bar is set only when its whole percent changes.
TEST(FastCalc, EveryEvaluationYieldsWithItsProgress) {
    auto seen = [](const Way& way) {
        // 7 x 13 x 11 = 1001 combinations: percents that change at uneven counts.
        CalcSetup s({{"A", 1, 2, 7}, {"B", -1, 1, 13}, {"C", 0.5, 4, 11}}, {{"R", "A*B/C+A^2-C"}});
        Choose(s.ws, s.ui, way);
        std::vector<int> progress;
        s.ui.onYield = [&] { progress.push_back(s.ui.lastProgress); };
        CalcRecord(*s.run, 1);
        EXPECT_EQ(s.ws.Calc.ComboDone, 1001) << way.label;
        return progress;
    };
    const std::vector<int> reference = seen(Ways[0]);
    ASSERT_EQ(reference.size(), 1001u);
    EXPECT_EQ(reference.back(), 100);
    for (const Way& w : Ways) {
        if (!w.quietUi) {
            EXPECT_EQ(seen(w), reference) << w.label;
        }
    }
}

// Raw data: one line per evaluation in odometer order, whichever way the record is worked.
std::string RawDataBytes(const Way& way) {
    ScratchFolder folder;
    CalcSetup s({{"A", 1, 2, 9}, {"B", -1e-9, 1e-9, 7, "Dyn"}, {"C", 0.5, 4, 11}},
                {{"GAIN", "A*B/C+P-LN(C)"}, {"P", "A^2-C"}});
    s.ws.Work.FileName = "AMP.TV";
    s.ws.Work.Folder = folder.path.string();
    s.ws.Prefs.RawDataOn = 1;
    Choose(s.ws, s.ui, way);
    CalcRecord(*s.run, 1);
    return ReadWholeFile(folder.path / "AMP GAIN RAWDATA.txt");
}

TEST(FastCalc, RawDataTheSameOnEveryThreadCount) {
    std::string reference = RawDataBytes(Ways[0]);
    size_t lines = 0;
    for (char ch : reference) lines += ch == '\n';
    EXPECT_EQ(lines, 1u + 9 * 7 * 11);
    for (const Way& w : Ways) EXPECT_EQ(RawDataBytes(w), reference) << w.label;
}

TEST(FastCalc, ThreadCountSetting) {
    const int hardware = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    const struct {
        int setting;
        int used;
    } cases[] = {{0, std::min(hardware, 64)}, {1, 1}, {2, 2}, {3, 3}, {64, 64}, {1000, 64}};
    for (const auto& c : cases) {
        CalcSetup s({}, {});
        s.ws.CalcThreads = c.setting;
        EXPECT_EQ(CalcThreadCount(s.ws), c.used) << c.setting;
    }
}

// Records that ask the user (a circular reference's estimate, an integral's start value) or
// work the variables themselves (DER) are worked through the text on the calling thread: the
// same questions, in the same order, and the same fields every way.
struct AskingCase {
    const char* label;
    std::vector<CalcRecordRow> records;
};

Outcome CalculateAsking(const AskingCase& c, const Way& way) {
    CalcSetup s({{"A", 1, 3, 5}, {"T", 0, 2, 4}}, c.records);
    for (int i = 0; i < 4; ++i) s.ui.values.push_back("1.5");
    Choose(s.ws, s.ui, way);
    CalcRecord(*s.run, 1);
    return {Fields(s.ws), Transcript(s.ui), s.ws.Calc.MinAppValue, s.ws.Calc.MaxAppValue};
}

TEST(FastCalc, RecordsThatAskRunAsBefore) {
    const AskingCase cases[] = {
        {"circular", {{"R", "S*A"}, {"S", "A+S/2"}}},
        {"integral", {{"R", "INT(A,T)+A"}}},
        {"derivative", {{"R", "DER(A*A*T,A)"}}},
    };
    for (const AskingCase& c : cases) {
        Outcome reference = CalculateAsking(c, Ways[0]);
        for (const Way& w : Ways)
            ExpectSame(reference, CalculateAsking(c, w), std::string(c.label) + " " + w.label);
    }
}

}  // namespace
}  // namespace tolvane::test
