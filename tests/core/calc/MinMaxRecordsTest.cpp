// Worst-case records: NAME_MAX and NAME_MIN below a record with Dynamic variables, their
// formulas, notes, limits and results, and when they are not made.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

#include "CalcFixture.h"
#include "ScratchFolder.h"
#include "calc/CalcDriver.h"
#include "calc/CalcRecord.h"
#include "files/NotesStore.h"
#include "files/RtfPlainText.h"
#include "files/StoredRecordNotes.h"

namespace tolvane::test {
namespace {

std::vector<std::string> Names(Workspace& ws) {
    std::vector<std::string> names;
    for (int r = 1; r <= ws.Work.MaxCalc(); ++r) names.push_back(ws.Work[r].Name);
    return names;
}

std::string NotesOf(Workspace& ws, int rec) {
    return RtfToPlainText(NotesStore(ws).ReadTemp(NoteKind::Work, rec));
}

// V (Static) 1..2 and T (Dynamic) 10..20, three samples each. V*T is smallest with T at 10 and
// largest with T at 20.
std::unique_ptr<CalcSetup> PowerSheet(const std::string& tType = "Dyn") {
    auto s =
        std::make_unique<CalcSetup>(std::vector<CalcVar>{{"V", 1, 2, 3}, {"T", 10, 20, 3, tType}},
                                    std::vector<CalcRecordRow>{{"r", "V*T", "Incomplete", 5, 50}});
    s->ws.Work[1].Description = "Power";
    s->ws.Prefs.MakeMinMaxOn = true;
    return s;
}

TEST(WorstCaseRecords, VTimesTGivesMaxThenMinBelowTheRecord) {
    auto sheet = PowerSheet();
    CalcSetup& s = *sheet;
    CalcRecords(*s.run, CalcScope::ThisRecord, 1);

    ASSERT_EQ(Names(s.ws), (std::vector<std::string>{"r", "r_MAX", "r_MIN"}));
    struct Expect {
        int row;
        const char* suffix;
        double t;  // the application value written in
        const char* notesHead;
    };
    for (const Expect& e : {Expect{2, "_MAX", 20, "APPLICATION VALUES for r MAXIMUM"},
                            Expect{3, "_MIN", 10, "APPLICATION VALUES for r MINIMUM"}}) {
        SCOPED_TRACE(e.suffix);
        const WorksheetRecord& w = s.ws.Work[e.row];
        EXPECT_EQ(w.Formula, "V * (" + s.Format(e.t) + ")");
        EXPECT_EQ(w.Description, std::string("Power") + e.suffix);
        // Only V still moves the result.
        EXPECT_DOUBLE_EQ(w.Minimum, 1 * e.t);
        EXPECT_DOUBLE_EQ(w.Maximum, 2 * e.t);
        EXPECT_EQ(w.MinLimit, 5);
        EXPECT_EQ(w.MaxLimit, 50);
        EXPECT_EQ(w.CalcState, Calculated::ByStandardCalc);
        EXPECT_NE(w.Status, "Incomplete");
        std::string notes = NotesOf(s.ws, e.row);
        EXPECT_EQ(notes.rfind(e.notesHead, 0), 0u) << notes;
        EXPECT_NE(notes.find("T = " + s.Format(e.t)), std::string::npos) << notes;
        EXPECT_EQ(notes.find("V = "), std::string::npos) << notes;
    }
    // The parent keeps its own results and is again the record being calculated.
    EXPECT_EQ(s.ws.Calc.CalcRec, 1);
    EXPECT_DOUBLE_EQ(s.run->Rec.LowSeen, 10);
    EXPECT_DOUBLE_EQ(s.ws.Work[1].Minimum, 10);
    EXPECT_DOUBLE_EQ(s.ws.Work[1].Maximum, 40);
    EXPECT_EQ(s.ws.Work[1].Formula, "V*T");
}

struct WhenCase {
    const char* label;
    std::string tType;
    bool option;
    int runs;
    std::vector<std::string> names;
};

class WhenMade : public ::testing::TestWithParam<WhenCase> {};

TEST_P(WhenMade, RecordsAfterTheRuns) {
    const WhenCase& c = GetParam();
    auto sheet = PowerSheet(c.tType);
    CalcSetup& s = *sheet;
    s.ws.Prefs.MakeMinMaxOn = c.option;
    for (int i = 0; i < c.runs; ++i) CalcRecords(*s.run, CalcScope::ThisRecord, 1);
    EXPECT_EQ(Names(s.ws), c.names);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WhenMade,
    ::testing::Values(WhenCase{"dynamic", "Dyn", true, 1, {"r", "r_MAX", "r_MIN"}},
                      WhenCase{"recalculatedNoDuplicates", "Dyn", true, 2, {"r", "r_MAX", "r_MIN"}},
                      WhenCase{"staticOnly", "Stat", true, 1, {"r"}},
                      WhenCase{"optionOff", "Dyn", false, 1, {"r"}}),
    [](const auto& row) { return std::string(row.param.label); });

TEST(WorstCaseRecords, CancelledMinRecordStopsTheMaxRecord) {
    auto sheet = PowerSheet();
    CalcSetup& s = *sheet;
    // 9 evaluations of r, then the first of r_MIN.
    s.ui.onYield = [&] {
        if (s.ui.yields == 10) s.ws.CancelWord = Cancel::Rec;
    };
    ChoiceFlags stop;
    stop.Choice1 = true;
    s.ui.choices.push_back(stop);
    CalcRecords(*s.run, CalcScope::ThisRecord, 1);

    EXPECT_EQ(Names(s.ws), (std::vector<std::string>{"r", "r_MIN"}));
    EXPECT_EQ(s.ws.Work[2].CalcState, Calculated::No);
    EXPECT_EQ(s.ws.Work[1].CalcState, Calculated::ByStandardCalc);
    EXPECT_EQ(s.ui.yields, 10);
}

// What the user may have on the record clipboard when a calculation makes worst-case records.
// Row 5 holds a calculated record with a note, equation 1 an equation with a note, variable 3
// a variable that no formula uses.
struct ClipboardCase {
    const char* label;
    std::function<void(Workspace&, RecordNotes&)> copy;
};

void PrintTo(const ClipboardCase& c, std::ostream* os) {
    *os << c.label;
}

void PutUsersRecords(Workspace& ws) {
    WorksheetRecord& w = ws.Work[5];
    w.Name = "keep";
    w.Description = "copied by the user";
    w.Formula = "2*3";
    w.Status = "CAUTION";
    w.MinLimit = 1;
    w.MaxLimit = 9;
    w.Minimum = w.Average = w.Maximum = w.Typical = w.Estimate = 6;
    w.OutsideProb = 0.25;
    w.ResultPeaking = 4;
    w.CalcState = Calculated::ByStandardCalc;
    w.ResultsText = "user's results";
    w.SensitivityText = "@0@2@user@1@2@100@#3#@";
    w.GraphText = "user's graphs";
    NotesStore store(ws);
    store.WriteTemp(NoteKind::Work, 5, PlainTextToRtf("user's record note", "Arial"));
    ws.Eq[1].Name = "eqn";
    ws.Eq[1].Description = "an equation";
    ws.Eq[1].Formula = "V/2";
    store.WriteTemp(NoteKind::Eq, 1, PlainTextToRtf("user's equation note", "Arial"));
    VariableRecord& v = ws.Var[3];
    v.Name = "Spare";
    v.Minimum = 3;
    v.Maximum = 4;
    ws.Work.MaxCalc();
    ws.Eq.MaxCalc();
    ws.Var.MaxCalc();
}

std::optional<std::string> ClipboardNote(Workspace& ws) {
    std::string bytes;
    std::filesystem::path path = NotesStore(ws).ClipboardPath();
    if (!std::filesystem::exists(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    return bytes;
}

class UsersClipboard : public ::testing::TestWithParam<ClipboardCase> {};

TEST_P(UsersClipboard, SurvivesTheWorstCaseRecords) {
    auto sheet = PowerSheet();
    CalcSetup& s = *sheet;
    PutUsersRecords(s.ws);
    NotesStore store(s.ws);
    StoredRecordNotes notes(store);
    GetParam().copy(s.ws, notes);
    const RecordClipboard before = s.ws.Clipboard;
    const std::optional<std::string> noteBefore = ClipboardNote(s.ws);

    CalcRecords(*s.run, CalcScope::ThisRecord, 1);
    ASSERT_EQ(Names(s.ws)[1], "r_MAX");

    EXPECT_TRUE(s.ws.Clipboard == before);
    EXPECT_EQ(ClipboardNote(s.ws), noteBefore);
    // Insert Record in an empty row, as Ctrl+V would.
    WorkInsert(s.ws, notes, 12);
    const WorksheetRecord& pasted = s.ws.Work[12];
    EXPECT_EQ(pasted.Name, before.Name.value_or(""));
    EXPECT_EQ(pasted.Formula, before.Formula.value_or(""));
    EXPECT_EQ(pasted.SensitivityText, before.SensitivityText.value_or(""));
    EXPECT_EQ(pasted.MaxLimit, before.MaxLimit.value_or(s.ws.NoHighLimit));
    EXPECT_EQ(store.ReadTemp(NoteKind::Work, 12), noteBefore.value_or(""));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UsersClipboard,
    ::testing::Values(
        ClipboardCase{"nothingCopied", [](Workspace&, RecordNotes&) {}},
        ClipboardCase{"worksheetRecord", [](Workspace& ws, RecordNotes& n) { WorkCopy(ws, n, 5); }},
        ClipboardCase{"equation", [](Workspace& ws, RecordNotes& n) { EqCopy(ws, n, 1); }},
        ClipboardCase{"variable", [](Workspace& ws, RecordNotes&) { VarCopy(ws, 3); }},
        ClipboardCase{"recordThenVariable",
                      [](Workspace& ws, RecordNotes& n) {
                          WorkCopy(ws, n, 5);
                          VarCopy(ws, 3);
                      }}),
    [](const auto& row) { return std::string(row.param.label); });

// A worst-case record whose calculation is cancelled keeps what it was inserted with: a blank
// record, not the results of the record the user copied.
TEST(WorstCaseRecords, CancelledOneHoldsNothingOfTheUsersClipboard) {
    auto sheet = PowerSheet();
    CalcSetup& s = *sheet;
    PutUsersRecords(s.ws);
    NotesStore store(s.ws);
    StoredRecordNotes notes(store);
    WorkCopy(s.ws, notes, 5);
    s.ui.onYield = [&] {
        if (s.ui.yields == 10) s.ws.CancelWord = Cancel::Rec;
    };
    ChoiceFlags stop;
    stop.Choice1 = true;
    s.ui.choices.push_back(stop);
    CalcRecords(*s.run, CalcScope::ThisRecord, 1);

    ASSERT_EQ(s.ws.Work[2].Name, "r_MIN");
    const WorksheetRecord& made = s.ws.Work[2];
    EXPECT_EQ(made.Status, "Incomplete");
    EXPECT_EQ(made.CalcState, Calculated::No);
    for (double x :
         {made.Minimum, made.Average, made.Maximum, made.Typical, made.Estimate, made.OutsideProb})
        EXPECT_EQ(x, 0);
    EXPECT_EQ(made.ResultsText, "");
    EXPECT_EQ(made.SensitivityText, "");
    EXPECT_EQ(made.GraphText, "");
    EXPECT_EQ(s.ws.Clipboard.Name, "keep");
}

// A worst-case record is finished with its parent's limits: its optimum values, probability,
// status and picture are those of a plain record whose formula is the worst-case formula, with
// the same limits.
struct LimitsCase {
    const char* label;
    double minLimit, maxLimit;
    bool usersRecordCopied;  // the clipboard held a record with limits 1..9 and results
};

void PrintTo(const LimitsCase& c, std::ostream* os) {
    *os << c.label;
}

class WorstCaseLimits : public ::testing::TestWithParam<LimitsCase> {};

TEST_P(WorstCaseLimits, FinishedAsAPlainRecordWithTheirFormula) {
    const LimitsCase& c = GetParam();
    auto sheet = PowerSheet();
    CalcSetup& s = *sheet;
    s.ws.Work[1].MinLimit = c.minLimit;
    s.ws.Work[1].MaxLimit = c.maxLimit;
    PutUsersRecords(s.ws);
    NotesStore store(s.ws);
    StoredRecordNotes notes(store);
    if (c.usersRecordCopied) WorkCopy(s.ws, notes, 5);
    CalcRecords(*s.run, CalcScope::ThisRecord, 1);
    ASSERT_EQ(Names(s.ws)[2], "r_MIN");

    for (int made : {2, 3}) {
        const WorksheetRecord& w = s.ws.Work[made];
        SCOPED_TRACE(w.Name);
        WorksheetRecord& twin = s.ws.Work[14];
        twin = WorksheetRecord{};
        twin.Name = "twin";
        twin.Formula = w.Formula;
        twin.MinLimit = c.minLimit;
        twin.MaxLimit = c.maxLimit;
        s.ws.Work.MaxCalc();
        CalcRecords(*s.run, CalcScope::ThisRecord, 14);
        ASSERT_EQ(twin.CalcState, Calculated::ByStandardCalc);
        EXPECT_EQ(w.MinLimit, c.minLimit);
        EXPECT_EQ(w.MaxLimit, c.maxLimit);
        EXPECT_EQ(w.SensitivityText, twin.SensitivityText);
        EXPECT_EQ(w.Status, twin.Status);
        EXPECT_DOUBLE_EQ(w.OutsideProb, twin.OutsideProb);
        EXPECT_DOUBLE_EQ(w.ResultPeaking, twin.ResultPeaking);
        EXPECT_DOUBLE_EQ(w.Average, twin.Average);
        // The graphs name their record.
        std::string graphs = w.GraphText;
        size_t at = graphs.find("@" + w.Name + "@");
        if (at != std::string::npos) graphs.replace(at + 1, w.Name.size(), "twin");
        EXPECT_EQ(graphs, twin.GraphText);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, WorstCaseLimits,
                         ::testing::Values(LimitsCase{"wideLimits", 5, 50, false},
                                           LimitsCase{"limitsCutBothRecords", 12, 30, false},
                                           LimitsCase{"limitsCutWithUsersRecordCopied", 12, 30,
                                                      true},
                                           LimitsCase{"onlyMaxLimit", NoLowLimitValue, 30, false},
                                           LimitsCase{"noLimitsWithUsersRecordCopied",
                                                      NoLowLimitValue, NoHighLimitValue, true}),
                         [](const auto& row) { return std::string(row.param.label); });

// A worst-case record holds its Dynamic variables at the application values of its parent's
// extreme: it makes the evaluations, and gets the results, of a plain record whose formula is
// the worst-case formula, and its raw data shows the held values in their columns.
struct HeldCase {
    const char* label;
    std::vector<CalcVar> vars;
    const char* formula;
    bool quick;
};

void PrintTo(const HeldCase& c, std::ostream* os) {
    *os << c.label;
}

using Fields = std::vector<std::string>;

// The raw data file as blocks of lines, one per calculation, each beginning with its header;
// every line split at its commas.
std::vector<std::vector<Fields>> RawDataBlocks(const std::filesystem::path& path) {
    std::vector<std::vector<Fields>> blocks;
    for (const std::string& line : CrLfLines(ReadWholeFile(path))) {
        Fields fields;
        size_t start = 0;
        for (size_t p = line.find(','); p != std::string::npos; p = line.find(',', start)) {
            fields.push_back(line.substr(start, p - start));
            start = p + 1;
        }
        fields.push_back(line.substr(start));
        if (line.starts_with("\"")) blocks.emplace_back();
        if (!blocks.empty()) blocks.back().push_back(fields);
    }
    return blocks;
}

// The columns of the header that name Dynamic variables.
std::vector<size_t> DynamicColumns(const Fields& header, const std::vector<CalcVar>& vars) {
    std::vector<size_t> columns;
    for (size_t k = 0; k < header.size(); ++k)
        for (const CalcVar& v : vars)
            if (header[k] == "\"" + v.name + "\"" && v.type == "Dyn") columns.push_back(k);
    return columns;
}

// The first line of the block whose result (the last field) is the smallest, or the largest.
const Fields& FirstExtremeLine(const std::vector<Fields>& block, bool largest) {
    size_t best = 1;
    for (size_t k = 2; k < block.size(); ++k) {
        double r = std::stod(block[k].back()), b = std::stod(block[best].back());
        if (largest ? r > b : r < b) best = k;
    }
    return block[best];
}

Fields Without(const Fields& fields, const std::vector<size_t>& columns) {
    Fields kept;
    for (size_t k = 0; k < fields.size(); ++k)
        if (std::find(columns.begin(), columns.end(), k) == columns.end())
            kept.push_back(fields[k]);
    return kept;
}

class HeldDynamicVariables : public ::testing::TestWithParam<HeldCase> {};

TEST_P(HeldDynamicVariables, WorstCaseRecordIsItsPlainFormula) {
    const HeldCase& c = GetParam();
    ScratchFolder folder;
    CalcSetup s(c.vars, {{"r", c.formula}});
    s.ws.Prefs.MakeMinMaxOn = true;
    s.ws.Prefs.RawDataOn = 1;
    s.ws.Work.FileName = "AMP.TV";
    s.ws.Work.Folder = folder.path.string();
    if (c.quick) {
        s.ws.Prefs.StdCalcOn = 0;
        s.ws.Prefs.QCalcOn = 1;
    }
    CalcRecords(*s.run, CalcScope::ThisRecord, 1);
    ASSERT_EQ(Names(s.ws), (std::vector<std::string>{"r", "r_MAX", "r_MIN"}));
    // Not even a worst-case record that Quick-Calc leaves to Standard Calc says so.
    EXPECT_TRUE(s.ui.Messages().empty());

    std::vector<std::vector<Fields>> blocks = RawDataBlocks(folder.path / "AMP r RAWDATA.txt");
    ASSERT_EQ(blocks.size(), 3u);
    const std::vector<size_t> dynamic = DynamicColumns(blocks[0][0], c.vars);
    ASSERT_FALSE(dynamic.empty());
    // The _MIN record is calculated first.
    struct Made {
        int row;
        const std::vector<Fields>& block;
        const Fields& parentLine;
    };
    for (const Made& m : {Made{3, blocks[1], FirstExtremeLine(blocks[0], false)},
                          Made{2, blocks[2], FirstExtremeLine(blocks[0], true)}}) {
        const WorksheetRecord& w = s.ws.Work[m.row];
        SCOPED_TRACE(w.Name);
        ASSERT_EQ(m.block[0].back(), "\"" + w.Name + "\"");
        for (size_t k = 1; k < m.block.size(); ++k)
            for (size_t col : dynamic) EXPECT_EQ(m.block[k][col], m.parentLine[col]);

        WorksheetRecord& twin = s.ws.Work[14];
        twin = WorksheetRecord{};
        twin.Name = "twin";
        twin.Formula = w.Formula;
        s.ws.Work.MaxCalc();
        std::filesystem::remove(folder.path / "AMP twin RAWDATA.txt");
        CalcRecords(*s.run, CalcScope::ThisRecord, 14);
        ASSERT_NE(twin.CalcState, Calculated::No);
        EXPECT_EQ(w.CalcState, twin.CalcState);
        std::vector<std::vector<Fields>> twinBlocks =
            RawDataBlocks(folder.path / "AMP twin RAWDATA.txt");
        ASSERT_EQ(twinBlocks.size(), 1u);
        ASSERT_EQ(twinBlocks[0].size(), m.block.size());
        for (size_t k = 1; k < m.block.size(); ++k)
            EXPECT_EQ(Without(m.block[k], dynamic), twinBlocks[0][k]);
        EXPECT_DOUBLE_EQ(w.Minimum, twin.Minimum);
        EXPECT_DOUBLE_EQ(w.Average, twin.Average);
        EXPECT_DOUBLE_EQ(w.Maximum, twin.Maximum);
    }
}

// T is Dynamic and linear, U Dynamic and logarithmic (1, 10, 100); T comes first, so the
// odometer meets a held variable in the place that moves fastest.
const std::vector<CalcVar> ThreeVariables = {
    {"T", 10, 20, 3, "Dyn"}, {"V", 1, 2, 3}, {"U", 1, 100, 2, "Dyn", 0.5, 1}};

INSTANTIATE_TEST_SUITE_P(
    Cases, HeldDynamicVariables,
    ::testing::Values(
        HeldCase{"oneDynamic", {{"V", 1, 2, 3}, {"T", 10, 20, 3, "Dyn"}}, "V*T", false},
        HeldCase{"heldFirstAndLogarithmic", ThreeVariables, "V*T+U", false},
        HeldCase{"heldUnderQuickCalc",
                 {{"T", 10, 20, 3, "Dyn"}, {"V", 1, 2, 5}, {"W", 3, 4, 5}},
                 "V*T-W",
                 true},
        HeldCase{
            "tooFewForQuickCalcOnceHeld", {{"T", 10, 20, 5, "Dyn"}, {"V", 1, 2, 3}}, "V*T", true},
        HeldCase{"onlyDynamic", {{"T", 10, 20, 3, "Dyn"}}, "T*2", false}),
    [](const auto& row) { return std::string(row.param.label); });

// A Dynamic variable named in a formula with an INT keeps stepping through its samples in the
// worst-case records, as a running integral over it needs: they are calculated as they were
// before the held variables, T's five samples counted.
struct IntegralCase {
    const char* label;
    const char* formula;
    int evaluationsEach;  // of each worst-case record
};

void PrintTo(const IntegralCase& c, std::ostream* os) {
    *os << c.label;
}

class IntegratedDynamicVariable : public ::testing::TestWithParam<IntegralCase> {};

TEST_P(IntegratedDynamicVariable, WorstCaseRecordsAreCalculated) {
    const IntegralCase& c = GetParam();
    CalcSetup s({{"V", 1, 2, 3}, {"T", 0, 10, 5, "Dyn"}}, {{"r", c.formula}});
    s.ws.Prefs.MakeMinMaxOn = true;
    for (int i = 0; i < 3; ++i) s.ui.values.push_back("0");  // the integrals' start values
    CalcRecords(*s.run, CalcScope::ThisRecord, 1);
    const int parentEvaluations = s.ui.yields - 2 * c.evaluationsEach;

    ASSERT_EQ(Names(s.ws), (std::vector<std::string>{"r", "r_MAX", "r_MIN"}));
    EXPECT_EQ(parentEvaluations, 3 * 5);
    EXPECT_EQ(s.ws.Work[2].CalcState, Calculated::ByStandardCalc);
    EXPECT_EQ(s.ws.Work[3].CalcState, Calculated::ByStandardCalc);
}

INSTANTIATE_TEST_SUITE_P(Cases, IntegratedDynamicVariable,
                         ::testing::Values(IntegralCase{"overTheDynamicOne", "INT(V*T,T)", 3 * 5},
                                           IntegralCase{"overTheStaticOne", "INT(V*T,V)", 3 * 5}),
                         [](const auto& row) { return std::string(row.param.label); });

TEST(WorstCaseRecords, UnderScanTheyAreWorkedByQuickCalc) {
    CalcSetup s({{"A", 1, 2, 5}, {"B", 3, 4, 5}, {"C", 5, 6, 5}, {"T", 10, 20, 5, "Dyn"}},
                {{"r", "A*B*C*T"}});
    s.ws.Prefs.MakeMinMaxOn = true;
    s.ws.Prefs.StdCalcOn = 0;
    s.ws.Prefs.QScanOn = 1;
    s.ui.picks.push_back(3);  // "T"
    CalcRecords(*s.run, CalcScope::ThisRecord, 1);

    ASSERT_EQ(Names(s.ws), (std::vector<std::string>{"r", "r_MAX", "r_MIN"}));
    int picks = static_cast<int>(std::count_if(s.ui.transcript.begin(), s.ui.transcript.end(),
                                               [](const Shown& x) { return x.kind == "pick"; }));
    EXPECT_EQ(picks, 1);
    // r: 5 scan rounds of 6 x 3. Each worst-case record: 6 x 3, T being held at its
    // application value.
    EXPECT_EQ(s.ui.yields, 5 * 6 * 3 + 2 * 6 * 3);
    EXPECT_EQ(s.ws.Work[2].CalcState, Calculated::ByQuickCalc);
    EXPECT_EQ(s.ws.Work[3].CalcState, Calculated::ByQuickCalc);
    EXPECT_DOUBLE_EQ(s.ws.Work[2].Maximum, 2 * 4 * 6 * 20);
    EXPECT_DOUBLE_EQ(s.ws.Work[3].Minimum, 1 * 3 * 5 * 10);
    EXPECT_EQ(s.ws.Prefs.QScanOn, 1);
    EXPECT_EQ(s.ws.Prefs.QCalcOn, 0);
}

TEST(WorstCaseRecords, RecordInTheLastRowStillGetsThem) {
    std::vector<CalcRecordRow> recs;
    for (int i = 1; i < 20; ++i) recs.push_back({"k" + std::to_string(i), "1", "OK"});
    recs.push_back({"r", "V*T"});
    CalcSetup s({{"V", 1, 2, 3}, {"T", 10, 20, 3, "Dyn"}}, recs);
    s.ws.Prefs.MakeMinMaxOn = true;
    ASSERT_EQ(s.ws.Work.Rows(), 20);
    CalcRecords(*s.run, CalcScope::ThisRecord, 20);

    ASSERT_EQ(s.ws.Work.MaxCalc(), 22);
    EXPECT_EQ(s.ws.Work[21].Name, "r_MAX");
    EXPECT_EQ(s.ws.Work[22].Name, "r_MIN");
    EXPECT_DOUBLE_EQ(s.ws.Work[22].Maximum, 2 * 10);
}

TEST(WorstCaseRecords, AllRecordsRunSkipsThemAndGoesOnBelow) {
    CalcSetup s({{"V", 1, 2, 3}, {"T", 10, 20, 3, "Dyn"}}, {{"r", "V*T"}, {"q", "V+T"}});
    s.ws.Prefs.MakeMinMaxOn = true;
    std::vector<int> started;
    CalcRecords(*s.run, CalcScope::AllRecords, 0, &started);

    EXPECT_EQ(Names(s.ws),
              (std::vector<std::string>{"r", "r_MAX", "r_MIN", "q", "q_MAX", "q_MIN"}));
    EXPECT_EQ(started, (std::vector<int>{1, 4}));
    EXPECT_DOUBLE_EQ(s.ws.Work[6].Maximum, 2 + 10);
}

}  // namespace
}  // namespace tolvane::test
