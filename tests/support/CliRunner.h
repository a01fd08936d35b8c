#pragma once
// Runs tolvane-cli as a separate program, the way a user or a script does.

#include <filesystem>
#include <string>
#include <vector>

namespace tolvane::test {

struct CliRun {
    int status = -1;  // exit status; -1 when the program did not exit normally
    std::string out;
    std::string err;
};

// args are appended to the program's path as shell words (quote paths yourself); input is fed
// on standard input; folder, when given, is the working folder of the run.
CliRun RunCli(const std::string& args, const std::string& input = "",
              const std::filesystem::path& folder = {});

// tolvane-cli started in the background, for a test that signals it while it runs.
struct CliProcess {
    int pid = -1;
    std::filesystem::path out, err;
};
CliProcess StartCli(const std::vector<std::string>& args);
// Waits for the program to end (killing it after `seconds`, which counts as a failure of the
// run: status -1) and collects what it wrote.
CliRun FinishCli(const CliProcess& p, double seconds);

std::string ReadWholeFile(const std::filesystem::path& path);

// Reading `calc --json` output, which writes one record object per line: the line of the record
// named `name` (empty when there is none), and a number or text field of it.
std::string RecordJson(const std::string& json, const std::string& name);
double JsonNumber(const std::string& record, const std::string& field);  // NaN when missing
std::string JsonText(const std::string& record, const std::string& field);

}  // namespace tolvane::test
