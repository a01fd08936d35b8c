/*
 * Turns the words after "calc" into CalcOptions, loads the Worksheet through a FileSession whose
 * program folder is a scratch folder, sets the method and thread count in the Workspace, and runs
 * CalcRecords for one named record or for all of them. The results are printed as a table or as
 * JSON, with sensitivities taken from run.Finished. Saving comes after printing, and only when no
 * stop signal was caught. The exit status is 2 for a usage or load failure, 1 for a record left
 * uncalculated or a failed save, and 0 otherwise.
 */
#include "CalcCommand.h"

#include <filesystem>
#include <ostream>
#include <string_view>

#include "CalcReport.h"
#include "CliUi.h"
#include "OptionValues.h"
#include "ScratchFolder.h"
#include "StopSignals.h"
#include "calc/CalcDriver.h"
#include "calc/RecordSelection.h"
#include "files/DocumentFiles.h"
#include "files/FileSession.h"
#include "port/NoWorkspaceEvents.h"
#include "workspace/FormatValue.h"

namespace tolvane::cli {

namespace {

constexpr std::string_view CalcUsage =
    "usage: tolvane-cli calc FILE.TV [--all | --record NAME] [--method standard|quick|scan]\n"
    "                        [--scan-var NAME] [--int-start VALUE] [--min-max] [--raw-data]\n"
    "                        [--precision 3|5|9] [--threads N] [--save] [--json]\n";

// hasRecord and hasIntStart record that an option was given apart from its text, so ParseOptions
// can refuse an empty --record name while an empty --int-start value is still preset.
struct CalcOptions {
    std::string path;
    bool all = false;
    std::string record;
    bool hasRecord = false;
    std::string method = "standard";
    std::string scanVar;
    std::string intStart;
    bool hasIntStart = false;
    bool minMax = false;
    bool rawData = false;
    double precision = Precision5;
    bool save = false;
    bool json = false;
    int threads = 0;  // every hardware thread
};

// Moves i past the value only when one follows. Returns an empty string when the value is
// accepted, or else the RefusedValue text. method is written even when refused, but ParseOptions
// then stops.
std::string ParseMethod(const std::vector<std::string>& args, size_t& i, std::string& method) {
    constexpr std::string_view Takes = "standard, quick or scan";
    if (i + 1 >= args.size()) return RefusedValue("--method", Takes, nullptr);
    method = args[++i];
    if (method == "standard" || method == "quick" || method == "scan") return {};
    return RefusedValue("--method", Takes, &method);
}

// A thread count: digits only, 1 to 1024.
std::string ParseThreads(const std::vector<std::string>& args, size_t& i, int& threads) {
    constexpr std::string_view Takes = "a count from 1 to 1024";
    if (i + 1 >= args.size()) return RefusedValue("--threads", Takes, nullptr);
    const std::string& text = args[++i];
    // Allowing at most four digits keeps std::stoi from overflowing, since the largest is 9999,
    // before the range check. For example, "0016" gives 16 and is accepted, "0" gives 0 and is
    // refused, and "01024" is refused by length.
    bool digits = !text.empty() && text.size() <= 4 &&
                  text.find_first_not_of("0123456789") == std::string::npos;
    if (digits) threads = std::stoi(text);
    if (digits && threads >= 1 && threads <= 1024) return {};
    return RefusedValue("--threads", Takes, &text);
}

// Each option that takes a value moves i past it. The first word not starting with '-' is the
// path, and any later such word is an unknown option. A missing value for --record, --scan-var or
// --int-start returns false with no message, and the caller prints the usage. At the end a path is
// required, --all and --record cannot be used together, and an empty --record name is refused.
bool ParseOptions(const std::vector<std::string>& args, CalcOptions& o, std::ostream& err) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) return false;
            into = args[++i];
            return true;
        };
        std::string fault;
        if (a == "--all")
            o.all = true;
        else if (a == "--record") {
            if (!value(o.record)) return false;
            o.hasRecord = true;
        } else if (a == "--method") {
            fault = ParseMethod(args, i, o.method);
        } else if (a == "--scan-var") {
            if (!value(o.scanVar)) return false;
        } else if (a == "--int-start") {
            // hasIntStart is set from value() before the check, so it is true only when a value
            // was read.
            o.hasIntStart = value(o.intStart);
            if (!o.hasIntStart) return false;
        } else if (a == "--min-max")
            o.minMax = true;
        else if (a == "--raw-data")
            o.rawData = true;
        else if (a == "--save")
            o.save = true;
        else if (a == "--json")
            o.json = true;
        else if (a == "--precision")
            fault = ParsePrecision(args, i, o.precision);
        else if (a == "--threads")
            fault = ParseThreads(args, i, o.threads);
        else if (!a.empty() && a[0] != '-' && o.path.empty())
            o.path = a;
        else
            fault = "unknown option '" + a + "'";
        if (!fault.empty()) {
            err << "tolvane-cli calc: " << fault << "\n";
            return false;
        }
    }
    return !o.path.empty() && !(o.all && o.hasRecord) && !(o.hasRecord && o.record.empty());
}

