#pragma once
// The fixed documents the start-up window and the Help menu open from the program folder: the
// welcome text and the manual.

#include <functional>
#include <string>
#include <string_view>

#include "port/Ui.h"
#include "workspace/Workspace.h"

namespace tolvane {

inline constexpr const char* WelcomeDocument = "Welcome.doc";
inline constexpr const char* ManualDocument = "Tolvane Manual.doc";

// Opens `name` from the program folder with `open` (the desktop's program for its kind). When
// the file is not there, or nothing opens it, the user is told where it was looked for.
// Returns whether it was opened.
bool OpenProgramDocument(const Workspace& ws, Ui& ui, std::string_view name,
                         const std::function<bool(const std::string&)>& open);

}  // namespace tolvane
