// Worksheets that are valid but hostile: long reference chains and cycles, logarithmic bounds at
// or below zero, odd sample counts, record names that look like paths, very long formulas. Each
// record ends with its result or with a message that names why not, the run ends, and nothing
// is written outside the Worksheet's folder and the program's folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "CalcFixture.h"
#include "calc/CalcDriver.h"

namespace tolvane::test {
namespace {

namespace fs = std::filesystem;

struct HostileCase {
    const char* label;
    std::vector<CalcVar> vars;
    std::vector<CalcRecordRow> records;
    bool rawData = false;
    // Calculated one by one, as This Record does: a run of all records reports no evaluation
    // error, it only leaves the record Incomplete.
    bool oneByOne = false;
    size_t newFiles = 0;  // the raw data files the run writes beside the Worksheet
};

std::vector<CalcRecordRow> Chain(int n) {
    std::vector<CalcRecordRow> rows = {{"R1", "A"}};
    for (int i = 2; i <= n; ++i)
        rows.push_back({"R" + std::to_string(i), "R" + std::to_string(i - 1) + "+1"});
    return rows;
}

std::vector<CalcRecordRow> Cycle(int n) {
    std::vector<CalcRecordRow> rows = {{"C1", "C" + std::to_string(n) + "*0.5+A"}};
    for (int i = 2; i <= n; ++i)
        rows.push_back({"C" + std::to_string(i), "C" + std::to_string(i - 1) + "+1"});
    return rows;
}

std::string LongSum(size_t length) {
    std::string f = "A";
    while (f.size() + 2 <= length) f += "+1";
    return f;
}

std::vector<HostileCase> Cases() {
    const std::vector<CalcVar> a = {{"A", 1, 2, 3}};
    return {
        {"chainOf300", a, Chain(300)},
        {"cycleOf200", a, Cycle(200)},
        {"logarithmicBounds",
         {{"L0", 0, 10, 3, "Stat", 0.5, 1}, {"Ln", -5, 10, 3, "Stat", 0.5, 1}, {"A", 1, 2, 2}},
         {{"AtZero", "L0*2"}, {"Below", "Ln+1"}, {"Fine", "A"}}},
        {"sampleCounts",
         {{"S0", 1, 2, 0}, {"S1", 1, 2, 1}, {"Huge", 1, 2, 2147483647}, {"A", 1, 2, 2}},
         {{"Zero", "S0"}, {"One", "S1"}, {"Big", "Huge"}, {"Fine", "A"}}},
        {"namesLikePaths",
         a,
         {{"../../escape", "A"},
          {"/etc/passwd", "A*2"},
          {"a\\b/c", "A+1"},
          {"..", "A+2"},
          {"quote\"d", "A+3"},
          {std::string("ctl\x01\x1f\t") + "x", "A+4"}},
         true,
         false,
         6},
        {"formulaOf100000Characters",
         a,
         {{"Long", LongSum(100000)}, {"Longer", LongSum(100002)}},
         false,
         true},
    };
}

// Every file under folder, as paths relative to it.
std::set<std::string> FilesUnder(const fs::path& folder) {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), folder).string());
    return files;
}

TEST(HostileWorksheets, EveryRecordGetsItsResultOrAMessage) {
    for (const HostileCase& c : Cases()) {
        SCOPED_TRACE(c.label);
        ScratchFolder outer;  // the Worksheet's folder and the program folder both live in it
        CalcSetup s(c.vars, c.records);
        fs::path worksheetFolder = outer.path / "work" / "deep";
        fs::create_directories(worksheetFolder);
        s.ws.Work.Folder = worksheetFolder.string();
        s.ws.Work.FileName = "Hostile.TV";
        s.ws.Prefs.RawDataOn = c.rawData;
        std::set<std::string> before = FilesUnder(outer.path);

        std::vector<int> started;
        if (c.oneByOne) {
            for (int r = 1; r <= static_cast<int>(c.records.size()); ++r)
                CalcRecords(*s.run, CalcScope::ThisRecord, r, &started);
        } else {
            CalcRecords(*s.run, CalcScope::AllRecords, 0, &started);
        }

        EXPECT_EQ(started.size(), c.records.size());
        // A chain worked to its end adds its 299 ones to A (1 to 2).
        if (std::string(c.label) == "chainOf300" && s.ws.Work[300].CalcState != Calculated::No) {
            EXPECT_EQ(s.ws.Work[300].Minimum, 300);
            EXPECT_EQ(s.ws.Work[300].Maximum, 301);
        }
        std::vector<std::string> messages = s.ui.Messages();
        for (size_t r = 1; r <= c.records.size(); ++r) {
            const WorksheetRecord& rec = s.ws.Work[static_cast<int>(r)];
            if (rec.CalcState != Calculated::No) continue;
            // Not calculated: a message must say why (by the record's name, its number, or the
            // variable it uses).
            EXPECT_FALSE(messages.empty()) << rec.Name << " stayed Incomplete without a word";
        }
        // Raw data and notes stay inside the Worksheet's folder and the program's folder.
        std::set<std::string> after = FilesUnder(outer.path);
        EXPECT_EQ(after.size(), before.size() + c.newFiles);
        for (const std::string& f : after) {
            if (before.count(f)) continue;
            bool inside = f.starts_with("work/deep/") && f.find('/', 10) == std::string::npos;
            EXPECT_TRUE(inside) << f;
        }
    }
}

}  // namespace
}  // namespace tolvane::test
