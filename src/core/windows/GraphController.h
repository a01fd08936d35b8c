#pragma once
// The Graph window: shows one of the graphs stored with the record selected in the Worksheet,
// chosen by its slider, or says that there is none to show.

#include <string>
#include <vector>

#include "windows/GraphPicture.h"

namespace tolvane {

class Workspace;
class GraphView;
struct GraphWindowState;
struct WorksheetRecord;

// What graph e of record r, one of its `count` graphs, is drawn with: the record's limits, the
// variable's sample points per decade, the display precision. The window and the printed
// report draw the same graph.
GraphSetting GraphSettingFor(const Workspace& ws, const WorksheetRecord& r, const GraphEntry& e,
                             int count);

class GraphController {
  public:
    GraphController(Workspace& ws, GraphView& view);

    // Shows record row's graphs (a row outside the table: "not available").
    void Update(int row);
    // The user moved the slider to graph `value`.
    void SliderMoved(int value);

    int Row() const { return row_; }

    // View > Graphs: hides a shown window, or opens it with record row's graphs.
    void Toggle(int row);
    // Shows the window with record row's graphs, View > Graphs checked.
    void Open(int row);
    // The close box, while the Worksheet is open: View > Graphs is unchecked.
    void Closed();
    int Count() const { return static_cast<int>(names_.empty() ? 0 : names_.size() - 1); }
    int SliderValue() const { return slider_; }
    // The variable of graph n (1..Count()); empty for any other n.
    std::string Name(int n) const;

  private:
    void NotAvailable(GraphWindowState& state);

    Workspace& ws_;
    GraphView& view_;
    int row_ = 0;
    int slider_ = 1;
    std::vector<std::string> names_;  // index 0 unused
};

}  // namespace tolvane
