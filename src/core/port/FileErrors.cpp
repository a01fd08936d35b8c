/*
 * Turns system error numbers and std::error_code values into a FileErrorKind, gives each kind its
 * message and box title, and shows them to the user. FileErrorFrom hands generic and system codes
 * to FileErrorFromErrno and matches other categories against portable conditions. Both paths send
 * a missing file to NotFound, which tells a missing file from a missing folder. ReportFileError
 * sets the workspace's file-error flag and LoadFailed before showing the boxes, and afterwards
 * clears only the flag.
 */
#include "port/FileErrors.h"

#include <cerrno>

namespace tolvane {
namespace {

// Serves as the text for any kind without its own message, and as a first box before the titled
// one for kinds IsListed rejects.
constexpr const char* OtherMessage = "Memory or other system conflict; save work and restart";

// True for exactly the kinds FileErrorMessage gives their own text. Other, None and any kind not
// named here are false, so ReportFileError shows OtherMessage first for them.
bool IsListed(FileErrorKind kind) {
    switch (kind) {
        case FileErrorKind::Overflow:
        case FileErrorKind::BadFileName:
        case FileErrorKind::BadFileNumber:
        case FileErrorKind::FileNotFound:
        case FileErrorKind::WrongAccess:
        case FileErrorKind::AlreadyOpen:
        case FileErrorKind::DeviceIO:
        case FileErrorKind::DiskFull:
        case FileErrorKind::ReadPastEnd:
        case FileErrorKind::DeviceUnavailable:
        case FileErrorKind::DiskNotReady:
        case FileErrorKind::PathNotFound:
        case FileErrorKind::NoFileFound:
            return true;
        default:
            return false;
    }
}

// A missing file whose folder is missing too is a missing path.
FileErrorKind NotFound(const std::filesystem::path& path) {
    // An empty path or a bare file name has no folder to test, so it stays FileNotFound.
    if (path.empty() || !path.has_parent_path()) return FileErrorKind::FileNotFound;
    std::error_code ec;
    // This overload does not throw: a failed check yields false, so a folder that cannot be
    // examined also counts as a missing path.
    bool folderThere = std::filesystem::is_directory(path.parent_path(), ec);
    return folderThere ? FileErrorKind::FileNotFound : FileErrorKind::PathNotFound;
}

}  // namespace

FileErrorKind FileErrorFromErrno(int err, const std::filesystem::path& path) {
    // For example, ENOENT for "data/x" where the folder "data" exists gives FileNotFound. A number
    // not named here, such as EAGAIN, falls to Other.
    switch (err) {
        case 0:
            return FileErrorKind::None;
        case ENOENT:
            return NotFound(path);
        case ENOTDIR:
            return FileErrorKind::PathNotFound;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return FileErrorKind::DiskFull;
        case EACCES:
        case EPERM:
        case EROFS:
            return FileErrorKind::WrongAccess;
        case EBUSY:
        case ETXTBSY:
            return FileErrorKind::AlreadyOpen;
        case EIO:
            return FileErrorKind::DeviceIO;
        case ENXIO:
        case ENODEV:
        case EHOSTDOWN:
        case ENETUNREACH:
        case ETIMEDOUT:
            return FileErrorKind::DeviceUnavailable;
        case ENOMEDIUM:
            return FileErrorKind::DiskNotReady;
        case ENAMETOOLONG:
        case EINVAL:
        case EILSEQ:
        case EISDIR:
        case ELOOP:
            return FileErrorKind::BadFileName;
        case EBADF:
            return FileErrorKind::BadFileNumber;
        case ERANGE:
        case EOVERFLOW:
            return FileErrorKind::Overflow;
        default:
            return FileErrorKind::Other;
    }
}

FileErrorKind FileErrorFrom(std::error_code ec, const std::filesystem::path& path) {
    // A zero code means no error, whatever its category.
    if (!ec) return FileErrorKind::None;
    if (ec.category() == std::generic_category() || ec.category() == std::system_category())
        return FileErrorFromErrno(ec.value(), path);
    // Other categories (stream errors and the like) have no platform number to go by; compare
    // with the portable conditions.
    if (ec == std::errc::no_such_file_or_directory) return NotFound(path);
    // These three conditions are the only ones mapped for other categories; everything else is
    // Other.
    if (ec == std::errc::no_space_on_device) return FileErrorKind::DiskFull;
    if (ec == std::errc::permission_denied) return FileErrorKind::WrongAccess;
    return FileErrorKind::Other;
}

// Only the FileNotFound text uses lastFileName. BadFileName and BadFileNumber share one text.
std::string FileErrorMessage(FileErrorKind kind, const std::string& lastFileName) {
    switch (kind) {
        case FileErrorKind::Overflow:
            return "Numeric entry too large";
        case FileErrorKind::BadFileName:
        case FileErrorKind::BadFileNumber:
            return "That filename is illegal.";
        case FileErrorKind::FileNotFound:
            return "File " + lastFileName + " not found";
        case FileErrorKind::WrongAccess:
            return "Can't open your file for that type of access.";
        case FileErrorKind::AlreadyOpen:
            return "This file is already open.";
        case FileErrorKind::DeviceIO:
            return "Internal disk error.";
        case FileErrorKind::DiskFull:
            return "Disk is full";
        case FileErrorKind::ReadPastEnd:
            return std::string("This file has a nonstandard end-of-file marker, ") +
                   "or an attempt was made to read beyond " + "the end-of-file marker.";
        case FileErrorKind::DeviceUnavailable:
            return "That device appears unavailable.";
        case FileErrorKind::DiskNotReady:
            return "Insert a disk in the drive and close the door.";
        case FileErrorKind::PathNotFound:
            return "That path doesn't exist.";
        case FileErrorKind::NoFileFound:
            return "No file found";
        default:
            return OtherMessage;
    }
}

// Every kind other than FileNotFound, including None and Other, gets the disk title.
std::string FileErrorTitle(FileErrorKind kind) {
    return kind == FileErrorKind::FileNotFound ? "FILE ERROR" : "DISK ERROR";
}

void ReportFileError(Workspace& ws, Ui& ui, FileErrorKind kind) {
    // The busy flag stays set while the boxes are open and is cleared after the last one.
    // LoadFailed is left at 1 for the caller to see.
    ws.Busy.FileError = true;
    ws.LoadFailed = 1;
    bool listed = IsListed(kind);
    if (!listed) ui.Message("TOLVANE", OtherMessage, Buttons::OK, Icon::None);
    // Unlisted kinds and Overflow get no icon. Every other listed kind shows the exclamation icon.
    bool plainBox = !listed || kind == FileErrorKind::Overflow;
    ui.Message(FileErrorTitle(kind), FileErrorMessage(kind, ws.LastFileName), Buttons::OK,
               plainBox ? Icon::None : Icon::Exclamation);
    ws.Busy.FileError = false;
}

}  // namespace tolvane
