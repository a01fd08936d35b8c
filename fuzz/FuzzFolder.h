#pragma once
// A scratch folder of the fuzzing process, for the readers that take a path: the documents'
// folder and the program folder (where a load keeps its temporary notes) live under it. It is
// removed when the process ends normally; a crashed run leaves it in the temporary directory.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace tolvane::fuzz {

class FuzzFolder {
  public:
    FuzzFolder()
        : root_(std::filesystem::temp_directory_path() /
                ("tolvane-fuzz-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(Docs());
        std::filesystem::create_directories(Program());
    }
    ~FuzzFolder() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    std::filesystem::path Docs() const { return root_ / "docs"; }
    std::filesystem::path Program() const { return root_ / "program"; }

    // Writes bytes as the file `name` in the documents' folder and returns its path.
    std::string Write(std::string_view name, const uint8_t* data, size_t size) const {
        std::filesystem::path path = Docs() / name;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return path.string();
    }

    // Removes what one input left: the program folder's temporary notes, and the documents and
    // notes named In... or Out... (the libraries copied in at the start stay).
    void Clear() const {
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(Program(), ec))
            std::filesystem::remove_all(e.path(), ec);
        for (const auto& e : std::filesystem::directory_iterator(Docs(), ec)) {
            std::string name = e.path().filename().string();
            if (name.starts_with("In") || name.starts_with("Out"))
                std::filesystem::remove_all(e.path(), ec);
        }
    }

  private:
    std::filesystem::path root_;
};

}  // namespace tolvane::fuzz
