#pragma once
// Start-up and shutdown of the program: the program folder, the Workspace defaults, the settings
// read at start and written at the end, and the clean-up of scratch and temporary notes files.

#include <filesystem>

#include "files/FileSession.h"
#include "port/Ui.h"
#include "workspace/Workspace.h"

namespace tolvane {

// The per-user data folder: $XDG_DATA_HOME/tolvane when that is an absolute path, otherwise
// <home>/.local/share/tolvane. xdgDataHome and home may be null or empty.
std::filesystem::path ProgramFolderFor(const char* xdgDataHome, const char* home);
// The same for this process's environment (home from $HOME, else the password database).
std::filesystem::path DefaultProgramFolder();

// The start-up: clears the window-open flags, creates the program folder when missing and makes
// it current (a failure is reported and ends the start-up, returning false), reads "Tv.ini"
// (no file: WorkFolder is the program folder), sets the Workspace defaults and makes WorkFolder
// the Worksheet's folder.
bool StartUp(Workspace& ws, Ui& ui, const std::filesystem::path& programFolder);

// The Workspace values every run begins with.
void SetStartUpDefaults(Workspace& ws);

// The clean-up at shutdown: deletes the combination results files "TVDATA.*", the clipboard
// note "BufNote.rtf" and the temporary notes "TempEqNote*.rtf" and "TempWorkNote*.rtf" in the
// program folder, turns a LayoutSaved of 1 into -1, keeps the Worksheet's folder as WorkFolder
// and writes "Tv.ini". Each step ignores its own failures.
void DONE(Workspace& ws);

// Closing the start-up window: asks whether to exit and, for each modified document, whether
// to save it, saving it with its window's Save command on Yes; then runs DONE. Returns false
// when the user keeps the program running: No to the exit question, Cancel to a save question,
// or a save that did not happen (its dialog left without a name, a failed write).
bool QueryExit(FileSession& s);

}  // namespace tolvane
