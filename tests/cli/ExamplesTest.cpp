// The shipped examples are exactly what our own SaveDocument writes for the worksheets
// described in ExampleWorksheets.h. To write them again after changing a description:
//   test_cli --gtest_also_run_disabled_tests --gtest_filter='Examples.DISABLED_Write'

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "ExampleWorksheets.h"
#include "files/DocumentFiles.h"
#include "files/FileSession.h"
#include "support/ScriptedUi.h"

namespace tolvane::test {
namespace {

namespace fs = std::filesystem;

const fs::path ExamplesFolder =
    fs::path(TOLVANE_TEST_DATA).parent_path().parent_path() / "examples";

std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes the example's .TV and .VAR into folder with fixed date stamps.
void WriteExample(const ExampleWorksheet& e, const fs::path& folder) {
    fs::path program = folder / ("program-" + e.base);
    fs::create_directories(program);
    Workspace ws;
    ws.ProgramFolder = program.string();
    ws.VarOpen = 1;
    ScriptedUi ui;
    FileSession s(ws, ui);
    s.hooks.Today = [] { return std::string("12/13/2026"); };
    s.hooks.SaveStampNow = [] { return std::string("Sunday, December 13, 2026 1:00:00 AM"); };
    int n = 0;
    for (const ExampleVariable& v : e.variables) {
        VariableRecord& r = ws.Var[++n];
        r.Name = v.name;
        r.Description = v.description;
        r.Minimum = v.min;
        r.Maximum = v.max;
        r.Samples = v.samples;
        r.Type = v.type;
    }
    n = 0;
    for (const ExampleRecord& x : e.records) {
        WorksheetRecord& r = ws.Work[++n];
        r.Name = x.name;
        r.Description = x.description;
        r.Formula = x.formula;
        r.MinLimit = x.minLimit;
        r.MaxLimit = x.maxLimit;
    }
    ws.Var.MaxCalc();
    ws.Work.MaxCalc();
    ws.Work.Stamp = "12/13/2026";
    ws.Var.Stamp = "12/13/2026";
    ws.Var.FileName = e.base + ".VAR";
    ui.paths.push_back((folder / (e.base + ".VAR")).string());
    ASSERT_TRUE(SaveDocument(s, ".TV", (folder / (e.base + ".TV")).string()));
    ASSERT_TRUE(ui.Messages().empty());
    fs::remove_all(program);
}

TEST(Examples, ShippedFilesAreWhatSaveDocumentWrites) {
    fs::path tmp = fs::temp_directory_path() / ("tolvane-examples-" + std::to_string(::getpid()));
    fs::create_directories(tmp);
    for (const ExampleWorksheet& e : ExampleWorksheets()) {
        SCOPED_TRACE(e.base);
        WriteExample(e, tmp);
        for (const char* ext : {".TV", ".VAR"}) {
            std::string shipped = Bytes(ExamplesFolder / (e.base + ext));
            ASSERT_FALSE(shipped.empty()) << ext;
            EXPECT_EQ(shipped, Bytes(tmp / (e.base + ext))) << ext;
        }
    }
    fs::remove_all(tmp);
}

TEST(Examples, DISABLED_Write) {
    for (const ExampleWorksheet& e : ExampleWorksheets()) WriteExample(e, ExamplesFolder);
}

}  // namespace
}  // namespace tolvane::test
