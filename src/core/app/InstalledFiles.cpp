/*
 * Finds the installed examples and docs folders and copies their files into the user's program
 * folder without replacing anything. FindInstalledFolders tries the share folder beside the
 * executable before the configured prefix. ProvideInstalledFiles copies docs on every start, but
 * examples only on a first run, and then points the Worksheet's folder at the copy.
 */
#include "app/InstalledFiles.h"

#include <algorithm>

#include "app/Settings.h"

namespace tolvane {

namespace {

namespace fs = std::filesystem;

bool IsFolder(const fs::path& p) {
    std::error_code ec;
    return !p.empty() && fs::is_directory(p, ec);
}

// The first of the share folders that holds the named subfolder.
fs::path Find(const std::vector<fs::path>& shares, const char* name) {
    for (const fs::path& share : shares)
        if (IsFolder(share / name)) return share / name;
    return {};
}

}  // namespace

InstalledFolders FindInstalledFolders(const fs::path& executable,
                                      const fs::path& configuredPrefix) {
    std::vector<fs::path> shares;
    if (!executable.empty())
        shares.push_back(executable.parent_path().parent_path() / "share" / "tolvane");
    if (!configuredPrefix.empty()) shares.push_back(configuredPrefix / "share" / "tolvane");
    return {Find(shares, "examples"), Find(shares, "docs")};
}

fs::path ConfiguredInstallPrefix() {
    return TOLVANE_INSTALL_PREFIX;
}

fs::path RunningExecutable() {
    std::error_code ec;
    // /proc/self/exe links to the running binary on Linux. Any failure gives an empty path, which
    // FindInstalledFolders skips.
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self;
}

bool IsFirstRun(const fs::path& programFolder) {
    std::error_code ec;
    return !fs::exists(programFolder / SettingsFileName, ec);
}

std::vector<std::string> CopyMissingFiles(const fs::path& from, const fs::path& to) {
    std::vector<std::string> copied;
    if (!IsFolder(from)) return copied;
    std::error_code ec;
    fs::create_directories(to, ec);
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileError;
        if (!it->is_regular_file(fileError)) continue;
        fs::path target = to / it->path().filename();
        // A target that exists, or whose existence cannot be checked, is skipped, so a user's file
        // is never replaced.
        if (fs::exists(target, fileError) || fileError) continue;
        if (fs::copy_file(it->path(), target, fileError))
            copied.push_back(it->path().filename().string());
    }
    // Directory order is unspecified, so sorting makes the returned list stable.
    std::sort(copied.begin(), copied.end());
    return copied;
}

void ProvideInstalledFiles(Workspace& ws, const InstalledFolders& installed, bool firstRun) {
    if (ws.ProgramFolder.empty()) return;
    fs::path folder(ws.ProgramFolder);
    CopyMissingFiles(installed.Docs, folder);
    if (!firstRun || installed.Examples.empty()) return;
    fs::path examples = folder / ExamplesFolderName;
    CopyMissingFiles(installed.Examples, examples);
    if (IsFolder(examples)) ws.Work.Folder = ws.Prefs.WorkFolder = examples.string();
}

}  // namespace tolvane
