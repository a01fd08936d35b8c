#pragma once
// Reading and writing the three documents: the Worksheet (".TV"), the Variables Library
// (".VAR") and the Equations Library (".EQ").
//
// A load replaces the document's table and makes its notes the temporary notes; a failure is
// shown to the user (wrong kind of file, or a file error) and sets LoadFailed. A save writes a
// new file beside the old one and renames it over, so a failed save leaves the old file whole.

#include <string>
#include <string_view>

#include "files/FileSession.h"

namespace tolvane {

inline constexpr std::string_view NewWorkName = "NewWork.TV";
inline constexpr std::string_view NewVarName = "NewVar.VAR";
inline constexpr std::string_view NewEqName = "NewEq.EQ";

// More records than any real document holds; a file claiming more is refused before anything
// is sized by its count.
inline constexpr int MaxStoredRecords = 100000;

// kind is ".TV", ".VAR" or ".EQ"; any other kind does nothing. path is the full file path, or
// the new document's name to start an empty document. Returns false when the load failed.
bool LoadDocument(FileSession& s, std::string_view kind, const std::string& path);
// Returns false when the file could not be written (the failure has been reported).
bool SaveDocument(FileSession& s, std::string_view kind, const std::string& path);

}  // namespace tolvane
