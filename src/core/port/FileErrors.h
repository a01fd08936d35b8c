#pragma once
// The kinds of file and disk failure the program tells the user about, and the one reporter
// that shows their fixed messages. File procedures return a kind instead of throwing; the
// caller closes its files and hands the kind to ReportFileError.

#include <filesystem>
#include <string>
#include <system_error>

#include "port/Ui.h"
#include "workspace/Workspace.h"

namespace tolvane {

// The values are the error numbers the messages are keyed on.
enum class FileErrorKind : int {
    None = 0,
    Overflow = 6,  // a number too large for its field
    BadFileName = 52,
    BadFileNumber = 64,
    FileNotFound = 53,
    WrongAccess = 54,  // the file cannot be opened for that kind of access
    AlreadyOpen = 55,
    DeviceIO = 57,
    DiskFull = 61,
    ReadPastEnd = 62,  // a truncated file: a read went beyond its end
    DeviceUnavailable = 68,
    DiskNotReady = 71,
    PathNotFound = 76,
    NoFileFound = 31037,  // the file dialog found nothing
    Other = -1,           // anything else
};

// Maps a platform failure to its kind. For "no such file or directory" the path, when given,
// tells a missing file (53) from a missing folder (76).
FileErrorKind FileErrorFrom(std::error_code ec, const std::filesystem::path& path = {});
FileErrorKind FileErrorFromErrno(int err, const std::filesystem::path& path = {});

// The message shown for a kind; LastFileName names the file for "not found".
std::string FileErrorMessage(FileErrorKind kind, const std::string& lastFileName);
// "FILE ERROR" for a missing file, "DISK ERROR" for everything else.
std::string FileErrorTitle(FileErrorKind kind);

// Shows the message of kind (an unlisted kind first under "TOLVANE", then under "DISK ERROR"),
// sets LoadFailed, and keeps the file-error busy flag raised while the boxes are up.
void ReportFileError(Workspace& ws, Ui& ui, FileErrorKind kind);

}  // namespace tolvane
