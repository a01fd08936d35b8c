#include "app/Startup.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>
#include <vector>

#include "app/Settings.h"
#include "files/FileCommands.h"
#include "port/FileErrors.h"
#include "workspace/FormatValue.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}
bool EndsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// The scratch and temporary notes files of a run. "TVDATA.*" also matches a bare "TVDATA".
bool IsRunFile(std::string_view name) {
    if (name == "TVDATA" || StartsWith(name, "TVDATA.")) return true;
    if (name == "BufNote.rtf") return true;
    if (EndsWith(name, ".rtf") &&
        (StartsWith(name, "TempEqNote") || StartsWith(name, "TempWorkNote")))
        return true;
    return false;
}

void DeleteRunFiles(const fs::path& folder) {
    std::error_code ec;
    std::vector<fs::path> doomed;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError) && IsRunFile(it->path().filename().string()))
            doomed.push_back(it->path());
    }
    for (const auto& p : doomed) fs::remove(p, ec);
}

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return {};
}

}  // namespace

fs::path ProgramFolderFor(const char* xdgDataHome, const char* home) {
    if (xdgDataHome && *xdgDataHome && fs::path(xdgDataHome).is_absolute())
        return fs::path(xdgDataHome) / "tolvane";
    fs::path base = home && *home ? fs::path(home) : fs::temp_directory_path();
    return base / ".local" / "share" / "tolvane";
}

fs::path DefaultProgramFolder() {
    std::string home = HomeFolder();
    return ProgramFolderFor(std::getenv("XDG_DATA_HOME"), home.c_str());
}

void SetStartUpDefaults(Workspace& ws) {
    ws.Work.Saved = ws.Var.Saved = ws.Eq.Saved = 1;
    ws.NoLowLimit = NoLowLimitValue;
    ws.NoHighLimit = NoHighLimitValue;
    ws.Work.Clear();
    ws.Var.Clear();
    ws.Eq.Clear();
    ws.AlertThreshold = 0.001;
    ws.CellFitFactor = 23000;
}

bool StartUp(Workspace& ws, Ui& ui, const fs::path& programFolder) {
    ws.WorkOpen = ws.VarOpen = ws.EqOpen = ws.HelpOpen = ws.ResultsOpen = ws.GraphOpen = 0;

    std::error_code ec;
    fs::path folder = fs::absolute(programFolder, ec);
    if (!ec) fs::create_directories(folder, ec);
    if (!ec) fs::current_path(folder, ec);
    if (ec) {
        ws.LastFileName = programFolder.filename().string();
        ReportFileError(ws, ui, FileErrorFrom(ec, folder));
        return false;
    }
    ws.ProgramFolder = folder.lexically_normal().string();
    while (ws.ProgramFolder.size() > 1 && ws.ProgramFolder.back() == '/')
        ws.ProgramFolder.pop_back();

    bool found = ReadSettings(folder / SettingsFileName, ws.Prefs);
    // A first run calculates with Standard Calc; with no method checked Calculate would do
    // nothing.
    if (!found) ws.Prefs.StdCalcOn = 1;
    // An empty folder would send the file dialogs nowhere; treat it as a first run's.
    if (!found || ws.Prefs.WorkFolder.empty()) ws.Prefs.WorkFolder = ws.ProgramFolder;
    // Not yet set (a first run) or damaged: the View menu shows 5 digits checked, and the
    // settings file keeps that.
    ws.Prefs.DisplayPrecision = KnownPrecision(ws.Prefs.DisplayPrecision);

    SetStartUpDefaults(ws);
    // The Worksheet's file dialogs start where the user last kept a Worksheet.
    ws.Work.Folder = ws.Prefs.WorkFolder;
    return true;
}

void DONE(Workspace& ws) {
    if (!ws.ProgramFolder.empty()) {
        fs::path folder(ws.ProgramFolder);
        std::error_code ec;
        fs::current_path(folder, ec);
        DeleteRunFiles(folder);
    }
    if (ws.Prefs.LayoutSaved == 1) ws.Prefs.LayoutSaved = -1;
    if (!ws.Work.Folder.empty()) ws.Prefs.WorkFolder = ws.Work.Folder;
    Prefs(ws);
}

bool QueryExit(FileSession& s) {
    Workspace& ws = s.ws;
    if (s.ui.Message("TOLVANE", "Exit Tolvane?", Buttons::YesNo, Icon::None) != Answer::Yes)
        return false;
    // Each flag is read when its question comes: saving the Worksheet also saves its library.
    struct Question {
        const int* saved;
        const char* text;
        const char* title;
        void (*save)(FileSession&);
    };
    const Question questions[] = {
        {&ws.Work.Saved, "Save Worksheet?", "WORKSHEET", WorkSave},
        {&ws.Var.Saved, "Save Variables File?", "VARIABLES", VarSave},
        {&ws.Eq.Saved, "Save Equations File?", "EQUATIONS", EqSave},
    };
    // Cancel, or Yes followed by a save that did not happen, keeps the program running with the
    // changes: nothing is deleted.
    for (const Question& q : questions) {
        if (*q.saved != 0) continue;
        Answer a = s.ui.Message(q.title, q.text, Buttons::YesNoCancel, Icon::None);
        if (a == Answer::Cancel) return false;
        if (a == Answer::Yes) {
            q.save(s);
            if (*q.saved == 0) return false;
        }
    }
    DONE(ws);
    return true;
}

}  // namespace tolvane
