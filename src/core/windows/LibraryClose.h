#pragma once
// Closing a library window. File > Exit offers a changed library for saving with Yes, No and
// Cancel; the close box with Yes and No. Cancel, a save dialog left without a name and a failed
// save keep the window open with its changes, whichever way the close was asked for.

#include <functional>
#include <string_view>

#include "files/FileSession.h"

namespace tolvane {

enum class LibraryCloseBy { ExitCommand, CloseBox };

struct LibraryWindow {
    DocumentState& doc;
    int& open;  // VarOpen or EqOpen
    std::string_view title;
    std::string_view question;
    std::function<void(FileSession&)> save;
};

// Returns whether the window closes; when it does, its open flag is 0.
bool CloseLibrary(FileSession& s, const LibraryWindow& w, LibraryCloseBy by);

}  // namespace tolvane
