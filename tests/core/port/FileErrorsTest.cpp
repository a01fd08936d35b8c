/*
 * Tests how file failures turn into FileErrorKind values and the message boxes that
 * ReportFileError shows for them. BusyWatchingUi records the Busy.FileError flag each time a box
 * appears, so the tests can check that the flag is up while the box is shown and down afterwards.
 * Every report sets LoadFailed to 1. Platform errors are mapped from plain errno values and from
 * std::error_code in both the generic and system categories, and against real missing paths in a
 * temporary folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "port/FileErrors.h"
#include "support/ScriptedUi.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;
using test::ScriptedUi;

// Records the file-error busy flag as it stands while each box is up.
class BusyWatchingUi : public ScriptedUi {
  public:
    // Holds a reference to the workspace, which must therefore outlive the ui; in the tests it is
    // declared first.
    explicit BusyWatchingUi(const Workspace& ws) : ws_(ws) {}
    std::vector<bool> busyDuringBox;
    Answer Message(std::string_view title, std::string_view text, Buttons buttons,
                   Icon icon) override {
        // Taken before the box is passed on, so the flag is recorded as it stands while the box is
        // up.
        busyDuringBox.push_back(ws_.Busy.FileError);
        return ScriptedUi::Message(title, text, buttons, icon);
    }

  private:
    const Workspace& ws_;
};

struct ReportCase {
    FileErrorKind kind;
    const char* title;
    const char* text;
    Icon icon;
};

// Only FileNotFound puts the file name into the text, read from LastFileName; Overflow is the only
// listed kind shown without an icon.
TEST(ReportFileError, ShowsOneFixedBoxPerListedKind) {
    const ReportCase cases[] = {
        {FileErrorKind::Overflow, "DISK ERROR", "Numeric entry too large", Icon::None},
        {FileErrorKind::BadFileName, "DISK ERROR", "That filename is illegal.", Icon::Exclamation},
        {FileErrorKind::BadFileNumber, "DISK ERROR", "That filename is illegal.",
         Icon::Exclamation},
        {FileErrorKind::FileNotFound, "FILE ERROR", "File Pump.TV not found", Icon::Exclamation},
        {FileErrorKind::WrongAccess, "DISK ERROR", "Can't open your file for that type of access.",
         Icon::Exclamation},
        {FileErrorKind::AlreadyOpen, "DISK ERROR", "This file is already open.", Icon::Exclamation},
        {FileErrorKind::DeviceIO, "DISK ERROR", "Internal disk error.", Icon::Exclamation},
        {FileErrorKind::DiskFull, "DISK ERROR", "Disk is full", Icon::Exclamation},
        {FileErrorKind::ReadPastEnd, "DISK ERROR",
         "This file has a nonstandard end-of-file marker, or an attempt was made to read beyond "
         "the end-of-file marker.",
         Icon::Exclamation},
        {FileErrorKind::DeviceUnavailable, "DISK ERROR", "That device appears unavailable.",
         Icon::Exclamation},
        {FileErrorKind::DiskNotReady, "DISK ERROR",
         "Insert a disk in the drive and close the door.", Icon::Exclamation},
        {FileErrorKind::PathNotFound, "DISK ERROR", "That path doesn't exist.", Icon::Exclamation},
        {FileErrorKind::NoFileFound, "DISK ERROR", "No file found", Icon::Exclamation},
    };
    for (const auto& c : cases) {
        Workspace ws;
        ws.LastFileName = "Pump.TV";
        BusyWatchingUi ui(ws);
        ReportFileError(ws, ui, c.kind);
        SCOPED_TRACE(static_cast<int>(c.kind));
        ASSERT_EQ(ui.transcript.size(), 1u);
        EXPECT_EQ(ui.transcript[0].kind, "message");
        EXPECT_EQ(ui.transcript[0].title, c.title);
        EXPECT_EQ(ui.transcript[0].text, c.text);
        EXPECT_EQ(ui.transcript[0].buttons, Buttons::OK);
        EXPECT_EQ(ui.transcript[0].icon, c.icon);
        EXPECT_EQ(ws.LoadFailed, 1);
        EXPECT_EQ(ui.busyDuringBox, std::vector<bool>{true});
        EXPECT_FALSE(ws.Busy.FileError);
    }
}

TEST(ReportFileError, ShowsAnUnlistedKindTwice) {
    // Other, plus two numbers cast to the enum, fall outside the listed kinds.
    const FileErrorKind unlisted[] = {FileErrorKind::Other, static_cast<FileErrorKind>(70),
                                      static_cast<FileErrorKind>(7)};
    for (auto kind : unlisted) {
        Workspace ws;
        BusyWatchingUi ui(ws);
        ReportFileError(ws, ui, kind);
        SCOPED_TRACE(static_cast<int>(kind));
        const std::string text = "Memory or other system conflict; save work and restart";
        // The same text is shown twice, first titled TOLVANE and then DISK ERROR, with the busy
        // flag up for both boxes.
        EXPECT_EQ(ui.Messages(),
                  (std::vector<std::string>{"TOLVANE: " + text, "DISK ERROR: " + text}));
        for (const auto& shown : ui.transcript) {
            EXPECT_EQ(shown.buttons, Buttons::OK);
            EXPECT_EQ(shown.icon, Icon::None);
        }
        EXPECT_EQ(ui.busyDuringBox, (std::vector<bool>{true, true}));
        EXPECT_FALSE(ws.Busy.FileError);
        EXPECT_EQ(ws.LoadFailed, 1);
    }
}

struct ErrnoCase {
    int err;
    FileErrorKind kind;
};

TEST(FileErrorFrom, MapsPlatformFailures) {
    // 0 maps to None; several errno values can share one kind, and those not listed fall to Other.
    const ErrnoCase cases[] = {
        {0, FileErrorKind::None},
        {ENOENT, FileErrorKind::FileNotFound},
        {ENOTDIR, FileErrorKind::PathNotFound},
        {ENOSPC, FileErrorKind::DiskFull},
        {EDQUOT, FileErrorKind::DiskFull},
        {EACCES, FileErrorKind::WrongAccess},
        {EPERM, FileErrorKind::WrongAccess},
        {EROFS, FileErrorKind::WrongAccess},
        {EBUSY, FileErrorKind::AlreadyOpen},
        {EIO, FileErrorKind::DeviceIO},
        {ENXIO, FileErrorKind::DeviceUnavailable},
        {ENODEV, FileErrorKind::DeviceUnavailable},
        {ENOMEDIUM, FileErrorKind::DiskNotReady},
        {ENAMETOOLONG, FileErrorKind::BadFileName},
        {EISDIR, FileErrorKind::BadFileName},
        {EBADF, FileErrorKind::BadFileNumber},
        {ERANGE, FileErrorKind::Overflow},
        {ENOMEM, FileErrorKind::Other},
        {EMFILE, FileErrorKind::Other},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileErrorFromErrno(c.err), c.kind) << c.err;
        // The same table must hold for error codes in both categories.
        EXPECT_EQ(FileErrorFrom(std::error_code(c.err, std::generic_category())), c.kind) << c.err;
        EXPECT_EQ(FileErrorFrom(std::error_code(c.err, std::system_category())), c.kind) << c.err;
    }
}

class FileErrorOnDisk : public ::testing::Test {
  protected:
    void SetUp() override {
        // The folder name includes the process id and test name, so parallel or repeated runs do
        // not share a folder.
        dir_ = fs::temp_directory_path() /
               ("tolvane-fileerrors-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(FileErrorOnDisk, TellsAMissingFileFromAMissingFolder) {
    struct Case {
        fs::path path;
        FileErrorKind kind;
    };
    const Case cases[] = {
        {dir_ / "Gone.TV", FileErrorKind::FileNotFound},
        {dir_ / "NoSuchFolder" / "Gone.TV", FileErrorKind::PathNotFound},
    };
    for (const auto& c : cases) {
        std::error_code ec;
        (void)fs::file_size(c.path, ec);
        ASSERT_TRUE(ec) << c.path;
        // Both paths fail with the same error, so only the path tells them apart: a missing parent
        // folder gives PathNotFound.
        EXPECT_EQ(FileErrorFrom(ec, c.path), c.kind) << c.path;
    }
}

TEST_F(FileErrorOnDisk, MissingFileIsReportedWithItsName) {
    Workspace ws;
    ws.LastFileName = "Gone.TV";
    ScriptedUi ui;
    std::error_code ec;
    (void)fs::file_size(dir_ / ws.LastFileName, ec);
    // The kind comes from a real failure, and the box names the file from LastFileName.
    ReportFileError(ws, ui, FileErrorFrom(ec, dir_ / ws.LastFileName));
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{"FILE ERROR: File Gone.TV not found"});
}

TEST(FileErrorFromDevice, WritingToAFullDiskIsDiskFull) {
    // Writes to /dev/full fail with ENOSPC.
    std::FILE* f = std::fopen("/dev/full", "w");
    if (!f) GTEST_SKIP() << "/dev/full is not available";
    // Unbuffered, so fwrite itself fails instead of the failure waiting for a flush at fclose.
    std::setvbuf(f, nullptr, _IONBF, 0);
    errno = 0;
    size_t written = std::fwrite("x", 1, 1, f);
    // Taken before fclose, which may change errno.
    int err = errno;
    std::fclose(f);
    ASSERT_EQ(written, 0u);
    EXPECT_EQ(FileErrorFromErrno(err), FileErrorKind::DiskFull);
}

}  // namespace
}  // namespace tolvane
