// Writes the comparison's workloads as Worksheet and Variables Library pairs, through our own
// SaveDocument: one record holding the workload's formula, its variables linear with their
// sample counts.
//
//   make_workloads FOLDER                       BenchW1.TV/.VAR, BenchW2..., BenchW3...
//   make_workloads --regulator N1,N2,N3,N4 FOLDER/BASE
//                                               a W1-shaped record with these sample counts

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "QuietUi.h"
#include "Workloads.h"
#include "files/DocumentFiles.h"
#include "files/FileSession.h"
#include "port/NoWorkspaceEvents.h"

using namespace tolvane;
using namespace tolvane::bench;
namespace fs = std::filesystem;

namespace {

// Fixed date stamps, so that writing the files again gives the same bytes.
constexpr const char* Day = "12/13/2026";
constexpr const char* SaveStamp = "Sunday, December 13, 2026 1:00:00 AM";

bool WriteWorkload(const Workload& w, const fs::path& folder, const std::string& base) {
    fs::path program = fs::temp_directory_path() / ("tolvane-make-workloads-" + base);
    fs::create_directories(program);
    fs::create_directories(folder);
    Workspace ws;
    ws.ProgramFolder = program.string();
    ws.VarOpen = 1;
    QuietUi ui;
    NoWorkspaceEvents events;
    FileSession s(ws, ui, events);
    s.today = [] { return std::string(Day); };
    s.saveStampNow = [] { return std::string(SaveStamp); };
    int n = 0;
    for (const WorkloadVariable& v : w.Variables) {
        // Records are numbered from 1, so ++n puts W1's Vref in Var[1] and Iadj in Var[4].
        VariableRecord& r = ws.Var[++n];
        r.Name = v.Name;
        r.Description = "Workload " + w.Id + " input";
        r.Minimum = v.Min;
        r.Maximum = v.Max;
        r.Samples = v.Samples;
    }
    WorksheetRecord& r = ws.Work[1];
    r.Name = w.Id;
    r.Description = "Workload " + w.Id + " (" + w.Name + ")";
    r.Formula = w.Formula;
    ws.Var.MaxCalc();
    ws.Work.MaxCalc();
    ws.Work.Stamp = Day;
    ws.Var.Stamp = Day;
    ws.Work.Folder = folder.string();
    // Only a file name: base BenchW2 gives the names BenchW2.TV and BenchW2.VAR.
    ws.Var.FileName = base + ".VAR";
    bool saved = SaveDocument(s, ".TV", (folder / (base + ".TV")).string());
    fs::remove_all(program);
    return saved && ui.MessageCount == 0;
}

// Items that are not numbers read as 0, which main's at-least-2 check rejects. A trailing comma
// adds no item, so "8,8,8,8," still gives four counts.
std::vector<int> ParseCounts(const std::string& text) {
    std::vector<int> counts;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) counts.push_back(std::atoi(item.c_str()));
    return counts;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1) {
        for (const Workload& w : Workloads())
            if (!WriteWorkload(w, fs::absolute(args[0]), "Bench" + w.Id)) return 1;
        return 0;
    }
    if (args.size() == 3 && args[0] == "--regulator") {
        std::vector<int> counts = ParseCounts(args[1]);
        bool countsValid = counts.size() == 4;
        // A count of 1 would make SamplePoints divide by Samples-1 = 0.
        for (int c : counts) countsValid = countsValid && c >= 2;
        if (!countsValid) {
            std::fprintf(stderr, "make_workloads: four sample counts of at least 2 expected\n");
            return 2;
        }
        // Split into folder and base name: out/Big gives Big.TV in folder out.
        fs::path target = fs::absolute(args[2]);
        Workload w = ScaledRegulator(counts);
        return WriteWorkload(w, target.parent_path(), target.filename().string()) ? 0 : 1;
    }
    std::fprintf(stderr,
                 "usage: make_workloads FOLDER\n"
                 "       make_workloads --regulator N1,N2,N3,N4 FOLDER/BASE\n");
    return 2;
}
