/*
 * Runs the tolvane-cli program from tests. A run either goes to completion through the shell, with
 * input, output and error redirected to temporary files, or starts in the background with fork and
 * execv. A background run can be signalled and is later collected with FinishCli. Temporary names
 * combine the process id with a per-function counter so separate runs do not share files. Small
 * readers pick values out of the one-record-per-line JSON by plain string search.
 */
#include "support/CliRunner.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

namespace tolvane::test {

namespace fs = std::filesystem;

std::string ReadWholeFile(const fs::path& path) {
    // Binary mode returns line endings and NUL bytes exactly as written; a file that cannot be
    // opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

CliRun RunCli(const std::string& args, const std::string& input, const fs::path& folder) {
    // Atomic so that runs started from several threads of one process each get a distinct suffix.
    static std::atomic<int> counter{0};
    fs::path base = fs::temp_directory_path() / ("tolvane-cli-run-" + std::to_string(::getpid()) +
                                                 "-" + std::to_string(counter++));
    fs::path in = base.string() + ".in", out = base.string() + ".out", err = base.string() + ".err";
    std::ofstream(in, std::ios::binary) << input;
    std::string command;
    // The folder and the redirected paths are single-quoted for the shell, while args are inserted
    // as they stand.
    if (!folder.empty()) command = "cd '" + folder.string() + "' && ";
    command += std::string(TOLVANE_CLI) + " " + args + " <'" + in.string() + "' >'" + out.string() +
               "' 2>'" + err.string() + "'";
    int status = std::system(command.c_str());
    CliRun run;
    // WEXITSTATUS is read only after a normal exit; otherwise the status is -1.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadWholeFile(out);
    run.err = ReadWholeFile(err);
    std::error_code ec;
    // Removal errors go into ec and are ignored, so cleanup never throws.
    for (const fs::path& p : {in, out, err}) fs::remove(p, ec);
    return run;
}

CliProcess StartCli(const std::vector<std::string>& args) {
    static std::atomic<int> counter{0};
    CliProcess p;
    fs::path base = fs::temp_directory_path() / ("tolvane-cli-bg-" + std::to_string(::getpid()) +
                                                 "-" + std::to_string(counter++));
    p.out = base.string() + ".out";
    p.err = base.string() + ".err";
    // The first argument is the program path, which execv also uses as the file to run.
    std::vector<std::string> argv0 = {TOLVANE_CLI};
    argv0.insert(argv0.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argv0) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::string out = p.out.string(), err = p.err.string();
    p.pid = ::fork();
    // In the child, stdout and stderr go to the two files. If execv returns, the child ends with
    // 127 through _exit, which skips the parent's atexit handlers and stream flushing.
    if (p.pid == 0) {
        int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(o, 1);
        ::dup2(e, 2);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return p;
}

CliRun FinishCli(const CliProcess& p, double seconds) {
    CliRun run;
    int status = 0;
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    pid_t done = 0;
    // Polls with WNOHANG every 20 ms until the child ends or the deadline passes.
    while ((done = ::waitpid(p.pid, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Still running at the deadline: the child is killed and reaped, and the status stays -1. A
    // child ended by a signal also leaves -1.
    if (done == 0) {
        ::kill(p.pid, SIGKILL);
        ::waitpid(p.pid, &status, 0);
    } else if (done == p.pid && WIFEXITED(status)) {
        run.status = WEXITSTATUS(status);
    }
    run.out = ReadWholeFile(p.out);
    run.err = ReadWholeFile(p.err);
    std::error_code ec;
    fs::remove(p.out, ec);
    fs::remove(p.err, ec);
    return run;
}

std::string RecordJson(const std::string& json, const std::string& name) {
    // Finds the first record line whose name matches exactly, written with one blank after the
    // colon. The result runs to the end of that line, or to the end of the text if no newline
    // follows.
    size_t p = json.find("{\"name\": \"" + name + "\"");
    if (p == std::string::npos) return "";
    return json.substr(p, json.find('\n', p) - p);
}

double JsonNumber(const std::string& record, const std::string& field) {
    size_t p = record.find("\"" + field + "\": ");
    if (p == std::string::npos) return NAN;
    // The number starts after the quoted field name, the colon and the blank. That is the field
    // size plus 4 characters, so for "min" it starts 7 characters after the match.
    return std::strtod(record.c_str() + p + field.size() + 4, nullptr);
}

std::string JsonText(const std::string& record, const std::string& field) {
    size_t p = record.find("\"" + field + "\": \"");
    if (p == std::string::npos) return "";
    // Skips the quoted name, the colon, the blank and the opening quote (the field size plus 5);
    // the text ends at the next quote.
    p += field.size() + 5;
    return record.substr(p, record.find('"', p) - p);
}

}  // namespace tolvane::test
