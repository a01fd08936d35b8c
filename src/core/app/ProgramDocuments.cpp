/*
 * Opens a fixed document from the program folder through a caller-supplied opener, and shows a
 * message when the file is absent or the opener returns false.
 */
#include "app/ProgramDocuments.h"

#include <filesystem>

namespace tolvane {

bool OpenProgramDocument(const Workspace& ws, Ui& ui, std::string_view name,
                         const std::function<bool(const std::string&)>& open) {
    namespace fs = std::filesystem;
    const std::string path = (fs::path(ws.ProgramFolder) / name).string();
    std::error_code ec;
    // A directory, or a path whose check fails, counts as not found.
    if (!fs::is_regular_file(path, ec)) {
        ui.Message("TOLVANE", std::string(name) + " was not found in " + ws.ProgramFolder + ".",
                   Buttons::OK, Icon::Exclamation);
        return false;
    }
    if (open(path)) return true;
    ui.Message("TOLVANE",
               "No program on this desktop opens " + std::string(name) + ". It is in " +
                   ws.ProgramFolder + ".",
               Buttons::OK, Icon::Information);
    return false;
}

}  // namespace tolvane
