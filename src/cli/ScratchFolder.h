#pragma once
// Loading a document writes its notes as temporary files into the program's folder; a command
// keeps them in a folder of its own and removes it afterwards. A command that was killed cannot
// remove its own: each new one first removes the folders of its kind whose process is gone.

#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <string_view>

namespace tolvane::cli {

class ScratchFolder {
  public:
    explicit ScratchFolder(std::string_view prefix) {
        RemoveAbandoned(std::filesystem::temp_directory_path(), prefix);
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                (std::string(prefix) + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        std::error_code ec;
        std::filesystem::create_directories(path_, ec);
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::string String() const { return path_.string(); }

    // Removes the folders in `temp` named prefix + a process number (+ "-" + digits) whose
    // process no longer exists; returns how many.
    static int RemoveAbandoned(const std::filesystem::path& temp, std::string_view prefix);

  private:
    std::filesystem::path path_;
};

}  // namespace tolvane::cli
