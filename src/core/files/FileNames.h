#pragma once
// Names and paths of document and notes files.

#include <filesystem>
#include <string>
#include <string_view>

namespace tolvane {

// The text after the last separator of a path ("\" or "/"), or the whole path without one.
std::string FileNamePart(std::string_view path);
// The path before its last separator, or "" without one.
std::string FolderPart(std::string_view path);
// The file name up to, not including, its last point: the base of the notes files' names.
std::string BaseName(std::string_view fileName);
// The kind of a path: from its last point to its end, in capitals ("" without a point).
std::string KindOfPath(std::string_view path);

// A file name read from a document, made safe to join to a folder: only its last part is kept,
// control characters are dropped, and "", "." and ".." give "".
std::string CleanStoredName(std::string_view stored);

// folder + separator + name. An empty folder gives the name alone.
std::string JoinPath(std::string_view folder, std::string_view name);

// The path when it exists; otherwise a file of the folder whose name differs from it only in
// capitals (files made on a case-blind system keep the capitals their documents wrote).
std::filesystem::path FindFileIgnoringCase(const std::filesystem::path& path);

bool EqualsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace tolvane
