#include <gtest/gtest.h>

#include "core/windows/FakeGridView.h"
#include "support/RecordingEvents.h"
#include "support/ScriptedUi.h"
#include "windows/EquationsGrid.h"

namespace tolvane {
namespace {

class EquationsGridTest : public ::testing::Test {
  protected:
    EquationsGridTest() : grid(ws, ui, events, view) {
        grid.Today = [] { return std::string("12/13/2026"); };
        ws.Eq[1] = {"Gain", "voltage gain", "1+R2/R1"};
        ws.Eq.FileName = "Amps.EQ";
        ws.Eq.MaxCalc();
        grid.ShowDocument();
        ws.Eq.Saved = 1;
    }

    void Type(int row, int col, const std::string& text, GridKey key = GridKey::Enter) {
        grid.Click(row, col);
        ASSERT_TRUE(grid.BoxOpen());
        grid.BoxEdited(text);
        grid.BoxKey(key);
    }

    Workspace ws;
    test::ScriptedUi ui;
    test::RecordingEvents events;
    test::FakeGridView view;
    EquationsGrid grid;
};

TEST_F(EquationsGridTest, EnterWalksTheThreeColumns) {
    grid.Click(1, 1);
    EXPECT_EQ(view.caption, "EQUATIONS   Amps.EQ   12/13/2026");
    const std::pair<int, int> walk[] = {{1, 2}, {1, 3}, {2, 1}, {2, 2}};
    for (auto cell : walk) {
        grid.BoxKey(GridKey::Enter);
        EXPECT_EQ(view.cursor, cell);
    }
}

TEST_F(EquationsGridTest, EntriesAreCheckedWithTheirOwnMessages) {
    struct Case {
        int col;
        const char* typed;
        std::vector<std::string> messages;
        Icon icon;
    } cases[] = {
        {1,
         "1 2",
         {"EQUATIONS: Invalid character(s)",
          "EQUATIONS: The name must contain at least one letter"},
         Icon::None},
        {1, "G&2", {"EQUATIONS: Invalid character(s)"}, Icon::None},
        {3, "(R2/R1", {"EQUATIONS: Unequal parentheses"}, Icon::Exclamation},
        {1, "Gain2", {}, Icon::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ws.Eq[1] = {"Gain", "voltage gain", "1+R2/R1"};
        grid.ShowRow(1);
        ui.transcript.clear();
        Type(1, c.col, c.typed);
        EXPECT_EQ(ui.Messages(), c.messages);
        if (!c.messages.empty()) {
            EXPECT_EQ(ui.transcript.back().icon, c.icon);
            EXPECT_EQ(ws.Eq[1].Name, "Gain");
            EXPECT_EQ(ws.Eq[1].Formula, "1+R2/R1");
            EXPECT_EQ(view.box->Text, c.typed);
        } else {
            EXPECT_EQ(ws.Eq[1].Name, c.typed);
            EXPECT_EQ(view.Cell(1, 1), c.typed);
        }
        grid.BoxKey(GridKey::Esc);
    }
}

TEST_F(EquationsGridTest, NotesFrameFollowsTheRecord) {
    grid.SelectCell(3, 2);
    EXPECT_EQ(events.Lines("caption").back(),
              "caption Equations: Notes for Equation 3  (press CTL-N or click to edit)");
    EXPECT_EQ(events.Lines("changed").back(), "changed Eq 3 Notes");
    Type(3, 1, "Att");
    EXPECT_EQ(events.Lines("caption").back(),
              "caption Equations: Notes for Equation Att  (press CTL-N or click to edit)");
    EXPECT_EQ(ws.Eq.Saved, 0);
}

}  // namespace
}  // namespace tolvane
