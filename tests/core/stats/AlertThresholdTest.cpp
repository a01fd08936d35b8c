/*
 * SetAlertThreshold prompts for the threshold as a percent and stores it as a fraction. An answer
 * above 100 or below zero is corrected and the prompt is shown again with the corrected value, and
 * a cancel keeps the threshold as it stands. Afterwards every record's status is recomputed
 * against the new threshold.
 */
#include <gtest/gtest.h>

#include "StatsFixture.h"
#include "stats/AlertThreshold.h"
#include "support/ScriptedUi.h"

namespace tolvane {
namespace {

// The "\r" splits the prompt's title into two lines.
const char* const Prompt = "Enter max allowable error in percent\rbefore ALERT is generated:";

struct ThresholdCase {
    const char* what;
    double start;
    std::vector<std::optional<std::string>> typed;  // nullopt: the prompt is cancelled
    std::vector<std::string> offered;               // what each prompt offers
    double expected;
};

TEST(SetAlertThreshold, AsksAgainUntilTheAnswerIsInRange) {
    // A start of 0.001 is offered as "0.1". Typing "150" offers "100.0" again, and "0.5" then
    // gives 0.005. "-3" offers "-0-", and 2 then gives 0.02. Cancelling after "400" keeps the
    // corrected 100, which is 1. Typing "abc" is taken as 0 without another prompt. An unrounded
    // 0.0123456789 is offered as "1.23457", and both cancelling and confirming that text keep the
    // exact value.
    const ThresholdCase cases[] = {
        {"150 comes back as 100, then 0.5 is taken",
         0.001,
         {"150", "0.5"},
         {"0.1", "100.0"},
         0.005},
        {"a negative answer comes back as zero", 0.001, {"-3", "2"}, {"0.1", "-0-"}, 0.02},
        {"cancelled after a correction keeps the corrected value",
         0.001,
         {"400", std::nullopt},
         {"0.1", "100.0"},
         1},
        {"a text that is not a number reads as 0", 0.001, {"abc"}, {"0.1"}, 0},
        {"exactly 100 is accepted", 0.001, {"100"}, {"0.1"}, 1},
        {"cancel keeps an unrounded threshold as it is",
         0.0123456789,
         {std::nullopt},
         {"1.23457"},
         0.0123456789},
        {"the offered text confirmed keeps it as well",
         0.0123456789,
         {"1.23457"},
         {"1.23457"},
         0.0123456789},
    };
    for (const auto& c : cases) {
        Workspace ws;
        ws.AlertThreshold = c.start;
        test::ScriptedUi ui;
        // A nullopt entry makes that prompt come back cancelled.
        for (const auto& v : c.typed) ui.values.push_back(v);
        SetAlertThreshold(ws, ui, 0);
        EXPECT_DOUBLE_EQ(ws.AlertThreshold, c.expected) << c.what;
        ASSERT_EQ(ui.transcript.size(), c.offered.size()) << c.what;
        for (size_t i = 0; i < c.offered.size(); ++i) {
            EXPECT_EQ(ui.transcript[i].kind, "prompt") << c.what;
            EXPECT_EQ(ui.transcript[i].title, Prompt) << c.what;
            EXPECT_EQ(ui.transcript[i].text, c.offered[i]) << c.what << " prompt " << i;
        }
    }
}

TEST(SetAlertThreshold, RecomputesEveryStatusAndTheCurrentPicture) {
    Workspace ws;
    const test::VarRow vars[] = {{"A", 0, 1, 1}};
    test::SetVariables(ws, vars);
    // Record 1: 0.3 % outside by its stored probability; record 2: a uniform result a quarter
    // above its max limit, whose stored probability is stale.
    WorksheetRecord& r1 = test::SetRecord(ws, 1, "R1", 0, 5, 10);
    r1.MinLimit = 0;
    r1.OutsideProb = 0.003;
    r1.Status = "ALERT";
    WorksheetRecord& r2 = test::SetRecord(ws, 2, "R2", 0, 5, 10);
    // With uniform peaking, a max limit of 7.5 on a range of 0 to 10 leaves (10 - 7.5) / 10 = 0.25
    // outside, which replaces the stale 0.
    r2.ResultPeaking = 1;
    r2.MaxLimit = 7.5;
    r2.OutsideProb = 0;
    test::ScriptedUi ui;
    ui.values.push_back("0.5");
    SetAlertThreshold(ws, ui, 2);
    EXPECT_DOUBLE_EQ(ws.AlertThreshold, 0.005);
    // 0.3 % is below the new 0.5 % threshold, so record 1 drops from ALERT to CAUTION, while
    // record 2's 25 % stays ALERT.
    EXPECT_EQ(r1.Status, "CAUTION");
    EXPECT_DOUBLE_EQ(r2.OutsideProb, 0.25);
    EXPECT_EQ(r2.Status, "ALERT");
    EXPECT_EQ(ws.Work[3].Status, "");  // a blank record has no formula
}

}  // namespace
}  // namespace tolvane
