#include "support/CliRunner.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace tolvane::test {

namespace fs = std::filesystem;

std::string ReadWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

CliRun RunCli(const std::string& args, const std::string& input, const fs::path& folder) {
    static std::atomic<int> counter{0};
    fs::path base = fs::temp_directory_path() / ("tolvane-cli-run-" + std::to_string(::getpid()) +
                                                 "-" + std::to_string(counter++));
    fs::path in = base.string() + ".in", out = base.string() + ".out", err = base.string() + ".err";
    std::ofstream(in, std::ios::binary) << input;
    std::string command;
    if (!folder.empty()) command = "cd '" + folder.string() + "' && ";
    command += std::string(TOLVANE_CLI) + " " + args + " <'" + in.string() + "' >'" + out.string() +
               "' 2>'" + err.string() + "'";
    int status = std::system(command.c_str());
    CliRun run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadWholeFile(out);
    run.err = ReadWholeFile(err);
    std::error_code ec;
    for (const fs::path& p : {in, out, err}) fs::remove(p, ec);
    return run;
}

std::string RecordJson(const std::string& json, const std::string& name) {
    size_t p = json.find("{\"name\": \"" + name + "\"");
    if (p == std::string::npos) return "";
    return json.substr(p, json.find('\n', p) - p);
}

double JsonNumber(const std::string& record, const std::string& field) {
    size_t p = record.find("\"" + field + "\": ");
    if (p == std::string::npos) return NAN;
    return std::strtod(record.c_str() + p + field.size() + 4, nullptr);
}

std::string JsonText(const std::string& record, const std::string& field) {
    size_t p = record.find("\"" + field + "\": \"");
    if (p == std::string::npos) return "";
    p += field.size() + 5;
    return record.substr(p, record.find('"', p) - p);
}

}  // namespace tolvane::test
