#pragma once
// The files the package installs beside the programs (the example worksheets and the fixed
// documents), found from where the running program lies, and the first run's copies of them
// into the user's program folder.

#include <filesystem>
#include <string>
#include <vector>

#include "workspace/Workspace.h"

namespace tolvane {

struct InstalledFolders {
    std::filesystem::path Examples;  // empty when not found
    std::filesystem::path Docs;      // empty when not found
};

// The folders "share/tolvane/examples" and "share/tolvane/docs" of an installation: first
// beside the program (an executable in PREFIX/bin looks in PREFIX/share), so that an
// installation moved elsewhere still finds them, then under the prefix the build was configured
// for. Each folder is given only when it exists.
InstalledFolders FindInstalledFolders(const std::filesystem::path& executable,
                                      const std::filesystem::path& configuredPrefix);

// The prefix the build was configured to install into (CMAKE_INSTALL_PREFIX). A package may be
// made for another prefix; the search beside the program finds it there.
std::filesystem::path ConfiguredInstallPrefix();

// The running program's own file; empty when the system does not say.
std::filesystem::path RunningExecutable();

// A program folder without a settings file has never been closed by the program: this is the
// user's first run.
bool IsFirstRun(const std::filesystem::path& programFolder);

// Copies every file of from into to (made when missing) that to does not hold yet; a file the
// user already has, changed or not, is left as it is. Returns the names copied. Failures are
// passed over: what could not be copied is simply not there.
std::vector<std::string> CopyMissingFiles(const std::filesystem::path& from,
                                          const std::filesystem::path& to);

// The folder of the program folder that a first run fills with the examples.
inline constexpr const char* ExamplesFolderName = "Examples";

// What the installation gives the user's program folder (ws.ProgramFolder) at each start: the
// fixed documents it lacks and, on the first run, a copy of the examples in "Examples", where
// the Worksheet's file dialogs then start. The copies can be calculated and saved, which the
// installed files, owned by the system, cannot.
void ProvideInstalledFiles(Workspace& ws, const InstalledFolders& installed, bool firstRun);

}  // namespace tolvane
