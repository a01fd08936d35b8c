/*
 * Splits and joins paths by hand, taking both backslash and slash as separators. It also gives a
 * path's kind in capitals and cleans names read from documents before they are joined to a folder.
 * FindFileIgnoringCase scans the folder when the exact path does not exist.
 */
#include "files/FileNames.h"

#include <cctype>
#include <system_error>

namespace tolvane {

namespace {
bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// Scans from the end and returns npos when the path has no separator.
size_t LastSeparator(std::string_view path) {
    for (size_t i = path.size(); i > 0; --i)
        if (IsSeparator(path[i - 1])) return i - 1;
    return std::string_view::npos;
}
}  // namespace

std::string FileNamePart(std::string_view path) {
    size_t sep = LastSeparator(path);
    return std::string(sep == std::string_view::npos ? path : path.substr(sep + 1));
}

std::string FolderPart(std::string_view path) {
    size_t sep = LastSeparator(path);
    if (sep == std::string_view::npos) return "";
    // For example "/x.tv" gives "/" rather than "", which JoinPath would take as no folder.
    if (sep == 0) return std::string(path.substr(0, 1));  // the root folder keeps its "/"
    return std::string(path.substr(0, sep));
}

std::string BaseName(std::string_view fileName) {
    size_t dot = fileName.rfind('.');
    // For example "plan.v2.tv" gives "plan.v2"; a name without a point is kept whole.
    return std::string(dot == std::string_view::npos ? fileName : fileName.substr(0, dot));
}

std::string KindOfPath(std::string_view path) {
    size_t dot = path.rfind('.');
    if (dot == std::string_view::npos) return "";
    std::string kind(path.substr(dot));
    for (char& c : kind) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return kind;
}

std::string CleanStoredName(std::string_view stored) {
    std::string name;
    // Only the last path part is kept; bytes below 0x20, 0x7F and colons are dropped. For example
    // "..\C:no te " gives "Cno te" once trailing spaces are trimmed.
    for (char c : FileNamePart(stored))
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f && c != ':') name += c;
    while (!name.empty() && name.back() == ' ') name.pop_back();
    // Names that would point at the folder itself or at its parent give "", as an empty input
    // does.
    if (name == "." || name == "..") return "";
    return name;
}

std::string JoinPath(std::string_view folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    std::string path(folder);
    // A folder that already ends in either separator gets none added.
    if (!IsSeparator(path.back())) path += std::filesystem::path::preferred_separator;
    path += name;
    return path;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::filesystem::path FindFileIgnoringCase(const std::filesystem::path& path) {
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) return path;
    std::filesystem::path folder = path.parent_path();
    // A bare file name is looked for in the current folder.
    if (folder.empty()) folder = ".";
    std::string wanted = path.filename().string();
    std::filesystem::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        // The first match in directory order is taken; an unreadable folder or no match returns
        // the path unchanged.
        if (EqualsIgnoringCase(it->path().filename().string(), wanted)) return it->path();
    }
    return path;
}

}  // namespace tolvane
