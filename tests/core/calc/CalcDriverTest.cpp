// The driver: which records a run calculates, its refusals, cancelling and the messages of a
// failed evaluation.

#include <gtest/gtest.h>

#include "CalcFixture.h"
#include "calc/CalcDriver.h"
#include "calc/EvaluateCombination.h"

namespace tolvane::test {
namespace {

bool Calculated(const Workspace& ws, int r) {
    return !ws.Work[r].ResultsText.empty();
}

TEST(CalcRecords, AllRecordsCalculatesIncompleteRecordsAndTheCurrentRow) {
    struct Case {
        int currentRow;
        std::vector<int> expected;  // rows calculated
    };
    const Case cases[] = {
        {3, {2, 3}},  // OK row 3 is the current one
        {1, {1, 2}},
        {4, {2}},  // the current row is a worst-case record: never calculated directly
        {6, {2}},  // an empty current row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.currentRow);
        CalcSetup s(
            {{"A", 1, 2, 2}},
            {{"R1", "A", "OK"}, {"R2", "A*2"}, {"R3", "A*3", "OK"}, {"R3_MIN", "A*3"}, {"R5", ""}});
        CalcRecords(*s.run, CalcScope::AllRecords, c.currentRow);
        std::vector<int> got;
        for (int r = 1; r <= 6; ++r)
            if (Calculated(s.ws, r)) got.push_back(r);
        EXPECT_EQ(got, c.expected);
        EXPECT_TRUE(s.ui.Messages().empty());
        EXPECT_EQ(s.ws.RunBusy, 0);
        EXPECT_FALSE(s.ws.Busy.RecordCalc);
    }
}

TEST(CalcRecords, ThisRecordRefusals) {
    struct Case {
        int row;
        std::vector<std::string> messages;
        bool beep;
    };
    const Case cases[] = {
        {2, {"Tolvane: Can't calculate Min/Max records."}, false},
        {3, {"TV Calculate: No Record to Calculate"}, true},  // no formula
        {4, {"TV Calculate: No Record to Calculate"}, true},  // no name
        {5, {"TV Calculate: No Record to Calculate"}, true},  // empty row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        CalcSetup s({}, {{"R", "1"}, {"R_MAX", "1"}, {"E", ""}, {"", "2"}});
        EXPECT_EQ(CalcRecords(*s.run, CalcScope::ThisRecord, c.row), 0);
        EXPECT_EQ(s.ui.Messages(), c.messages);
        bool beeped = !s.ui.transcript.empty() && s.ui.transcript.front().kind == "beep";
        EXPECT_EQ(beeped, c.beep);
        EXPECT_EQ(s.ws.Work[c.row].ResultsText, "");
    }
}

TEST(CalcRecords, CaptionsFollowTheRecord) {
    CalcSetup s({{"A", 1, 2, 2}}, {{" Gain", "A"}});
    CalcRecords(*s.run, CalcScope::ThisRecord, 1);
    for (const char* caption :
         {"Progress: Calculating Gain", "Worksheet: Analysis Summary for Gain",
          "Results: Results for Analysis Gain", "Notes: NOTES for Gain",
          "Progress: Processing Results for  Gain"})
        EXPECT_TRUE(s.HasCaption(caption)) << caption;
    EXPECT_FALSE(s.ui.cancelShown);
    EXPECT_EQ(s.ui.lastProgress, 100);
}

// Cancel pressed during the second evaluation of R1 (9 combinations), then a choice.
struct CancelCase {
    const char* label;
    CalcScope scope;
    int choice;  // 1, 2, or 0 for closing the dialog
    bool r1Finished, r2Calculated;
    const char* options;
};

class CancelChoices : public ::testing::TestWithParam<CancelCase> {};

TEST_P(CancelChoices, RecordsAfterTheChoice) {
    const CancelCase& c = GetParam();
    CalcSetup s({{"A", 1, 3, 3}, {"B", 1, 3, 3}}, {{"R1", "A*B"}, {"R2", "A+1"}});
    s.ui.onYield = [&] {
        if (s.ui.yields == 2) s.ws.CancelWord = Cancel::Rec;
    };
    ChoiceFlags f;
    f.Choice1 = c.choice == 1;
    f.Choice2 = c.choice == 2;
    f.ChoiceCancel = c.choice == 0;
    s.ui.choices.push_back(f);
    CalcRecords(*s.run, c.scope, 1);

    EXPECT_EQ(s.ws.Work[1].Status, c.r1Finished ? "INFO" : "Incomplete");
    EXPECT_EQ(s.ws.Work[1].CalcState, c.r1Finished ? Calculated::ByStandardCalc : Calculated::No);
    // A cancelled record keeps its old numbers.
    if (c.r1Finished) {
        EXPECT_DOUBLE_EQ(s.ws.Work[1].Maximum, 9);
    } else {
        EXPECT_EQ(s.ws.Work[1].ResultsText, "");
    }
    EXPECT_EQ(Calculated(s.ws, 2), c.r2Calculated);
    EXPECT_EQ(s.ws.Work[2].Status, c.r2Calculated ? "INFO" : "Incomplete");

    const Shown* choice = nullptr;
    for (const Shown& sh : s.ui.transcript)
        if (sh.kind == "choice") choice = &sh;
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->title, "Calculations Halted");
    EXPECT_EQ(choice->text, c.options);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CancelChoices,
    ::testing::Values(CancelCase{"allStop", CalcScope::AllRecords, 2, false, false,
                                 "Cancel calculations for R1|cancel &All calculations|"},
                      CancelCase{"allSkipRecord", CalcScope::AllRecords, 1, false, true,
                                 "Cancel calculations for R1|cancel &All calculations|"},
                      CancelCase{"allGoOn", CalcScope::AllRecords, 0, true, true,
                                 "Cancel calculations for R1|cancel &All calculations|"},
                      CancelCase{"thisStop", CalcScope::ThisRecord, 1, false, false,
                                 "Cancel calculations for R1||"},
                      CancelCase{"thisGoOn", CalcScope::ThisRecord, 0, true, false,
                                 "Cancel calculations for R1||"}),
    [](const auto& row) { return std::string(row.param.label); });

TEST(CalcRecords, CancelStopsAfterTheEvaluationItInterrupted) {
    CalcSetup s({{"A", 1, 3, 3}, {"B", 1, 3, 3}}, {{"R1", "A*B"}});
    s.ui.onYield = [&] {
        if (s.ui.yields == 4) s.ws.CancelWord = Cancel::Rec;
    };
    ChoiceFlags f;
    f.Choice1 = true;
    s.ui.choices.push_back(f);
    CalcRecords(*s.run, CalcScope::ThisRecord, 1);
    EXPECT_EQ(s.ws.Calc.ComboDone, 4);
}

TEST(CalcRecords, FailedEvaluationSpeaksOnlyForOneRecord) {
    struct Case {
        CalcScope scope;
        size_t messages;
    };
    const Case cases[] = {{CalcScope::ThisRecord, 1}, {CalcScope::AllRecords, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.scope));
        CalcSetup s({{"A", 1, 2, 2}}, {{"R", "1/(A-1)"}, {"Next", "A+1"}});
        CalcRecords(*s.run, c.scope, 1);
        std::vector<std::string> msgs = s.ui.Messages();
        ASSERT_EQ(msgs.size(), c.messages);
        if (!msgs.empty()) {
            EXPECT_EQ(msgs[0].rfind("TV Calculate: Can't calculate... R contains this undefined "
                                    "or invalid term: ",
                                    0),
                      0u)
                << msgs[0];
        }
        EXPECT_EQ(s.ws.Work[1].Status, "Incomplete");
        if (c.scope == CalcScope::ThisRecord) {
            EXPECT_EQ(s.ws.Calc.ComboDone, 0);
        }
        // An all-records run goes on with the next record.
        EXPECT_EQ(Calculated(s.ws, 2), c.scope == CalcScope::AllRecords);
    }
}

