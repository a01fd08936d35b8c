// The records a calculation takes: by name, and all of them marked again.

#include <gtest/gtest.h>

#include "CalcFixture.h"
#include "calc/RecordSelection.h"

namespace tolvane::test {
namespace {

TEST(RecordSelection, FindsTheFirstRecordOfANameWithoutItsLeadingBlanks) {
    struct Case {
        const char* name;
        int row;
    };
    const Case cases[] = {
        {"Gain", 1},   {"Vout", 2},  // stored as "  Vout"
        {"  Vout", 0},               // the name asked for is taken as it is
        {"gain", 0},                 // case counts
        {"Twice", 3},                // the first of two
        {"", 0},       {"Missing", 0},
    };
    CalcSetup s({}, {{"Gain", "1"}, {"  Vout", "2"}, {"Twice", "3"}, {"Twice", "4"}, {"", "5"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindRecordByName(s.ws, c.name), c.row);
    }
}

TEST(RecordSelection, MarksEveryCalculableRecordAndLeavesTheOthers) {
    CalcSetup s({}, {{"A", "1", "OK"},
                     {"B", "2", "ALERT"},
                     {"B_MIN", "2", "OK"},
                     {"C", "", "OK"},
                     {"", "3", "OK"},
                     {"D", "4", "Incomplete"}});
    for (int r = 1; r <= 6; ++r)
        s.ws.Work[r].CalcState = r == 6 ? Calculated::No : Calculated::ByStandardCalc;
    EXPECT_EQ(MarkAllForCalculation(s.ws), 3);
    const char* statuses[] = {"Incomplete", "Incomplete", "OK", "OK", "OK", "Incomplete"};
    const int states[] = {1, 1, 0, 0, 0, 1};
    for (int r = 1; r <= 6; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(s.ws.Work[r].Status, statuses[r - 1]);
        EXPECT_EQ(static_cast<int>(s.ws.Work[r].CalcState), states[r - 1]);
    }
}

}  // namespace
}  // namespace tolvane::test
