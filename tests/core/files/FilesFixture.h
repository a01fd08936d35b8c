#pragma once
// A scratch folder per test with a Workspace, a scripted Ui, the events written down and a file
// session whose clock is fixed, so that saved bytes, questions and events can be asserted.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "files/FileSession.h"
#include "stats/StatusUpdate.h"
#include "support/RecordingEvents.h"
#include "support/ScriptedUi.h"
#include "workspace/Workspace.h"

namespace tolvane::test {

inline const std::string FixedToday = "12/13/2026";
inline const std::string FixedSaveStamp = "Sunday, December 13, 2026 1:05:03 AM";

inline std::string ReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

inline std::filesystem::path DataFile(const std::string& name) {
    return std::filesystem::path(TOLVANE_TEST_DATA) / "files" / name;
}

class FilesFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device rd;
        root = std::filesystem::temp_directory_path() /
               ("tolvane-files-" + std::to_string(rd()) + std::to_string(rd()));
        docs = root / "docs";
        std::filesystem::create_directories(docs);
        std::filesystem::create_directories(root / "program");
        ws.ProgramFolder = (root / "program").string();
        ws.VarOpen = 1;
        session.today = [] { return FixedToday; };
        session.saveStampNow = [] { return FixedSaveStamp; };
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    std::string Doc(const std::string& name) const { return (docs / name).string(); }

    std::filesystem::path root, docs;
    Workspace ws;
    ScriptedUi ui;
    RecordingEvents events;
    FileSession session{ws, ui, events};

    // How often the load asked whether to mark the Worksheet for the changed library.
    int MarkWorkQuestions() const {
        int n = 0;
        for (const Shown& s : ui.transcript)
            if (s.kind == "message" && s.text == LibraryMismatchQuestion) ++n;
        return n;
    }
};

}  // namespace tolvane::test
