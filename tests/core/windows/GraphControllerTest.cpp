/*
 * Tests GraphController, which reads the graph text stored in a Worksheet record and sends the
 * graph window a GraphWindowState to draw. RecordingGraphView keeps every state it is sent, and
 * Last gives the newest, so each check reads what the latest Update, SliderMoved or Toggle
 * produced. The fixture turns graphs on and gives record 1 a name, an OK status and the range
 * 0..10. Store replaces the record's graph text with entries encoded from RisingGraph. The tests
 * cover missing, constant and damaged data, the slider over several graphs, scan and logarithmic
 * variables, and showing or hiding the window.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GraphFixture.h"
#include "windows/GraphController.h"
#include "windows/GraphView.h"
#include "workspace/Workspace.h"

namespace tolvane {
namespace {

using test::RisingGraph;
using Visibility = GraphWindowState::Visibility;

struct RecordingGraphView : GraphView {
    std::vector<GraphWindowState> shown;
    void ShowGraph(const GraphWindowState& s) override { shown.push_back(s); }
    void SetShown(bool on) override { visible = on; }
    void SetMenuChecked(bool on) override { checked = on; }
    bool visible = false, checked = false;
    // Only valid after at least one ShowGraph call has been recorded.
    const GraphWindowState& Last() const { return shown.back(); }
};

struct GraphControllerTest : testing::Test {
    Workspace ws;
    RecordingGraphView view;
    GraphController graph{ws, view};

    void SetUp() override {
        ws.Prefs.ShowGraphs = 1;
        WorksheetRecord& r = ws.Work[1];
        r.Name = "Gain";
        r.Status = "OK";
        r.Minimum = 0;
        r.Average = 5;
        r.Maximum = 10;
    }
    void Store(const std::vector<GraphEntry>& entries) {
        ws.Work[1].GraphText.clear();
        // Entries are written back to back into one string, in the order given.
        for (const GraphEntry& e : entries) ws.Work[1].GraphText += GraphEntryText(e);
    }
};

TEST_F(GraphControllerTest, NoGraphDataSaysSo) {
    struct {
        const char* what;
        void (*change)(Workspace&);
    } rows[] = {
        {"no graphs (Quick-Calc)", [](Workspace&) {}},
        {"a constant result",
         [](Workspace& w) {
             w.Work[1].GraphText = GraphEntryText(RisingGraph("A", 1, 1, 3));
             w.Work[1].Maximum = 0;
         }},
        {"no name",
         [](Workspace& w) {
             w.Work[1].GraphText = GraphEntryText(RisingGraph("A", 1, 1, 3));
             w.Work[1].Name.clear();
         }},
    };
    for (const auto& row : rows) {
        // SetUp is run again so each row starts from the fixture's record before its change. ws is
        // not rebuilt, so only the fields SetUp sets are restored, and GraphText is cleared by
        // hand just after.
        SetUp();
        ws.Work[1].GraphText.clear();
        row.change(ws);
        graph.Update(1);
        const GraphWindowState& s = view.Last();
        EXPECT_EQ(s.Message, "GRAPH DATA NOT AVAILABLE") << row.what;
        EXPECT_FALSE(s.AxesShown) << row.what;
        EXPECT_FALSE(s.Picture) << row.what;
        // 4425 is the height expected with no graph, one graph or a scan variable; several graphs
        // with the slider expect 5325.
        EXPECT_EQ(s.Height, 4425) << row.what;
        EXPECT_EQ(s.Window, Visibility::Keep) << row.what;
    }
    // Record 0 also gives the not-available message.
    graph.Update(0);
    EXPECT_EQ(view.Last().Message, "GRAPH DATA NOT AVAILABLE");
}

TEST_F(GraphControllerTest, GraphsOffHidesTheWindow) {
    Store({RisingGraph("A", 1, 1, 3)});
    ws.Prefs.ShowGraphs = 0;
    graph.Update(1);
    // The data is present, but with ShowGraphs at 0 the window is asked to hide and the message
    // stays the not-available one.
    EXPECT_EQ(view.Last().Window, Visibility::Hide);
    EXPECT_EQ(view.Last().Message, "GRAPH DATA NOT AVAILABLE");
}

TEST_F(GraphControllerTest, OneGraphShowsOnlyItsHighCurveWithoutTheSlider) {
    Store({RisingGraph("A", 1, 1, 3)});
    graph.Update(1);
    const GraphWindowState& s = view.Last();
    EXPECT_EQ(s.Message, "");
    EXPECT_TRUE(s.AxesShown);
    EXPECT_EQ(s.Window, Visibility::Show);
    // One stored graph gives a single curve and a SliderMax of 2, while three graphs give three
    // curves and a SliderMax of 3.
    EXPECT_EQ(s.SliderMax, 2);
    EXPECT_EQ(s.Height, 4425);
    ASSERT_TRUE(s.Picture);
    EXPECT_EQ(s.Picture->Curves.size(), 1u);
    EXPECT_EQ(s.SliderTip, "A");
}

TEST_F(GraphControllerTest, TheSliderSelectsAmongSeveralGraphs) {
    Store({RisingGraph("Alpha", 3, 1, 3), RisingGraph("beta", 1, 2, 4),
           RisingGraph("Gamma", 2, 3, 5)});
    graph.Update(1);
    const char* names[] = {"Alpha", "beta", "Gamma"};
    // Slider position n selects the entry whose graph number, RisingGraph's third argument, is n,
    // not the one stored n-th.
    for (int n = 1; n <= 3; ++n) {
        graph.SliderMoved(n);
        const GraphWindowState& s = view.Last();
        EXPECT_EQ(s.Height, 5325);
        EXPECT_EQ(s.SliderMax, 3);
        EXPECT_EQ(s.SliderValue, n);
        EXPECT_EQ(s.SliderTip, names[n - 1]);
        ASSERT_TRUE(s.Picture) << n;
        EXPECT_EQ(s.Picture->VarName, names[n - 1]);
        EXPECT_EQ(s.Picture->Curves.size(), 3u);
    }
    // A record with fewer graphs brings the slider back to its last one.
    Store({RisingGraph("Alpha", 3, 1, 3), RisingGraph("beta", 1, 2, 4)});
    graph.Update(1);
    // The slider stood at 3; with only two graphs it comes back to 2 and shows beta.
    EXPECT_EQ(view.Last().SliderValue, 2);
    ASSERT_TRUE(view.Last().Picture);
    EXPECT_EQ(view.Last().Picture->VarName, "beta");
}

TEST_F(GraphControllerTest, WithAScanVariableOnlyItsGraphIsShown) {
    Store({RisingGraph("A", 1, 1, 3, 1, 5, 0, 10, 2), RisingGraph("B", 2, 2, 3, 1, 5, 0, 10, 2),
           RisingGraph("C", 3, 3, 3, 1, 5, 0, 10, 2)});
    graph.Update(1);
    const GraphWindowState& s = view.Last();
    EXPECT_EQ(s.Height, 4425);
    ASSERT_TRUE(s.Picture);
    // Only B, the entry with graph number 2, is drawn, and at the single-graph height.
    EXPECT_EQ(s.Picture->VarName, "B");
}

TEST_F(GraphControllerTest, AnIncompleteRecordShowsItsGraphMarked) {
    Store({RisingGraph("A", 1, 1, 3)});
    ws.Work[1].Status = "Incomplete";
    graph.Update(1);
    EXPECT_EQ(view.Last().Message, "GRAPH DATA INCOMPLETE");
    EXPECT_TRUE(view.Last().Picture);
}

TEST_F(GraphControllerTest, AStoredConstantGraphIsForgotten) {
    Store({RisingGraph("A", 1, 1, 3, 1, 5, 4, 4)});
    graph.Update(1);
    // A constant stored graph is not only left undrawn: Update also erases the record's GraphText.
    EXPECT_EQ(view.Last().Message, "GRAPH DATA NOT AVAILABLE");
    EXPECT_EQ(ws.Work[1].GraphText, "");
}

// Graph numbers and counts come from the file: one outside the graphs there are names none.
TEST_F(GraphControllerTest, DamagedGraphNumbersAreNotUsed) {
    // A's graph number is damaged in each pass, so Name finds nothing for it, while slider
    // position 2 still finds B and draws a picture.
    for (int number : {0, -3, 99, 2147483647}) {
        Store({RisingGraph("A", 1, number, 3), RisingGraph("B", 2, 2, 3)});
        graph.Update(1);
        graph.SliderMoved(2);
        EXPECT_EQ(graph.Name(number), number == 2 ? "B" : "") << number;
        EXPECT_EQ(view.Last().SliderTip, "B") << number;
        ASSERT_TRUE(view.Last().Picture) << number;
    }
    ws.Work[1].GraphText = "&0@0@A@1@1@1@5@1000000000@0@Gain@0@10@1@2@3@#";
    graph.Update(1);
    EXPECT_FALSE(view.Last().Picture);  // an entry short of its samples is not drawn
}

// The variable's Samples is found by the name the graph was stored under: a variable put in
// above it in the library does not change where the samples stand.
TEST_F(GraphControllerTest, ALogarithmicVariableIsFoundByItsName) {
    ws.Var[1].Name = "F";
    ws.Var[1].Scale = 1;
    ws.Var[1].Samples = 3;
    Store({RisingGraph("F", 1, 1, 7, 1, 1000, 0, 10, 0, "1")});
    graph.Update(1);
    ASSERT_TRUE(view.Last().Picture);
    const std::vector<TwipsPoint> before = view.Last().Picture->Curves[0].Points;
    ws.Var[2] = ws.Var[1];
    ws.Var[1].Name = "G";
    ws.Var[1].Samples = 10;
    graph.Update(1);
    EXPECT_EQ(view.Last().Picture->Curves[0].Points, before);
    // The second point is pinned at 820 twips, so the unchanged points are also the expected ones.
    EXPECT_EQ(before[1].X, 820);
}

TEST_F(GraphControllerTest, ViewGraphsTogglesTheWindowAndTheCloseBoxUnchecksIt) {
    Store({RisingGraph("A", 1, 1, 3)});
    ws.Prefs.ShowGraphs = 0;
    ws.WorkOpen = 1;
    // Toggle shows and checks the window and sets GraphOpen although ShowGraphs is 0, and toggling
    // off leaves ShowGraphs at 0.
    graph.Toggle(1);
    EXPECT_TRUE(view.visible);
    EXPECT_TRUE(view.checked);
    EXPECT_EQ(ws.GraphOpen, 1);
    ASSERT_TRUE(view.Last().Picture);
    graph.Toggle(1);
    EXPECT_FALSE(view.visible);
    EXPECT_FALSE(view.checked);
    EXPECT_EQ(ws.Prefs.ShowGraphs, 0);
    EXPECT_EQ(ws.GraphOpen, 0);
    graph.Toggle(1);
    // Closed only unchecks the menu here: ShowGraphs stays 0 and GraphOpen stays 1.
    graph.Closed();
    EXPECT_FALSE(view.checked);
    EXPECT_EQ(ws.Prefs.ShowGraphs, 0);
    EXPECT_EQ(ws.GraphOpen, 1);
}

}  // namespace
}  // namespace tolvane
