#pragma once
// Whole-file reads and writes for documents and notes.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "port/FileErrors.h"

namespace tolvane {

// No document or note of ours comes near this; a larger file is refused rather than read.
inline constexpr std::uintmax_t MaxFileBytes = 64u << 20;

// Reads the whole file into bytes. A missing file, a folder, or a file above the limit gives
// the kind to report; bytes is then empty.
FileErrorKind ReadWholeFile(const std::filesystem::path& path, std::string& bytes);

// Writes bytes to a new file beside path, flushes it and renames it over path, so that a
// failure at any point leaves the previous file as it was. A durable write also waits until
// the bytes are on the disk; scratch files the program makes again at will need not.
enum class Durability { Durable, Scratch };
FileErrorKind WriteFileReplacing(const std::filesystem::path& path, std::string_view bytes,
                                 Durability durability = Durability::Durable);

// The name of the file a save writes before renaming it over path.
std::filesystem::path SavingPathFor(const std::filesystem::path& path);

// Deletes every file of folder named prefix + a number (decimal digits, at least one) +
// suffix, and no other; errors are ignored.
void DeleteNumbered(const std::filesystem::path& folder, std::string_view prefix,
                    std::string_view suffix);

// Whether a file name is prefix + decimal digits + suffix.
bool IsNumberedName(std::string_view name, std::string_view prefix, std::string_view suffix);

}  // namespace tolvane
