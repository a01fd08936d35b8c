#pragma once
// The settings file "Tv.ini": twelve comma-separated lines ending CR LF.
//
//   lines 1-9   the saved window rectangles: Top, Left, Height, Width
//   line 10     "WorkFolder", LayoutSaved
//   line 11     ShowEntryHelp, ShowEqEntryHelp, ShowVarEntryHelp, StdCalcOn, QCalcOn, QScanOn,
//               ShowResults, ShowGraphs, ShowNotes
//   line 12     DisplayPrecision, RawDataOn, #TRUE#/#FALSE# (MakeMinMaxOn)
//
// A rectangle that was never saved is written as empty fields. The folder is written as UTF-8,
// since it names a folder on this machine; a file from a Windows-1252 world is still read.

#include <filesystem>
#include <string>

#include "workspace/Workspace.h"

namespace tolvane {

inline constexpr const char* SettingsFileName = "Tv.ini";

// The text of the file for prefs.
std::string SettingsText(const Preferences& prefs);

// Fills prefs from a file's text. Fields are taken in order regardless of line ends; missing or
// empty fields leave their items as they were, and a field without a number reads as 0.
void ParseSettings(std::string_view text, Preferences& prefs);

// Reads the file into prefs. Returns false when there is no file to read (a first run).
bool ReadSettings(const std::filesystem::path& file, Preferences& prefs);

// Writes the file beside the old one and renames it over, so a failed write keeps the old file.
// Returns whether the new file is in place.
bool WriteSettings(const std::filesystem::path& file, const Preferences& prefs);

// Writes "Tv.ini" in the program folder at shutdown; a failure is ignored.
void Prefs(const Workspace& ws);

}  // namespace tolvane
