// The Calculate menu: one method checked at a time, the Min/Max toggle, and the runs it starts.

#include <gtest/gtest.h>

#include "core/calc/CalcFixture.h"
#include "windows/CalculateMenu.h"

namespace tolvane::test {
namespace {

TEST(CalculateMenu, ChoosingAMethodChecksItAlone) {
    struct Case {
        CalcMethod chosen;
        // CalculateChecks compares four flags in order: Standard, Quick, Scan, then Make Min/Max.
        CalculateChecks checks;
    };
    const Case cases[] = {
        {CalcMethod::Standard, {true, false, false, false}},
        {CalcMethod::Quick, {false, true, false, false}},
        {CalcMethod::Scan, {false, false, true, false}},
    };
    for (const Case& c : cases) {
        // Every method on at first: a hand-edited settings file can hold that.
        CalcSetup s({}, {});
        // All three method flags start at 1, so Choose must clear the other two rather than only
        // set its own.
        s.ws.Prefs.StdCalcOn = s.ws.Prefs.QCalcOn = s.ws.Prefs.QScanOn = 1;
        CalculateMenu menu(s.ws, s.ui, s.events);
        menu.Choose(c.chosen);
        EXPECT_EQ(menu.Checks(), c.checks);
    }
}

TEST(CalculateMenu, MakeMinMaxTogglesAndKeepsTheMethod) {
    CalcSetup s({}, {});
    CalculateMenu menu(s.ws, s.ui, s.events);
    menu.Choose(CalcMethod::Quick);
    // Toggling flips only the fourth flag; the Quick check chosen before survives both toggles.
    menu.ToggleMakeMinMax();
    EXPECT_EQ(menu.Checks(), (CalculateChecks{false, true, false, true}));
    menu.ToggleMakeMinMax();
    EXPECT_EQ(menu.Checks(), (CalculateChecks{false, true, false, false}));
}

TEST(CalculateMenu, ThisRecordAndAllRecordsCalculateFromTheCurrentRow) {
    struct Case {
        CalcScope scope;
        int currentRow;
        std::vector<int> calculated;
    };
    const Case cases[] = {
        {CalcScope::ThisRecord, 1, {1}},  // an OK record is calculated again when asked
        {CalcScope::ThisRecord, 3, {3}},
        {CalcScope::AllRecords, 1, {1, 3}},  // the current row and the Incomplete one
        {CalcScope::AllRecords, 0, {3}},
    };
    for (const Case& c : cases) {
        // R1 and R2 are OK and R3 has no status. So All Records from row 0 calculates only R3, and
        // from row 1 it also recalculates R1 but never R2. A record counts as calculated when its
        // ResultsText is no longer empty.
        CalcSetup s({{"A", 1, 2, 2}}, {{"R1", "A", "OK"}, {"R2", "A*2", "OK"}, {"R3", "A*3"}});
        CalculateMenu menu(s.ws, s.ui, s.events);
        // Calculate is expected to return the number of records it calculated.
        EXPECT_EQ(menu.Calculate(c.scope, c.currentRow), static_cast<int>(c.calculated.size()));
        std::vector<int> got;
        for (int r = 1; r <= 3; ++r)
            if (!s.ws.Work[r].ResultsText.empty()) got.push_back(r);
        EXPECT_EQ(got, c.calculated);
        EXPECT_FALSE(menu.Running());
    }
}

TEST(CalculateMenu, ARunStartedDuringARunIsRefused) {
    CalcSetup s({{"A", 1, 2, 50}, {"B", 1, 2, 50}}, {{"R1", "A*B"}, {"R2", "A+B"}});
    CalculateMenu menu(s.ws, s.ui, s.events);
    int nested = -1;
    bool runningSeen = false;
    // The hook runs when the outer run yields to the UI. nested starts at -1, so only the first
    // yield records Running and tries the inner run, which must return 0 and leave record 2
    // without results.
    s.ui.onYield = [&] {
        if (nested != -1) return;
        runningSeen = menu.Running();
        nested = menu.Calculate(CalcScope::ThisRecord, 2);
    };
    EXPECT_EQ(menu.Calculate(CalcScope::ThisRecord, 1), 1);
    EXPECT_TRUE(runningSeen);
    EXPECT_EQ(nested, 0);
    EXPECT_TRUE(s.ws.Work[2].ResultsText.empty());
}

}  // namespace
}  // namespace tolvane::test
