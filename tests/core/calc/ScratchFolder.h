/*
 * Gives a test its own new folder under the system temporary directory, deletes it with all its
 * contents when the object is destroyed, and adds helpers to list its files, read a file's bytes
 * and split text at CR LF.
 */
#pragma once
// A folder of its own for a test that writes files (notes, raw data), removed afterwards.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace tolvane::test {

class ScratchFolder {
  public:
    ScratchFolder() {
        std::random_device rd;
        // Two random numbers after a fixed prefix make it unlikely that tests running at the same
        // time get the same folder.
        path = std::filesystem::temp_directory_path() /
               ("tolvane-calc-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() {
        std::error_code ec;
        // The error_code overload of remove_all does not throw, so the destructor cannot throw; if
        // the folder cannot be removed, it is left in place.
        std::filesystem::remove_all(path, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::vector<std::string> FileNames() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(path))
            names.push_back(e.path().filename().string());
        return names;
    }

    std::filesystem::path path;
};

inline std::string ReadWholeFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The CR LF lines of a text.
inline std::vector<std::string> CrLfLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n", start)) {
        lines.push_back(text.substr(start, p - start));
        start = p + 2;
    }
    // Text after the last CR LF still counts as a line, but a trailing CR LF adds no empty line:
    // "a\r\nb" gives a and b, while "a\r\n" gives only a.
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

}  // namespace tolvane::test
