/*
 * Checks the record tables a Workspace holds. Each table starts with twenty default rows plus a
 * spare slot at Rows()+1, and slot 0 holds defaults too. The tests drive
 * RecordTable<WorksheetRecord> directly through its sizing, counting and clearing calls, and check
 * the Workspace calls that reset one record. Blankness depends only on the text fields Name,
 * Description and Formula. The count is the last non-blank row, or 1 when no row is used. Helpers
 * build named records and compare a record field by field with the worksheet defaults.
 */
#include <gtest/gtest.h>

#include <vector>

#include "workspace/RecordTable.h"
#include "workspace/Records.h"
#include "workspace/Workspace.h"

namespace tolvane {
namespace {

using WorkTable = RecordTable<WorksheetRecord>;

// Only Name is set, which is enough to make the record non-blank; every other field keeps its
// default.
WorksheetRecord Named(const char* name) {
    WorksheetRecord r;
    r.Name = name;
    return r;
}

// Every slot from 1 to the spare holds the defaults.
template <class Record>
void ExpectAllDefault(const RecordTable<Record>& t, int from) {
    for (int n = from; n <= t.Rows() + 1; ++n) {
        const Record& r = t[n];
        // Only blankness is checked here, so numeric fields are not compared.
        EXPECT_TRUE(r.IsBlank()) << "slot " << n;
    }
}

// The full set of worksheet defaults: an open limit range of -1e30 to 1e30, zero results, peaking
// 2.8, not yet calculated, and empty text outputs.
void ExpectDefaultWorkRecord(const WorksheetRecord& r) {
    EXPECT_EQ(r.Status, "Incomplete");
    EXPECT_TRUE(r.IsBlank());
    EXPECT_EQ(r.MinLimit, -1e30);
    EXPECT_EQ(r.MaxLimit, 1e30);
    EXPECT_EQ(r.Minimum, 0);
    EXPECT_EQ(r.Average, 0);
    EXPECT_EQ(r.Maximum, 0);
    EXPECT_EQ(r.OutsideProb, 0);
    EXPECT_EQ(r.Estimate, 0);
    EXPECT_EQ(r.ResultPeaking, 2.8);
    EXPECT_EQ(r.CalcState, Calculated::No);
    EXPECT_EQ(r.Typical, 0);
    EXPECT_TRUE(r.ResultsText.empty() && r.SensitivityText.empty() && r.GraphText.empty());
}

// A fresh Workspace has three tables of 20 rows. MaxCalc is already 1 although nothing is entered,
// and slots 0 through 21 of the worksheet table are all defaults.
TEST(RecordTable, StartsWithTwentyDefaultRowsAndASpare) {
    Workspace ws;
    EXPECT_EQ(ws.Work.Rows(), 20);
    EXPECT_EQ(ws.Var.Rows(), 20);
    EXPECT_EQ(ws.Eq.Rows(), 20);
    EXPECT_EQ(ws.WorkMaxCalc(), 1);
    EXPECT_EQ(ws.VarMaxCalc(), 1);
    EXPECT_EQ(ws.EqMaxCalc(), 1);
    for (int n = 0; n <= 21; ++n) ExpectDefaultWorkRecord(ws.Work[n]);
    // Slot 21 is the spare of the variables table and shows the variable defaults, where Maximum
    // starts at -1e30 like Minimum rather than at 1e30.
    const VariableRecord& v = ws.Var[21];
    EXPECT_EQ(v.Minimum, -1e30);
    EXPECT_EQ(v.Maximum, -1e30);  // the low marker: not entered
    EXPECT_EQ(v.Scale, 0);
    EXPECT_EQ(v.Samples, 2);
    EXPECT_EQ(v.Peaking, 2.8);
    EXPECT_EQ(v.Skew, 0.5);
    EXPECT_EQ(v.Type, "Stat");
    EXPECT_EQ(ws.Work.FileName, "NewWork.TV");
    EXPECT_EQ(ws.Var.FileName, "NewVar.VAR");
    EXPECT_EQ(ws.Eq.FileName, "NewEq.EQ");
}

TEST(RecordTable, BlankRecordsFollowTheirTextFields) {
    struct Case {
        const char* what;
        bool blank;
        WorksheetRecord work;
    };
    std::vector<Case> work(5);
    work[0] = {"default", true, {}};
    work[1] = {"name", false, {}};
    work[1].work.Name = "Vout";
    work[2] = {"description", false, {}};
    work[2].work.Description = "gain";
    work[3] = {"formula", false, {}};
    work[3].work.Formula = "1+2";
    // Status and results text are set together with a number to show that none of them counts.
    work[4] = {"numbers and status only", true, {}};
    work[4].work.Minimum = 5;
    work[4].work.Status = "OK";
    work[4].work.ResultsText = "x";
    for (const auto& c : work) EXPECT_EQ(c.work.IsBlank(), c.blank) << c.what;

    VariableRecord v;
    v.Minimum = 1;
    v.Maximum = 2;
    v.Type = "Dyn";
    EXPECT_TRUE(v.IsBlank()) << "a variable's numbers do not count";
    v.Description = "supply";
    EXPECT_FALSE(v.IsBlank());
    EquationRecord e;
    e.Formula = "a*b";
    EXPECT_FALSE(e.IsBlank());
}

// MaxCalc and Count agree and give the highest used row, not the number of used rows. {3,7} gives
// 7, {39,5} in a 40-row table gives 39, and an empty table still counts 1.
TEST(RecordTable, CountIsTheLastNonBlankRecord) {
    struct Case {
        int rows;
        std::vector<int> used;
        int count;
    };
    const Case cases[] = {
        {20, {}, 1},    {20, {1}, 1},      {20, {2}, 2},       {20, {3, 7}, 7},
        {20, {20}, 20}, {25, {1, 24}, 24}, {20, {1, 2, 3}, 3}, {40, {39, 5}, 39},
    };
    for (const auto& c : cases) {
        WorkTable t;
        // Resize comes first so that rows such as 24 and 39 lie inside the table.
        t.Resize(c.rows);
        for (int n : c.used) t[n] = Named("r");
        t[c.rows + 1] = Named("spare");  // the spare slot is never counted
        EXPECT_EQ(t.MaxCalc(), c.count);
        EXPECT_EQ(t.Count(), c.count);
    }
}

// A row is added only when row 20 holds a record. A record parked in the spare slot 21 does not
// trigger growth on its own.
TEST(RecordTable, GrowsOnlyWhenTheLastRowIsUsed) {
    struct Case {
        bool lastRowUsed;
        bool grows;
        int rows;
    };
    const Case cases[] = {{false, false, 20}, {true, true, 21}};
    for (const auto& c : cases) {
        WorkTable t;
        t[1] = Named("first");
        if (c.lastRowUsed) t[20] = Named("last");
        t[21] = Named("parked");  // something left in the spare by a record move
        EXPECT_EQ(t.GrowIfLastRowUsed(), c.grows);
        EXPECT_EQ(t.Rows(), c.rows);
        EXPECT_EQ(t[1].Name, "first");
        // After growth the old spare becomes row 21 and is reset to defaults, so the parked record
        // is gone, and a fresh spare appears at 22.
        if (c.grows) {
            ExpectDefaultWorkRecord(t[21]);  // the new row
            ExpectDefaultWorkRecord(t[22]);  // the new spare
        }
    }
}

// One row is removed, with 20 as the floor: 22 becomes 21 and 50 becomes 49, while 20 and 21 both
// end at 20. Starting sizes below 20, such as 0 and 5, are raised to 20.
TEST(RecordTable, ShrinksButNeverBelowTwenty) {
    struct Case {
        int rows;
        int after;
    };
    const Case cases[] = {{20, 20}, {21, 20}, {22, 21}, {50, 49}, {0, 20}, {5, 20}};
    for (const auto& c : cases) {
        WorkTable t;
        t.Resize(c.rows);
        // Row rows-1 is filled so the test can see it survives whenever it stays inside the new
        // size. For example, row 21 of 22 is kept after shrinking to 21.
        if (c.rows >= 2) t[c.rows - 1] = Named("kept");
        t.ShrinkAfterRemove();
        EXPECT_EQ(t.Rows(), c.after) << c.rows;
        if (c.rows >= 2 && c.rows - 1 <= c.after) {
            EXPECT_EQ(t[c.rows - 1].Name, "kept");
        }
        // In every case the slot after the last row holds defaults.
        ExpectDefaultWorkRecord(t[t.Rows() + 1]);
    }
}

TEST(RecordTable, ResizeKeepsRecordsBelowAndDefaultsTheRest) {
    struct Case {
        int from;
        int to;
    };
    const Case cases[] = {{20, 30}, {30, 20}, {20, 21}, {21, 20}, {20, 20}};
    for (const auto& c : cases) {
        WorkTable t;
        t.Resize(c.from);
        // Filling 1..from+1 includes the old spare. Growing from 20 to 30 therefore checks that
        // old slot 21 is reset and not kept, since kept is min(20,30)=20.
        for (int n = 1; n <= c.from + 1; ++n) t[n] = Named("old");
        t.Resize(c.to);
        EXPECT_EQ(t.Rows(), c.to);
        int kept = std::min(c.from, c.to);
        for (int n = 1; n <= kept; ++n) EXPECT_EQ(t[n].Name, "old") << n;
        for (int n = kept + 1; n <= c.to + 1; ++n) ExpectDefaultWorkRecord(t[n]);
    }
}

// The table is sized to the stored count with 20 as the minimum, and every slot is cleared, so the
// stale names of a 400-row table vanish. A negative count such as -7 also gives 20.
TEST(RecordTable, SizesForLoadFromTheStoredCount) {
    struct Case {
        int stored;
        int rows;
    };
    const Case cases[] = {{0, 20}, {1, 20}, {19, 20}, {20, 20}, {21, 21}, {300, 300}, {-7, 20}};
    for (const auto& c : cases) {
        RecordTable<VariableRecord> t;
        t.Resize(400);
        // Slot 401 is the spare of the 400-row table and is filled so it is checked too.
        for (int n = 1; n <= 401; ++n) t[n].Name = "stale";
        t.SizeForLoad(c.stored);
        EXPECT_EQ(t.Rows(), c.rows) << c.stored;
        ExpectAllDefault(t, 1);
    }
}

// Clear returns to 20 default rows and a count of 1, even after row 30 was in use and MaxCalc had
// been computed.
TEST(RecordTable, ClearMakesANewDocument) {
    WorkTable t;
    t.Resize(35);
    t[30] = Named("x");
    t.MaxCalc();
    t.Clear();
    EXPECT_EQ(t.Rows(), 20);
    EXPECT_EQ(t.Count(), 1);
    for (int n = 0; n <= 21; ++n) ExpectDefaultWorkRecord(t[n]);
}

// The count is raised to the entered row but capped at Rows(). Row 25 in a 20-row table gives 20,
// and row 0 leaves the count at 1.
TEST(RecordTable, EnteringACellRaisesTheCountWithinTheRows) {
    struct Case {
        int enter;
        int count;
    };
    const Case cases[] = {{5, 5}, {1, 1}, {20, 20}, {25, 20}, {0, 1}};
    for (const auto& c : cases) {
        WorkTable t;
        t.RaiseCount(c.enter);
        EXPECT_EQ(t.Count(), c.count) << c.enter;
    }
}

// Only the named record is reset to its table's defaults; neighbours such as row 4 are untouched.
TEST(RecordTable, InitResetsOneRecord) {
    Workspace ws;
    ws.Work[3] = Named("Vout");
    ws.Work[3].CalcState = Calculated::ByStandardCalc;
    ws.Work[4] = Named("Vin");
    ws.WorkInit(3);
    ExpectDefaultWorkRecord(ws.Work[3]);
    EXPECT_EQ(ws.Work[4].Name, "Vin");
    ws.Var[2].Name = "R1";
    ws.Var[2].Samples = 5;
    ws.VarInit(2);
    EXPECT_TRUE(ws.Var[2].IsBlank());
    EXPECT_EQ(ws.Var[2].Samples, 2);
}

}  // namespace
}  // namespace tolvane