// A circular reference is calculated only where it has a solution; one without leaves the record
// Incomplete after one message, and an all-records run goes on with the next record.
// A stop asked for from outside the windows (an interrupt signal to the command line) ends the
// run as "cancel All calculations" does, but asks nothing: the record it interrupts stays
// Incomplete and the records after it are not started. It is heard on every way through a
// search: the text evaluation, the compiled one on one thread and on two, and with a Ui whose
// Yield does nothing, where the quiet recording leaves the yields out.
TEST(CalcRecords, StopRequestedEndsTheRunWithoutAQuestion) {
    struct Case {
        const char* label;
        bool fast;
        int threads;
        bool idleYields;
    };
    const Case cases[] = {{"text", false, 1, false},      {"textIdle", false, 1, true},
                          {"compiled", true, 1, false},   {"compiledIdle", true, 1, true},
                          {"twoThreads", true, 2, false}, {"twoThreadsIdle", true, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // 1000^4 combinations: only the stop ends the second record. Its extremes are all met
        // while A makes its first round, so the rest is recorded quietly where it can be.
        CalcSetup s({{"A", 1, 2, 1000}, {"B", 1, 2, 1000}, {"C", 1, 2, 1000}, {"D", 1, 2, 1000}},
                    {{"First", "A*2"}, {"Big", "A+(B+C+D)*0"}, {"Last", "A*3"}});
        s.ws.FastCalcOn = c.fast;
        s.ws.CalcThreads = c.threads;
        s.ui.yieldDoesNothing = c.idleYields;
        s.ui.stopRequested = [&] { return s.ws.Calc.CalcRec == 2 && s.ws.Calc.ComboDone > 30000; };
        std::vector<int> started;
        CalcRecords(*s.run, CalcScope::AllRecords, 0, &started);
        EXPECT_EQ(started, (std::vector<int>{1, 2}));
        EXPECT_EQ(s.ws.Work[1].CalcState, Calculated::ByStandardCalc);
        EXPECT_EQ(s.ws.Work[2].CalcState, Calculated::No);
        EXPECT_EQ(s.ws.Work[2].Status, "Incomplete");
        EXPECT_EQ(s.ws.Work[3].CalcState, Calculated::No);
        EXPECT_GT(s.ws.Calc.ComboDone, 0);
        EXPECT_LT(s.ws.Calc.ComboDone, 1e9);
        for (const Shown& shown : s.ui.transcript) EXPECT_NE(shown.kind, "choice");
    }
}

TEST(CalcRecords, CircularReferencesSolvedOrReported) {
    auto cycle = [](int length, const std::string& last) {
        std::vector<CalcRecordRow> records;
        for (int k = 1; k < length; ++k)
            records.push_back({"R" + std::to_string(k), "R" + std::to_string(k + 1) + "+1"});
        records.push_back({"R" + std::to_string(length), last});
        return records;
    };
    struct Case {
        const char* label;
        std::vector<CalcRecordRow> records;
        const char* unsolvable;  // the record named in the message; nullptr when solved
        double minimum, maximum;
    };
    const Case cases[] = {
        {"A = B + 1, B = A + 1", {{"A", "B+1"}, {"B", "A+1"}}, "B", 0, 0},
        {"S = S + X", {{"S", "S+X"}}, "S", 0, 0},
        {"200 records without a solution", cycle(200, "R1+X"), "R2", 0, 0},
        {"200 records with one", cycle(200, "R1/2+X"), nullptr, 404, 410},
        {"a pair with one", {{"A", "B/2+X"}, {"B", "A/2+X"}}, nullptr, 6, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<CalcRecordRow> records = c.records;
        // The other records of the loop carry results: only the first and the last are run.
        for (size_t k = 1; k < records.size(); ++k) records[k].status = "OK";
        records.push_back({"Next", "X*2"});
        CalcSetup s({{"X", 3, 6, 4}}, records);
        int next = static_cast<int>(records.size());
        CalcRecords(*s.run, CalcScope::AllRecords, 1);
        const WorksheetRecord& r = s.ws.Work[1];
        std::vector<std::string> expected;
        if (c.unsolvable) {
            expected.push_back("CALCULATE: Equation contains unsolvable circular reference " +
                               std::string(c.unsolvable));
            EXPECT_EQ(r.Status, "Incomplete");
            EXPECT_EQ(r.CalcState, Calculated::No);
            EXPECT_EQ(r.ResultsText, "");
        } else {
            EXPECT_EQ(r.Status, "INFO");
            EXPECT_NEAR(r.Minimum, c.minimum, 1e-6 * c.minimum);
            EXPECT_NEAR(r.Maximum, c.maximum, 1e-6 * c.maximum);
        }
        EXPECT_EQ(s.ui.Messages(), expected);
        EXPECT_EQ(s.ws.Work[next].Status, "INFO");
        EXPECT_DOUBLE_EQ(s.ws.Work[next].Maximum, 12);
    }
}

TEST(EvaluationErrorText, TermIsTheMarkedTextWithoutItsEnds) {
    struct Case {
        const char* marked;
        const char* term;
    };
    const Case cases[] = {{"%1/(0) 9", "1/(0) "}, {"plain", "plain"}, {"%", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(
            EvaluationErrorText("R", c.marked),
            std::string("Can't calculate... R contains this undefined or invalid term: ") + c.term);
}

TEST(CalcRecords, ApplicationValuesAreErasedAtTheEndOfTheRun) {
    CalcSetup s({{"T", 10, 30, 3, "Dyn"}}, {{"R", "T*2"}});
    CalcRecords(*s.run, CalcScope::ThisRecord, 1);
    for (double v : s.ws.Calc.MinAppValue) EXPECT_EQ(v, 0);
    for (double v : s.ws.Calc.MaxAppValue) EXPECT_EQ(v, 0);
    EXPECT_DOUBLE_EQ(s.ws.Work[1].Maximum, 60);
}

TEST(CalcRecords, StatusOfWholeRangeOutsideALimitIsAlert) {
    // The range 2..4 lies wholly above the maximum limit 1.
    CalcSetup s({{"A", 2, 4, 3}}, {{"R", "A", "Incomplete", NoLowLimitValue, 1}});
    CalcRecords(*s.run, CalcScope::ThisRecord, 1);
    EXPECT_EQ(s.ws.Work[1].OutsideProb, 1);
    EXPECT_EQ(s.ws.Work[1].Status, "ALERT");
}

// The worst-case records inserted below the record being finished move the records after them
// down; the same all-records run still reaches those: the bound is read afresh each round. The
// windows hear of each record inserted and of each record calculated.
TEST(CalcRecords, RecordsInsertedDuringTheRunAreReached) {
    CalcSetup s({{"T", 1, 2, 2, "Dyn"}}, {{"R1", "T"}, {"R2", "T*2"}});
    s.ws.Prefs.MakeMinMaxOn = true;
    CalcRecords(*s.run, CalcScope::AllRecords, 0);
    ASSERT_EQ(s.ws.Work[2].Name, "R1_MAX");
    ASSERT_EQ(s.ws.Work[4].Name, "R2");
    EXPECT_DOUBLE_EQ(s.ws.Work[4].Maximum, 4);
    EXPECT_EQ(s.ws.Work[4].Status, "INFO");
    EXPECT_EQ(s.ws.Work[6].Name, "R2_MIN");
    std::vector<std::string> rows;
    for (const std::string& line : s.events.lines)
        if (!line.starts_with("caption")) rows.push_back(line);
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "inserted Work 2 1",
                        "changed Work 2 Cells|Picture|Results|Graph|Notes",  // R1_MIN
                        "inserted Work 2 1",
                        "changed Work 2 Cells|Picture|Results|Graph|Notes",  // R1_MAX
                        "changed Work 1 Cells|Picture|Results|Graph|Notes",
                        "inserted Work 5 1",
                        "changed Work 5 Cells|Picture|Results|Graph|Notes",
                        "inserted Work 5 1",
                        "changed Work 5 Cells|Picture|Results|Graph|Notes",
                        "changed Work 4 Cells|Picture|Results|Graph|Notes",
                    }));
}

}  // namespace
}  // namespace tolvane::test
