#pragma once
// The windows of the desktop program, as the core names them: the windows it disables around a
// modal step, the windows whose captions follow the record being worked, and the windows it
// asks to have shown.

namespace tolvane {

enum class Window {
    Startup,
    Worksheet,  // for a caption that follows the record: the Worksheet's summary frame
    Variables,
    Equations,
    Results,
    Graph,
    Notes,  // the worksheet notes window
};

}  // namespace tolvane