// ParseMethod accepts only the three names, so exactly one of the three method flags ends up true.
void ChooseMethod(Workspace& ws, const CalcOptions& o) {
    ws.Prefs.StdCalcOn = o.method == "standard";
    ws.Prefs.QCalcOn = o.method == "quick";
    ws.Prefs.QScanOn = o.method == "scan";
    ws.Prefs.MakeMinMaxOn = o.minMax;
    ws.Prefs.RawDataOn = o.rawData;
    ws.DisplayPrecision = o.precision;
}

}  // namespace

int RunCalcCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CalcOptions o;
    if (!ParseOptions(args, o, err)) {
        err << CalcUsage;
        return 2;
    }
    StopSignals::Catch();
    ScratchFolder scratch("tolvane-cli-");
    Workspace ws;
    ws.ProgramFolder = scratch.String();
    CliUi ui(err);
    // The preset is keyed by the prompt's exact text, so it answers only a prompt with that
    // wording.
    if (o.hasIntStart)
        ui.presetValues["Please enter the initial value of the integral"] = o.intStart;
    ui.presetPick = o.scanVar;

    NoWorkspaceEvents events;
    FileSession session(ws, ui, events);
    session.onLibraryMismatch = LibraryMismatch::Mark;
    // The same absolute path string is used for the load and for the save at the end.
    std::filesystem::path file = std::filesystem::absolute(o.path);
    if (!LoadDocument(session, ".TV", file.string())) return 2;
    ChooseMethod(ws, o);
    ws.CalcThreads = o.threads;
    ws.PinWorkers = true;

    CalcRun run(ws, ui, events);

    std::vector<int> started;
    bool refused = false;
    if (o.hasRecord) {
        int row = FindRecordByName(ws, o.record);
        // FindRecordByName gives 0 when no record has the name, because rows are numbered from 1.
        if (row == 0) {
            err << "tolvane-cli calc: no record named '" << o.record << "'\n";
            return 2;
        }
        // A single-record run counts as refused when CalcRecords returns 0 for it.
        refused = CalcRecords(run, CalcScope::ThisRecord, row, &started) == 0;
    } else {
        if (o.all) MarkAllForCalculation(ws);
        CalcRecords(run, CalcScope::AllRecords, 0, &started);
    }

    // Any started record whose CalcState is still No makes the exit status 1.
    bool allDone = !refused;
    for (int r : started)
        if (ws.Work[r].CalcState == Calculated::No) allDone = false;

    if (o.json) {
        SensitivitiesByName sensitivities;
        // Results are keyed by record name, so of two finished records with the same name the
        // later one is kept.
        for (const FinishedRecord& f : run.Finished) sensitivities[f.Name] = f.Sensitivities;
        PrintJson(ws, sensitivities, out);
    } else {
        PrintTable(ws, out);
    }

    // An interrupted run saves nothing: the file keeps the results it had.
    if (StopSignals::Caught() != 0) {
        // Returns StopSignals' own exit status instead of 0, 1 or 2, and the save below is
        // skipped.
        err << "tolvane-cli calc: interrupted" << (o.save ? "; nothing was saved" : "") << '\n';
        return StopSignals::ExitStatus();
    }
    // A failed save gives 1 even when every record was calculated.
    if (o.save && !SaveDocument(session, ".TV", file.string())) return 1;
    return allDone ? 0 : 1;
}

}  // namespace tolvane::cli
