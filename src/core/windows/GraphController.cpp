/*
 * Builds a GraphWindowState for a Worksheet record and hands it to GraphView. Update parses the
 * record's GraphText, records each graph's variable name in names_ for the slider tip, clamps the
 * slider, and chooses the entry to draw with GraphSettingFor's settings. Prefs.ShowGraphs and
 * ws_.GraphOpen hold whether the window is wanted and open; Toggle, Open and Closed set them. Each
 * path through Update ends in one ShowGraph call.
 */
#include "windows/GraphController.h"

#include <algorithm>

#include "stats/GraphText.h"
#include "windows/GraphView.h"
#include "workspace/Workspace.h"

namespace tolvane {

namespace {

// The library's Samples of the variable the graph was stored for, found by its name: the
// variable may have moved in the library since.
int SamplesOf(const Workspace& ws, const GraphEntry& e) {
    // Only a same-named variable whose Scale is 1 gives its Samples. Otherwise 0, and
    // MakeGraphPicture then works out samples per decade itself.
    for (int v = 1; v <= ws.Var.Rows(); ++v)
        if (ws.Var[v].Name == e.VarName && ws.Var[v].Scale == 1) return ws.Var[v].Samples;
    return 0;
}

}  // namespace

GraphSetting GraphSettingFor(const Workspace& ws, const WorksheetRecord& r, const GraphEntry& e,
                             int count) {
    GraphSetting s;
    // A limit at the NoLowLimit or NoHighLimit marker is left unset, so no band is drawn for it.
    if (r.MinLimit > ws.NoLowLimit) s.MinLimit = r.MinLimit;
    if (r.MaxLimit < ws.NoHighLimit) s.MaxLimit = r.MaxLimit;
    // A lone graph is drawn as its High curve only.
    s.OnlyGraph = count == 1;
    s.SamplesPerDecade = SamplesOf(ws, e);
    s.Precision = ws.DisplayPrecision;
    return s;
}

GraphController::GraphController(Workspace& ws, GraphView& view) : ws_(ws), view_(view) {}

std::string GraphController::Name(int n) const {
    // Index 0 of names_ is unused, so graphs count from 1.
    if (n < 1 || n >= static_cast<int>(names_.size())) return {};
    return names_[static_cast<size_t>(n)];
}

void GraphController::NotAvailable(GraphWindowState& s) {
    s.Message = graph::NotAvailable;
    s.AxesShown = false;
    s.Picture.reset();
    s.Height = graph::ShortHeight;
    // The window is hidden only when graphs are not wanted; otherwise it stays up with the
    // message.
    if (ws_.Prefs.ShowGraphs == 0) s.Window = GraphWindowState::Visibility::Hide;
}

void GraphController::Toggle(int row) {
    if (ws_.Prefs.ShowGraphs == 1) {
        ws_.Prefs.ShowGraphs = 0;
        ws_.GraphOpen = 0;
        view_.SetMenuChecked(false);
        view_.SetShown(false);
        return;
    }
    Open(row);
}

void GraphController::Open(int row) {
    ws_.Prefs.ShowGraphs = 1;
    ws_.GraphOpen = 1;
    view_.SetMenuChecked(true);
    view_.SetShown(true);
    Update(row);
}

void GraphController::Closed() {
    // While the Worksheet is not open, the wish in Prefs is left as it was.
    if (ws_.WorkOpen != 1) return;
    ws_.Prefs.ShowGraphs = 0;
    view_.SetMenuChecked(false);
}

void GraphController::SliderMoved(int value) {
    slider_ = value;
    Update(row_);
}

void GraphController::Update(int row) {
    row_ = row;
    // names_ is reset so that Count() is 0 on every not-available path.
    names_.assign(1, std::string());
    GraphWindowState s;
    s.SliderValue = slider_;
    const bool inTable = row >= 1 && row <= ws_.Work.Rows();
    if (!inTable || ws_.Prefs.ShowGraphs == 0) {
        NotAvailable(s);
        view_.ShowGraph(s);
        return;
    }
    WorksheetRecord& r = ws_.Work[row];
    if (r.Maximum - r.Minimum == 0 || r.Name.empty() || r.GraphText.empty()) {
        NotAvailable(s);
        view_.ShowGraph(s);
        return;
    }
    s.AxesShown = true;
    if (r.Status.ends_with("Incomplete")) s.Message = graph::Incomplete;

    const int count = GraphCount(r.GraphText);
    std::vector<GraphEntry> entries = ParseGraphText(r.GraphText);
    names_.assign(static_cast<size_t>(count) + 1, std::string());
    // The slider's maximum is at least 2. For example, one graph gives maximum 2 while the value
    // is clamped to 1.
    s.SliderMax = count > 1 ? count : 2;
    if (count <= 1) s.Height = graph::ShortHeight;
    // The slider stays within the graphs there are.
    slider_ = std::clamp(slider_, 1, std::max(count, 1));
    s.SliderValue = slider_;
    for (const GraphEntry& e : entries) {
        // A graph number is used only when it names one of the graphs there are.
        if (e.GraphNum >= 1 && e.GraphNum <= count)
            names_[static_cast<size_t>(e.GraphNum)] = e.VarName;
        // An entry with a flat record range clears the record's stored GraphText. The next Update
        // then stops at the GraphText.empty test.
        if (e.RecMax == e.RecMin) {
            r.GraphText.clear();
            names_.assign(1, std::string());
            NotAvailable(s);
            view_.ShowGraph(s);
            return;
        }
        // An incomplete entry is skipped, though its name is already recorded.
        if (!e.Complete()) continue;
        s.Window = GraphWindowState::Visibility::Show;
        bool draw = false;
        // A non-scan entry among several is drawn only when it is the slider's graph, in the tall
        // window. A lone non-scan entry is always drawn. A scan entry is drawn only where VarNum
        // equals Scan, in the short window. A later drawn entry replaces the picture.
        if (e.Scan == 0 && count != 1) {
            s.Height = graph::TallHeight;
            draw = e.GraphNum == slider_;
        } else if (e.Scan == 0) {
            draw = true;
        } else {
            s.Height = graph::ShortHeight;
            draw = e.VarNum == e.Scan;
        }
        if (draw) s.Picture = MakeGraphPicture(e, GraphSettingFor(ws_, r, e, count));
    }
    // The tip is empty when no entry carried the slider's graph number.
    s.SliderTip = Name(slider_);
    view_.ShowGraph(s);
}

}  // namespace tolvane
