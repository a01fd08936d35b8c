// The shipped examples are exactly what our own SaveDocument writes for the worksheets
// described in ExampleWorksheets.h. To write them again after changing a description:
//   test_cli --gtest_also_run_disabled_tests --gtest_filter='Examples.DISABLED_Write'

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "ExampleWorksheets.h"
#include "files/DocumentFiles.h"
#include "files/FileSession.h"
#include "files/RtfWriter.h"
#include "port/NoWorkspaceEvents.h"
#include "support/ScriptedUi.h"

namespace tolvane::test {
namespace {

namespace fs = std::filesystem;

// Two parent_path steps up from the test data folder; the comparison test reads the shipped files
// here and DISABLED_Write overwrites them here.
const fs::path ExamplesFolder =
    fs::path(TOLVANE_TEST_DATA).parent_path().parent_path() / "examples";

// The whole file as raw bytes, so line endings are compared exactly; a file that cannot be opened
// reads as an empty string, which the comparison test rejects for a shipped file.
std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The names of the Worksheet's notes files in folder.
std::set<std::string> NotesFiles(const fs::path& folder, const std::string& base) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        // Both the base prefix and the .rtf ending must match, so the .TV, the .VAR and the notes
        // of other examples are left out.
        if (name.starts_with(base + "WorkNote") && name.ends_with(".rtf")) names.insert(name);
    }
    return names;
}

// One RTF paragraph per note paragraph, all at size 10; a paragraph such as "# This record" loses
// its first two characters and is written bold as "This record".
std::string NoteRtf(const ExampleNote& note) {
    RtfDocument doc;
    RtfFormat text;
    text.Size = 10;
    // A copy of the text format, so a heading differs from body text only in being bold.
    RtfFormat heading = text;
    heading.Bold = true;
    for (const std::string& paragraph : note) {
        RtfParagraph& p = doc.Paragraphs.emplace_back();
        if (paragraph.starts_with("# "))
            p.Append(paragraph.substr(2), heading);
        else
            p.Append(paragraph, text);
    }
    return WriteRtf(doc);
}

// Writes the example's .TV and .VAR, and the notes files, into folder with fixed date stamps.
void WriteExample(const ExampleWorksheet& e, const fs::path& folder) {
    // A scratch program folder per example, removed at the end so that only the saved files remain
    // in folder.
    fs::path program = folder / ("program-" + e.base);
    fs::create_directories(program);
    Workspace ws;
    ws.ProgramFolder = program.string();
    ws.VarOpen = 1;
    ScriptedUi ui;
    NoWorkspaceEvents events;
    FileSession s(ws, ui, events);
    // Fixed date and save stamp: without them the saved bytes would change from day to day and
    // never equal the shipped files.
    s.today = [] { return std::string("12/13/2026"); };
    s.saveStampNow = [] { return std::string("Sunday, December 13, 2026 1:00:00 AM"); };
    int n = 0;
    for (const ExampleVariable& v : e.variables) {
        // Var and Work are filled from index 1: ++n gives 1, 2, ..., and the same n numbers the
        // record's note below.
        VariableRecord& r = ws.Var[++n];
        r.Name = v.name;
        r.Description = v.description;
        r.Minimum = v.min;
        r.Maximum = v.max;
        r.Samples = v.samples;
        r.Type = v.type;
        r.Scale = v.scale;
    }
    n = 0;
    for (const ExampleRecord& x : e.records) {
        WorksheetRecord& r = ws.Work[++n];
        r.Name = x.name;
        r.Description = x.description;
        r.Formula = x.formula;
        r.MinLimit = x.minLimit;
        r.MaxLimit = x.maxLimit;
        r.Estimate = x.estimate;
        // Only records with paragraphs get a notes file, written under the record's own number n.
        if (!x.note.empty()) s.notes.WriteTemp(NoteKind::Work, n, NoteRtf(x.note));
    }
    ws.Var.MaxCalc();
    ws.Work.MaxCalc();
    ws.Work.Stamp = "12/13/2026";
    ws.Var.Stamp = "12/13/2026";
    ws.Var.FileName = e.base + ".VAR";
    // Queued in the scripted UI for the save to use as the Variables Library's path, beside the
    // .TV.
    ui.paths.push_back((folder / (e.base + ".VAR")).string());
    ASSERT_TRUE(SaveDocument(s, ".TV", (folder / (e.base + ".TV")).string()));
    // An ASSERT in this helper returns only from WriteExample, so a failed save shows up later as
    // differing or missing files in the calling test.
    ASSERT_TRUE(ui.Messages().empty()) << ui.Messages().front();
    fs::remove_all(program);
}

TEST(Examples, ShippedFilesAreWhatSaveDocumentWrites) {
    // The process id keeps concurrent runs from sharing a folder.
    fs::path tmp = fs::temp_directory_path() / ("tolvane-examples-" + std::to_string(::getpid()));
    fs::create_directories(tmp);
    for (const ExampleWorksheet& e : ExampleWorksheets()) {
        SCOPED_TRACE(e.base);
        WriteExample(e, tmp);
        // The sets of notes file names are compared first, so an extra or missing shipped note is
        // reported; then .TV and .VAR are added and every file is compared byte for byte.
        std::set<std::string> written = NotesFiles(tmp, e.base);
        EXPECT_EQ(NotesFiles(ExamplesFolder, e.base), written);
        written.insert({e.base + ".TV", e.base + ".VAR"});
        for (const std::string& name : written) {
            std::string shipped = Bytes(ExamplesFolder / name);
            ASSERT_FALSE(shipped.empty()) << name;
            EXPECT_EQ(shipped, Bytes(tmp / name)) << name;
        }
    }
    // Only reached when no ASSERT stopped the test; after a failure tmp is left behind.
    fs::remove_all(tmp);
}

// Written beside the old files the save would ask before overwriting them; written elsewhere
// first, they replace the old ones, notes files included, without a question.
TEST(Examples, DISABLED_Write) {
    fs::path tmp = fs::temp_directory_path() / ("tolvane-examples-" + std::to_string(::getpid()));
    fs::create_directories(tmp);
    for (const ExampleWorksheet& e : ExampleWorksheets()) {
        WriteExample(e, tmp);
        // Old notes files are removed first, so a record whose note was taken out does not keep a
        // stale file.
        std::set<std::string> names = NotesFiles(ExamplesFolder, e.base);
        for (const std::string& name : names) fs::remove(ExamplesFolder / name);
        names = NotesFiles(tmp, e.base);
        names.insert({e.base + ".TV", e.base + ".VAR"});
        for (const std::string& name : names)
            fs::copy_file(tmp / name, ExamplesFolder / name, fs::copy_options::overwrite_existing);
    }
    fs::remove_all(tmp);
}

}  // namespace
}  // namespace tolvane::test
