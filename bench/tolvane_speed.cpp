// Evaluations per second of Tolvane on a Worksheet's first record, as the comparison script
// reads them (one "key=value" line per measurement):
//
//   tolvane_speed calc [--threads N] FILE.TV
//       the record's whole Standard Calc as a user runs it: the document loaded, the record
//       calculated through the driver, raw data off. Rate = combinations / wall seconds.
//   tolvane_speed text [--sample K] FILE.TV
//       the text evaluator alone on K evenly spread combinations of the same grid: each
//       variable's value written into the formula as the evaluator's number text, then
//       EvalFormula. The texts are made before the clock starts.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "QuietUi.h"
#include "calc/CalcDriver.h"
#include "files/DocumentFiles.h"
#include "files/FileSession.h"
#include "formula/EvalFormula.h"
#include "formula/Sampling.h"
#include "port/NoWorkspaceEvents.h"
#include "workspace/FormatValue.h"
#include "workspace/NumberText.h"

using namespace tolvane;
using namespace tolvane::bench;
namespace fs = std::filesystem;

namespace {

double WallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

struct Options {
    std::string mode;
    std::string path;
    int threads = 1;
    long sample = 20000;
};

bool Parse(int argc, char** argv, Options& o) {
    if (argc < 3) return false;
    o.mode = argv[1];
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--threads" && i + 1 < argc)
            o.threads = std::atoi(argv[++i]);
        else if (a == "--sample" && i + 1 < argc)
            o.sample = std::atol(argv[++i]);
        else if (o.path.empty() && !a.starts_with("--"))
            o.path = a;
        else
            return false;
    }
    return (o.mode == "calc" || o.mode == "text") && !o.path.empty() && o.threads >= 1 &&
           o.sample >= 1;
}

// The notes of the loaded Worksheet and the calculation's scratch files go to a folder of the
// run's own.
struct ScratchFolder {
    fs::path path = fs::temp_directory_path() / ("tolvane-speed-" + std::to_string(::getpid()));
    ScratchFolder() { fs::create_directories(path); }
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

bool Load(Workspace& ws, Ui& ui, const std::string& path) {
    NoWorkspaceEvents events;
    FileSession session(ws, ui, events);
    return LoadDocument(session, ".TV", fs::absolute(path).string()) && ws.Work.Count() >= 1;
}

// The thread count of Standard Calc, where the workspace offers one (its default is every
// hardware thread, so a one-thread run must ask for 1). Without the setting only one thread can
// be measured, and another count is reported as pending rather than measured as something else.
template <class W>
bool SetCalcThreads(W& ws, int threads) {
    if constexpr (requires { ws.CalcThreads; }) {
        ws.CalcThreads = threads;
        if constexpr (requires { ws.PinWorkers; }) ws.PinWorkers = true;  // as the programs run
        return true;
    } else {
        return threads == 1;
    }
}

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

int RunCalc(const Options& o) {
    ScratchFolder scratch;
    Workspace ws;
    ws.ProgramFolder = scratch.path.string();
    QuietUi ui;
    if (!Load(ws, ui, o.path)) return 2;
    const std::string id = ws.Work[1].Name;
    if (!SetCalcThreads(ws, o.threads)) {
        std::printf("calc id=%s threads=%d pending=1\n", id.c_str(), o.threads);
        return 3;
    }
    ws.Prefs.StdCalcOn = 1;
    ws.Prefs.QCalcOn = 0;
    ws.Prefs.QScanOn = 0;
    ws.Prefs.RawDataOn = 0;
    ws.Prefs.MakeMinMaxOn = false;
    ws.DisplayPrecision = Precision5;
    NoWorkspaceEvents events;
    CalcRun run(ws, ui, events);
    double cpuStart = ProcessCpuSeconds();
    double start = WallSeconds();
    int started = CalcRecords(run, CalcScope::ThisRecord, 1);
    double seconds = WallSeconds() - start;
    double cpuSeconds = ProcessCpuSeconds() - cpuStart;
    const WorksheetRecord& r = ws.Work[1];
    if (started != 1 || static_cast<int>(r.CalcState) != 0 || ui.MessageCount != 0) {
        std::fprintf(stderr, "tolvane_speed: %s was not calculated\n", id.c_str());
        return 1;
    }
    double combinations = ws.Calc.ComboCount;
    std::printf(
        "calc id=%s threads=%d evaluations=%.0f seconds=%.6f cpu_seconds=%.6f rate=%.1f "
        "min=%s max=%s average=%s\n",
        id.c_str(), o.threads, combinations, seconds, cpuSeconds, combinations / seconds,
        NumberText(r.Minimum).c_str(), NumberText(r.Maximum).c_str(),
        NumberText(r.Average).c_str());
    return 0;
}

// Combination c of the grid (the first variable fastest), one value per used variable.
std::vector<double> Combination(const std::vector<std::vector<double>>& points, long c) {
    std::vector<double> values;
    for (const std::vector<double>& p : points) {
        values.push_back(p[static_cast<size_t>(c % static_cast<long>(p.size()))]);
        c /= static_cast<long>(p.size());
    }
    return values;
}

int RunText(const Options& o) {
    ScratchFolder scratch;
    Workspace ws;
    ws.ProgramFolder = scratch.path.string();
    QuietUi ui;
    if (!Load(ws, ui, o.path)) return 2;
    const WorksheetRecord& rec = ws.Work[1];
    std::vector<std::string> names;
    std::vector<std::vector<double>> points;
    long combinations = 1;
    for (int v = 1; v <= ws.Var.Count(); ++v) {
        const VariableRecord& var = ws.Var[v];
        if (SubstituteName(rec.Formula, var.Name, "0") == rec.Formula) continue;
        std::vector<double> p;
        double step = (var.Maximum - var.Minimum) / (var.Samples - 1);
        for (int k = 0; k < var.Samples; ++k)
            p.push_back(k + 1 == var.Samples ? var.Maximum : var.Minimum + k * step);
        names.push_back(var.Name);
        points.push_back(p);
        combinations *= var.Samples;
    }
    long stride = std::max(1L, combinations / o.sample);
    std::vector<std::string> texts;
    for (long c = 0; c < combinations; c += stride) {
        std::vector<double> values = Combination(points, c);
        std::string text = rec.Formula;
        for (size_t i = 0; i < names.size(); ++i)
            text = SubstituteName(text, names[i], NumberText(values[i]));
        texts.push_back(text);
    }
    FormulaContext ctx{ws, ui, {}};
    double sum = 0;
    size_t failed = 0;
    double start = WallSeconds();
    for (std::string& text : texts) {
        sum += EvalFormula(ctx, text, rec.Formula);
        failed += !text.empty() && text[0] == '%';
    }
    double seconds = WallSeconds() - start;
    std::printf("text id=%s evaluations=%zu seconds=%.6f rate=%.1f failed=%zu sum=%s\n",
                rec.Name.c_str(), texts.size(), seconds,
                static_cast<double>(texts.size()) / seconds, failed, NumberText(sum).c_str());
    return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: tolvane_speed calc [--threads N] FILE.TV\n"
                     "       tolvane_speed text [--sample K] FILE.TV\n");
        return 2;
    }
    return o.mode == "calc" ? RunCalc(o) : RunText(o);
}
