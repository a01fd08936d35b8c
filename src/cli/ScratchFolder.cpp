#include "ScratchFolder.h"

#include <signal.h>

#include <cerrno>
#include <vector>

namespace tolvane::cli {

namespace fs = std::filesystem;

namespace {

bool AllDigits(std::string_view text) {
    return !text.empty() && text.size() <= 18 &&
           text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The process number in a scratch folder's name, 0 when the name is not one of the kind.
long ProcessOf(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix)) return 0;
    name.remove_prefix(prefix.size());
    std::string_view pid = name.substr(0, name.find('-'));
    if (!AllDigits(pid) || pid.size() > 9) return 0;
    if (pid.size() < name.size() && !AllDigits(name.substr(pid.size() + 1))) return 0;
    return std::stol(std::string(pid));
}

// Only a process that is certainly gone counts: one that runs under another user still owns
// its folder.
bool ProcessGone(long pid) {
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

}  // namespace

int ScratchFolder::RemoveAbandoned(const fs::path& temp, std::string_view prefix) {
    std::error_code ec;
    std::vector<fs::path> abandoned;
    fs::directory_iterator it(temp, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_symlink(typeError) || !it->is_directory(typeError)) continue;
        long pid = ProcessOf(it->path().filename().string(), prefix);
        if (pid > 0 && ProcessGone(pid)) abandoned.push_back(it->path());
    }
    int removed = 0;
    for (const fs::path& p : abandoned) {
        std::error_code removeError;
        if (fs::remove_all(p, removeError) > 0 && !removeError) ++removed;
    }
    return removed;
}

}  // namespace tolvane::cli
