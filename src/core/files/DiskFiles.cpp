/*
 * Reads whole document files and replaces them by writing a sibling "PATH.saving" file and
 * renaming it over the target; it also tidies leftover save files and numbered files.
 * WriteFileReplacing opens, writes, flushes, optionally fsyncs, closes and renames. A durable save
 * then syncs the containing folder. Any failure removes the ".saving" file and reports the first
 * errno as a FileErrorKind. A process-wide probe, set by SetWriteProbe, is asked before each step
 * and can make that step fail; with no probe set, every step goes ahead.
 */
#include "files/DiskFiles.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>
#include <vector>

#if __has_include(<unistd.h>)
#include <fcntl.h>
#include <unistd.h>
// Defined only where unistd.h exists; without it, durable writes skip both the file sync and the
// folder sync.
#define TOLVANE_HAVE_FSYNC 1
#endif

namespace tolvane {

namespace fs = std::filesystem;

namespace {
// Lets unique_ptr close the FILE on every early return of ReadWholeFile.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

WriteProbe& Probe() {
    // A function-local static exists before its first use from any caller; a default, empty
    // std::function means no probe.
    static WriteProbe probe;
    return probe;
}

// Whether the step may go ahead; a refused one leaves errno as a full disk does.
bool Allowed(WriteStep step, const fs::path& path) {
    // An empty probe allows every step.
    if (!Probe() || Probe()(step, path)) return true;
    errno = ENOSPC;
    return false;
}

// The rename is durable only once the folder that holds the name is on the disk too.
void SyncFolder(const fs::path& folder) {
#ifdef TOLVANE_HAVE_FSYNC
    // An empty parent path means the current folder, as for a bare file name; a folder that cannot
    // be opened is simply not synced.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
#else
    (void)folder;
#endif
}
}  // namespace

void SetWriteProbe(WriteProbe probe) {
    Probe() = std::move(probe);
}

FileErrorKind ReadWholeFile(const fs::path& path, std::string& bytes) {
    bytes.clear();
    std::error_code ec;
    // Only plain files: a folder cannot be read, and a pipe or device could block for ever.
    fs::file_status status = fs::status(path, ec);
    // A path that does not exist passes this check and is reported by fopen below.
    if (fs::exists(status) && !fs::is_regular_file(status)) return FileErrorKind::WrongAccess;
    errno = 0;
    FilePtr f(std::fopen(path.string().c_str(), "rb"));
    // When fopen leaves errno at 0, the failure is reported as a missing file.
    if (!f) return FileErrorFromErrno(errno ? errno : ENOENT, path);
    // Reads in 64 KiB pieces. A short read ends the loop, whether at end of file or on an error,
    // and ferror below tells the two apart.
    std::vector<char> chunk(1 << 16);
    while (true) {
        size_t n = std::fread(chunk.data(), 1, chunk.size(), f.get());
        // Checked before appending, so bytes never exceeds MaxFileBytes. A file of exactly 64 MiB
        // fills 1024 pieces and its final read of 0 bytes passes (64 MiB + 0 is not above the
        // limit); one more byte fails.
        if (bytes.size() + n > MaxFileBytes) {
            bytes.clear();
            return FileErrorKind::Other;
        }
        bytes.append(chunk.data(), n);
        if (n < chunk.size()) break;
    }
    if (std::ferror(f.get())) {
        bytes.clear();
        return FileErrorKind::DeviceIO;
    }
    return FileErrorKind::None;
}

// For example, "Lab.TV" gives "Lab.TV.saving": += extends the file name and keeps the extension.
fs::path SavingPathFor(const fs::path& path) {
    fs::path saving = path;
    saving += ".saving";
    return saving;
}

FileErrorKind WriteFileReplacing(const fs::path& path, std::string_view bytes,
                                 Durability durability) {
    fs::path saving = SavingPathFor(path);
    errno = 0;
    std::FILE* raw =
        Allowed(WriteStep::Open, saving) ? std::fopen(saving.string().c_str(), "wb") : nullptr;
    // A refusal by the probe has set errno to ENOSPC in Allowed; an open that failed without
    // setting errno is reported as EACCES.
    if (!raw) return FileErrorFromErrno(errno ? errno : EACCES, saving);
    FilePtr f(raw);
    int err = 0;
    // Notes the first failure's errno and says the step failed.
    auto fail = [&] {
        if (err == 0) err = errno ? errno : EIO;
        return false;
    };
    bool ok = true;
    if (Allowed(WriteStep::Write, saving)) {
        ok = std::fwrite(bytes.data(), 1, bytes.size(), f.get()) == bytes.size() || fail();
    } else {
        ok = fail();
        // A refused Write still puts down half the bytes, so tests see a torn ".saving" file.
        std::fwrite(bytes.data(), 1, bytes.size() / 2, f.get());
    }
    // The && short-circuits, so each step runs only if every earlier one succeeded.
    ok = ok && ((Allowed(WriteStep::Flush, saving) && std::fflush(f.get()) == 0) || fail());
#ifdef TOLVANE_HAVE_FSYNC
    if (durability == Durability::Durable)
        ok = ok && ((Allowed(WriteStep::Sync, saving) && ::fsync(fileno(f.get())) == 0) || fail());
#else
    (void)durability;
#endif
    // Releasing first stops FilePtr from closing the FILE a second time. Close runs even after an
    // earlier failure, so the file is shut before it is removed.
    std::FILE* toClose = f.release();
    bool closed = std::fclose(toClose) == 0;
    if (!(closed && Allowed(WriteStep::Close, saving))) ok = fail();
    if (!ok) {
        std::error_code ignored;
        // Only the ".saving" file is removed; the file at path is untouched.
        fs::remove(saving, ignored);
        return FileErrorFromErrno(err ? err : EIO, path);
    }
    std::error_code ec;
    // rename replaces the existing document in one step, so the name always refers to either the
    // old bytes or the new ones.
    if (Allowed(WriteStep::Rename, saving))
        fs::rename(saving, path, ec);
    else
        ec = std::make_error_code(std::errc::no_space_on_device);
    if (ec) {
        std::error_code ignored;
        fs::remove(saving, ignored);
        return FileErrorFrom(ec, path);
    }
    // The probe's answer is ignored: a folder-sync failure leaves the renamed file in place, and
    // the step is asked only so tests see it.
    if (durability == Durability::Durable) {
        (void)Allowed(WriteStep::SyncFolder, path);
        SyncFolder(path.parent_path());
    }
    return FileErrorKind::None;
}

void RemoveStaleSaving(const fs::path& document) {
    std::error_code ec;
    fs::path saving = SavingPathFor(document);
    // Both must exist as regular files; a missing document keeps its ".saving" file, which may
    // hold the only copy.
    if (!fs::is_regular_file(saving, ec) || !fs::is_regular_file(document, ec)) return;
    fs::file_time_type savingTime = fs::last_write_time(saving, ec);
    if (ec) return;
    fs::file_time_type documentTime = fs::last_write_time(document, ec);
    if (ec) return;
    // Equal times keep the ".saving" file; only a strictly older one goes.
    if (savingTime < documentTime) fs::remove(saving, ec);
}

bool IsNumberedName(std::string_view name, std::string_view prefix, std::string_view suffix) {
    // At least one character must lie between prefix and suffix. With prefix "A" and suffix ".x",
    // "A12.x" matches, while "A.x" and "A1b.x" do not.
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) ||
        !name.ends_with(suffix))
        return false;
    std::string_view number =
        name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    return number.find_first_not_of("0123456789") == std::string_view::npos;
}

void DeleteNumbered(const fs::path& folder, std::string_view prefix, std::string_view suffix) {
    std::error_code ec;
    std::vector<fs::path> doomed;
    // Names are collected before any removal, so the folder is not changed while it is iterated;
    // an unreadable folder deletes nothing.
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        // A document "Amp" must not take the notes of a document "AmpWorkNote1" with it.
        if (IsNumberedName(it->path().filename().string(), prefix, suffix))
            doomed.push_back(it->path());
    }
    for (const auto& p : doomed) fs::remove(p, ec);
}

}  // namespace tolvane
