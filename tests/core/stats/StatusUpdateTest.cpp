/*
 * Checks StatusUpdater, which marks Worksheet records incomplete when a variable or record they
 * depend on changes. A change follows the references through the sheet whichever way they point
 * and can remove the _MIN and _MAX records of a marked record. Notes move with their rows, and the
 * caller's row shifts to follow removals. The fixture builds a calculated sheet with its own notes
 * table, so the tests can see notes follow the rows. MarkAllRecordsIncomplete and MarkWork ask
 * first and mark only on Yes.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "stats/StatusUpdate.h"
#include "support/RecordingEvents.h"
#include "support/ScriptedUi.h"
#include "workspace/Workspace.h"

namespace tolvane {
namespace {

using Table = RecordNotes::Table;

// Keeps notes for the Work table only, in a map; Move copies without clearing the source, and
// other tables are ignored.
class MemoryNotes : public RecordNotes {
  public:
    std::map<int, std::string> work;
    std::string clipboard;

    // A row with no note reads as empty.
    std::string Note(int n) const {
        auto it = work.find(n);
        return it == work.end() ? "" : it->second;
    }
    void Move(Table t, int s, int d) override {
        if (t == Table::Work) work[d] = Note(s);
    }
    void CopyToClipboard(Table, int n) override { clipboard = Note(n); }
    void PasteFromClipboard(Table, int n) override { work[n] = clipboard; }
    void Erase(Table t, int n) override {
        if (t == Table::Work) work[n].clear();
    }
};

struct Rec {
    const char* name;
    const char* formula;
};

// A Worksheet of calculated records (all "OK") over the variables X and Y, each record's note
// being its name.
class StatusUpdate : public ::testing::Test {
  protected:
    // Each record gets CalcState ByStandardCalc, Status OK and a note equal to its name. Saved
    // starts at 1, which the cases below expect to drop to 0 once anything is marked.
    void Build(const std::vector<Rec>& records) {
        ws.Var[1].Name = "X";
        ws.Var[2].Name = "Y";
        ws.Var.MaxCalc();
        for (size_t i = 0; i < records.size(); ++i) {
            int n = static_cast<int>(i) + 1;
            WorksheetRecord& r = ws.Work[n];
            r.Name = records[i].name;
            r.Formula = records[i].formula;
            r.CalcState = Calculated::ByStandardCalc;
            r.MinLimit = 0;
            r.Minimum = 1;
            r.Average = 2;
            r.Maximum = 3;
            r.Status = "OK";
            notes.work[n] = r.Name;
        }
        ws.Work.MaxCalc();
        ws.Work.Saved = 1;
    }

    // name -> CalcState, for every record left.
    std::map<std::string, int> States() const {
        // CalcState as an int: 0 is ByStandardCalc and 1 is Calculated::No, as the status checks
        // below confirm.
        std::map<std::string, int> states;
        for (int r = 1; r <= ws.Work.Count(); ++r)
            states[ws.Work[r].Name] = static_cast<int>(ws.Work[r].CalcState);
        return states;
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (int r = 1; r <= ws.Work.Count(); ++r) names.push_back(ws.Work[r].Name);
        return names;
    }

    Workspace ws;
    test::ScriptedUi ui;
    test::RecordingEvents events;
    MemoryNotes notes;
    StatusUpdater updater{ws, ui, events, notes};
};

// C uses B, B uses A, A and its _MIN and _MAX twins use X, and D alone uses Y.
const std::vector<Rec> Chain = {
    {"C", "B*2"}, {"B", "A+1"}, {"A", "X*3"}, {"A_MIN", "X*3"}, {"A_MAX", "X*3"}, {"D", "Y+1"},
};
// The same chain with the references pointing down the sheet instead of up.
const std::vector<Rec> ChainReversed = {
    {"A", "X*3"}, {"A_MIN", "X*3"}, {"A_MAX", "X*3"}, {"B", "A+1"}, {"C", "B*2"}, {"D", "Y+1"},
};

struct UpdateCase {
    const char* what;
    const std::vector<Rec>* sheet;
    bool byVariable;  // else a record change
    int changed;      // variable number, or the row of the changed record
    int thisRow;
    std::map<std::string, int> states;
    std::vector<std::string> names;
    std::vector<std::string> removed;  // the events, in order
    // The caller's row after the update has run, and the Saved flag expected after it.
    int thisRowAfter;
    int saved;
};

TEST_F(StatusUpdate, ChangesReachEveryDependentRecord) {
    // Removals go bottom-up, row 5 then row 4, and a cursor below them moves up by two, from 6 to
    // 4. A cursor on a removed row lands on the changed record: A_MAX at 5 goes to A at 3. Only a
    // change that marks something clears Saved.
    const UpdateCase cases[] = {
        {"X changed, chain upwards",
         &Chain,
         true,
         1,
         6,
         {{"A", 1}, {"B", 1}, {"C", 1}, {"D", 0}},
         {"C", "B", "A", "D"},
         {"removed Work 5 1", "removed Work 4 1"},
         4,
         0},
        {"X changed, chain downwards",
         &ChainReversed,
         true,
         1,
         1,
         {{"A", 1}, {"B", 1}, {"C", 1}, {"D", 0}},
         {"A", "B", "C", "D"},
         {"removed Work 3 1", "removed Work 2 1"},
         1,
         0},
        {"Y changed: only D",
         &Chain,
         true,
         2,
         6,
         {{"A", 0}, {"A_MAX", 0}, {"A_MIN", 0}, {"B", 0}, {"C", 0}, {"D", 1}},
         {"C", "B", "A", "A_MIN", "A_MAX", "D"},
         {},
         6,
         0},
        {"B's formula changed: B and C",
         &Chain,
         false,
         2,
         3,
         {{"A", 0}, {"A_MAX", 0}, {"A_MIN", 0}, {"B", 1}, {"C", 1}, {"D", 0}},
         {"C", "B", "A", "A_MIN", "A_MAX", "D"},
         {},
         3,
         0},
        {"A's formula changed, cursor on A_MAX",
         &Chain,
         false,
         3,
         5,
         {{"A", 1}, {"B", 1}, {"C", 1}, {"D", 0}},
         {"C", "B", "A", "D"},
         {"removed Work 5 1", "removed Work 4 1"},
         3,
         0},
        {"an unused variable: nothing changes",
         &Chain,
         true,
         3,
         2,
         {{"A", 0}, {"A_MAX", 0}, {"A_MIN", 0}, {"B", 0}, {"C", 0}, {"D", 0}},
         {"C", "B", "A", "A_MIN", "A_MAX", "D"},
         {},
         2,
         1},
    };
    for (const UpdateCase& c : cases) {
        SCOPED_TRACE(c.what);
        ws.Work.Clear();
        notes.work.clear();
        events.lines.clear();
        // Z exists, but no formula uses it; it serves the unused-variable case.
        ws.Var[3].Name = "Z";
        Build(*c.sheet);
        int thisRow = c.thisRow;
        // thisRow is passed by reference and may be moved.
        if (c.byVariable)
            updater.VariableChanged(c.changed, thisRow);
        else
            updater.RecordChanged(c.changed, thisRow);
        EXPECT_EQ(States(), c.states);
        EXPECT_EQ(Names(), c.names);
        EXPECT_EQ(events.Lines("removed"), c.removed);
        EXPECT_EQ(thisRow, c.thisRowAfter);
        EXPECT_EQ(ws.Work.Saved, c.saved);
        // Whatever rows were removed, the notes must still match their records, and only marked
        // rows read Incomplete.
        for (int r = 1; r <= ws.Work.Count(); ++r) {
            EXPECT_EQ(notes.Note(r), ws.Work[r].Name) << "notes follow their records";
            EXPECT_EQ(ws.Work[r].Status,
                      ws.Work[r].CalcState == Calculated::No ? "Incomplete" : "OK");
        }
        // The update leaves both switches and the busy flag cleared.
        EXPECT_EQ(ws.ChangedVar, 0);
        EXPECT_EQ(ws.RecordPropagation, 0);
        EXPECT_FALSE(ws.Busy.StatusUpdate);
    }
}

TEST_F(StatusUpdate, ShowsUpdatingInTheWindowThatStartedIt) {
    Build(Chain);
    // With the notes window open, a row move is reported to it.
    ws.NotesOpen = 1;
    int row = 6;
    updater.VariableChanged(1, row);
    int row2 = 1;
    updater.RecordChanged(4, row2);  // D
    // Each call brackets its work with updating on and off in its own window: Variables for a
    // variable change, Worksheet for a record change.
    EXPECT_EQ(events.Lines("updating"),
              (std::vector<std::string>{"updating Variables on", "updating Variables off",
                                        "updating Worksheet on", "updating Worksheet off"}));
    // Row 4 is where D sits once A_MIN and A_MAX are gone.
    EXPECT_EQ(events.Lines("changed Work 4 Notes"),
              std::vector<std::string>{"changed Work 4 Notes"})
        << "the notes window follows the row after records went";
}

TEST_F(StatusUpdate, RecordChangeDuringARunningUpdateOnlyMarksTheRecord) {
    Build(Chain);
    // With an update already running, the change is only recorded on A; B, which uses A, and the
    // _MIN and _MAX rows stay untouched.
    ws.Busy.StatusUpdate = true;
    int row = 1;
    updater.RecordChanged(3, row);  // A
    EXPECT_EQ(ws.Work[3].CalcState, Calculated::No);
    EXPECT_EQ(ws.Work[2].CalcState, Calculated::ByStandardCalc);
    EXPECT_EQ(ws.Work.Count(), 6);
}

TEST_F(StatusUpdate, LeftoverUsedUpSwitchesDoNotLoop) {
    Build(Chain);
    // Both switches are set to -1; WorkUpdateStatus runs from the Worksheet with them and marks
    // nothing.
    ws.ChangedVar = -1;
    ws.RecordPropagation = -1;
    int row = 1;
    updater.WorkUpdateStatus(Window::Worksheet, row);
    EXPECT_EQ(ws.Work[3].CalcState, Calculated::ByStandardCalc);
    EXPECT_EQ(ws.ChangedVar, -1) << "the switches are left as they were found";
    EXPECT_EQ(ws.RecordPropagation, -1);
}

struct MarkAllCase {
    const char* what;
    Answer answer;
    bool makeMinMax;
    std::vector<std::string> names;
    int calcState;  // of every record left
};

TEST_F(StatusUpdate, MarkAllRecordsIncomplete) {
    // No leaves every record calculated. Yes marks all of them, and only with the min/max
    // equations preference on does it also remove A_MIN and A_MAX.
    const MarkAllCase cases[] = {
        {"No", Answer::No, true, {"C", "B", "A", "A_MIN", "A_MAX", "D"}, 0},
        {"Yes, min/max equations on", Answer::Yes, true, {"C", "B", "A", "D"}, 1},
        {"Yes, min/max equations off",
         Answer::Yes,
         false,
         {"C", "B", "A", "A_MIN", "A_MAX", "D"},
         1},
    };
    for (const MarkAllCase& c : cases) {
        SCOPED_TRACE(c.what);
        ws.Work.Clear();
        ui.transcript.clear();
        ui.answers = {c.answer};
        ws.Prefs.MakeMinMaxOn = c.makeMinMax;
        Build(Chain);
        int row = 6;
        // The return tells whether the answer was Yes.
        EXPECT_EQ(updater.MarkAllRecordsIncomplete(row), c.answer == Answer::Yes);
        ASSERT_EQ(ui.Messages().size(), 1u);
        EXPECT_EQ(ui.Messages()[0],
                  "WORKSHEET: Do you want to mark the Worksheet records as incomplete?");
        EXPECT_EQ(ui.transcript[0].buttons, Buttons::YesNo);
        EXPECT_EQ(Names(), c.names);
        for (int r = 1; r <= ws.Work.Count(); ++r) {
            EXPECT_EQ(static_cast<int>(ws.Work[r].CalcState), c.calcState) << r;
            EXPECT_EQ(ws.Work[r].Status, c.calcState == 1 ? "Incomplete" : "OK") << r;
        }
    }
}

TEST_F(StatusUpdate, MarkWorkAsksAfterABeepAndMarksEveryRow) {
    for (Answer answer : {Answer::No, Answer::Yes}) {
        ws.Work.Clear();
        ui.transcript.clear();
        ui.answers = {answer};
        Build(Chain);
        events.lines.clear();
        // MarkWork beeps and then asks under the VARIABLES title. Yes marks every row up to
        // Rows(), blank rows included, and reports a cell change for each.
        EXPECT_EQ(MarkWork(ws, ui, events), answer == Answer::Yes);
        ASSERT_EQ(ui.transcript.size(), 2u);
        EXPECT_EQ(ui.transcript[0].kind, "beep");
        EXPECT_EQ(ui.transcript[1].title, "VARIABLES");
        EXPECT_EQ(ui.transcript[1].text,
                  "The loaded Variables Library is not identical to the Variables Library saved "
                  "with the Worksheet. Do you want to mark the Worksheet records as incomplete?");
        int expected = answer == Answer::Yes ? 1 : 0;
        for (int r = 1; r <= 6; ++r) EXPECT_EQ(static_cast<int>(ws.Work[r].CalcState), expected);
        if (answer == Answer::Yes) {
            EXPECT_EQ(ws.Work[6].Status, "Incomplete");
            // The last row of the table, past the six records, is marked too.
            EXPECT_EQ(ws.Work[ws.Work.Rows()].CalcState, Calculated::No);
        }
        // Every row's word changes: the six calculated ones become "Incomplete", the blank ones
        // "" (no formula).
        std::vector<std::string> changed;
        if (answer == Answer::Yes)
            for (int r = 1; r <= ws.Work.Rows(); ++r)
                changed.push_back("changed Work " + std::to_string(r) + " Cells");
        EXPECT_EQ(events.lines, changed);
    }
}

// A record that refers to itself is found circular by the scan, which asks nothing and still
// marks the record and the records that use it.
TEST_F(StatusUpdate, CircularRecordsAreMarkedWithoutQuestions) {
    // R divides itself by 2 and adds X, so it refers to itself; S uses R, and T uses only Y.
    Build({{"R", "R/2+X"}, {"S", "R*2"}, {"T", "Y"}});
    int row = 1;
    updater.VariableChanged(1, row);
    EXPECT_EQ(States(), (std::map<std::string, int>{{"R", 1}, {"S", 1}, {"T", 0}}));
    // No dialog was shown.
    EXPECT_TRUE(ui.transcript.empty());
}

}  // namespace
}  // namespace tolvane
