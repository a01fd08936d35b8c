#pragma once
// What the Graph window shows; the desktop draws it, tests record it.

#include <optional>
#include <string>

#include "windows/GraphPicture.h"

namespace tolvane {

namespace graph {
inline constexpr int ShortHeight = 4425;  // the slider lies below the visible part
inline constexpr int TallHeight = 5325;   // the slider is seen
inline constexpr const char* NotAvailable = "GRAPH DATA NOT AVAILABLE";
inline constexpr const char* Incomplete = "GRAPH DATA INCOMPLETE";
}  // namespace graph

struct GraphWindowState {
    enum class Visibility { Keep, Show, Hide };
    Visibility Window = Visibility::Keep;
    int Height = 0;       // twips; 0 keeps the height it has
    std::string Message;  // over the plot; empty: none
    bool AxesShown = false;
    std::optional<GraphPicture> Picture;  // none: an empty plot
    int SliderMax = 2;
    int SliderValue = 1;
    std::string SliderTip;  // the selected graph's variable
};

class GraphView {
  public:
    virtual ~GraphView() = default;
    virtual void ShowGraph(const GraphWindowState& state) = 0;
    // The window on the screen or not, and the Worksheet's View > Graphs check mark.
    virtual void SetShown(bool shown) = 0;
    virtual void SetMenuChecked(bool checked) = 0;
};

}  // namespace tolvane
