#pragma once
// Whole-file reads and writes for documents and notes.

#include <cstddef>
#include <filesystem>
#include <functional>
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

// The steps of WriteFileReplacing, in order; SyncFolder makes the rename itself durable.
enum class WriteStep { Open, Write, Flush, Sync, Close, Rename, SyncFolder };
// Asked before every step of every WriteFileReplacing with the file the step works on; a step
// it refuses fails as on a full disk (a refused Write puts half the bytes down first). A failed
// SyncFolder leaves the file in place, so it fails nothing. For the tests of saves that fail or
// die part-way; the program sets none.
using WriteProbe = std::function<bool(WriteStep, const std::filesystem::path&)>;
void SetWriteProbe(WriteProbe probe);

// Before a document is read: the "PATH.saving" of a save that died part-way is removed when it
// is older than the document. One that is newer, or whose document is missing, may hold the
// only copy of the last save (a save killed between its sync and its rename) and stays.
void RemoveStaleSaving(const std::filesystem::path& document);

// Deletes every file of folder named prefix + a number (decimal digits, at least one) +
// suffix, and no other; errors are ignored.
void DeleteNumbered(const std::filesystem::path& folder, std::string_view prefix,
                    std::string_view suffix);

// Whether a file name is prefix + decimal digits + suffix.
bool IsNumberedName(std::string_view name, std::string_view prefix, std::string_view suffix);

}  // namespace tolvane
