// The command lines the README shows with their output ("    $ tolvane-cli ..." followed by
// indented lines), run from the repository's root: the README shows what the program prints.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path Root = fs::path(TOLVANE_TEST_DATA).parent_path().parent_path();

struct Shown {
    int line;
    std::string command, output;
};

std::vector<Shown> ShownCommands() {
    std::ifstream in(Root / "README.md");
    std::vector<Shown> shown;
    std::string text;
    bool inOutput = false;
    for (int n = 1; std::getline(in, text); ++n) {
        if (text.starts_with("    $ ")) {
            shown.push_back({n, text.substr(6), ""});
            inOutput = true;
        } else if (inOutput && text.starts_with("    ")) {
            shown.back().output += text.substr(4) + "\n";
        } else {
            inOutput = false;
        }
    }
    return shown;
}

// Standard output of a shell command line in which tolvane-cli names the program just built.
std::string RunShown(std::string command) {
    const std::string name = "tolvane-cli";
    for (size_t at = command.find(name); at != std::string::npos; at = command.find(name, at + 1)) {
        std::string program = "'" + std::string(TOLVANE_CLI) + "'";
        command.replace(at, name.size(), program);
        at += program.size();
    }
    std::string line = "cd '" + Root.string() + "' && " + command + " 2>/dev/null";
    FILE* pipe = ::popen(line.c_str(), "r");
    std::string out;
    char buf[4096];
    for (size_t got; (got = std::fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, got);
    ::pclose(pipe);
    return out;
}

TEST(Readme, ShownCommandsPrintWhatTheReadmeShows) {
    std::vector<Shown> shown = ShownCommands();
    ASSERT_FALSE(shown.empty());
    for (const Shown& s : shown) {
        SCOPED_TRACE("README.md line " + std::to_string(s.line) + ": " + s.command);
        EXPECT_EQ(RunShown(s.command), s.output);
    }
}

}  // namespace
