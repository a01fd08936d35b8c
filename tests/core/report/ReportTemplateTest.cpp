/*
 * SaveReportTemplate is tested over a table of cases. It shows an announcement, copies the
 * template from the program folder into the Worksheet's folder under the copy's name, asks before
 * replacing an existing copy, reports a missing template and passes the copy to an opener. It
 * tells the user the copy's path when the opener returns false. Each case sets up the folders,
 * scripts the answers and the opener's result, then checks the outcome, the copy's contents, every
 * message, the number of opens and that nothing else is left in the folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "report/ReportTemplate.h"
#include "support/ScriptedUi.h"
#include "workspace/Workspace.h"

namespace tolvane::test {
namespace {

namespace fs = std::filesystem;

const std::string Announcement =
    "TV REPORT: A Word document with file name WCA REPORT for [PRODUCT NAME].doc will be "
    "prepared. This is a Worst Case Analysis organizational document you can edit, file, and "
    "print as desired. The report will be automatically saved to the current Worksheet "
    "directory. Use the Worksheet, Variables Library, and Equations Library File/Print commands "
    "to print the analysis details.";

// The template and the user's report have different contents, so reading the copy shows which one
// the folder ended with.
constexpr const char* Template = "{\\rtf1 WORST CASE ANALYSIS REPORT\\par}";
constexpr const char* UsersReport = "{\\rtf1 Pump WCA, filled in over three weeks\\par}";

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void Write(const fs::path& path, const std::string& bytes) {
    // The temporary stream is flushed and closed at the end of the statement, before the code
    // under test reads the file.
    std::ofstream(path, std::ios::binary) << bytes;
}

struct TemplateCase {
    const char* name;
    bool templateInstalled;
    bool reportThere;  // the user's filled-in report is in the Worksheet's folder
    std::vector<Answer> answers;
    bool opens;  // whether the desktop opens the document
    TemplateOutcome outcome;
    const char* afterwards;             // what the Worksheet's folder holds under the copy's name
    std::vector<std::string> messages;  // after the announcement; "{folder}" is replaced
    int openedTimes;
};

class ReportTemplateTest : public ::testing::TestWithParam<TemplateCase> {
  protected:
    void SetUp() override {
        std::random_device rd;
        root = fs::temp_directory_path() / ("tolvane-template-" + std::to_string(rd()));
        fs::create_directories(root / "program");
        fs::create_directories(root / "work");
        ws.ProgramFolder = (root / "program").string();
        ws.Work.Folder = (root / "work").string();
        ws.Work.FileName = "Pump.TV";
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path root;
    Workspace ws;
    ScriptedUi ui;
};

TEST_P(ReportTemplateTest, SavesTheTemplateOnlyWhereItMay) {
    const TemplateCase& c = GetParam();
    // The template exists only in the cases that install it, which lets "TemplateMissing" find
    // nothing.
    if (c.templateInstalled) Write(root / "program" / ReportTemplateDocument, Template);
    fs::path copy = root / "work" / ReportTemplateCopy;
    if (c.reportThere) Write(copy, UsersReport);
    ui.answers.assign(c.answers.begin(), c.answers.end());
    std::vector<std::string> opened;
    auto open = [&](const std::string& path) {
        opened.push_back(path);
        return c.opens;
    };

    TemplateResult result = SaveReportTemplate(ws, ui, open);

    EXPECT_EQ(result.Outcome, c.outcome);
    EXPECT_EQ(result.Path, copy.string());
    // "(none)" stands for no copy at all, matching the afterwards field of cases that leave
    // nothing.
    std::string held = fs::exists(copy) ? Read(copy) : "(none)";
    EXPECT_EQ(held, c.afterwards);
    std::vector<std::string> expected{Announcement};
    for (std::string m : c.messages) {
        // The first "{program}", "{work}" and "{copy}" in each expected message are replaced with
        // this run's real folders and copy path.
        for (auto [key, value] :
             {std::pair<std::string, std::string>{"{program}", ws.ProgramFolder},
              {"{work}", ws.Work.Folder},
              {"{copy}", copy.string()}})
            if (size_t at = m.find(key); at != std::string::npos) m.replace(at, key.size(), value);
        expected.push_back(m);
    }
    EXPECT_EQ(ui.Messages(), expected);
    EXPECT_EQ(static_cast<int>(opened.size()), c.openedTimes);
    // Every call to the opener must receive the copy's path.
    for (const std::string& path : opened) EXPECT_EQ(path, copy.string());
    // Nothing is left beside the copy by its save.
    for (const auto& entry : fs::directory_iterator(root / "work"))
        EXPECT_EQ(entry.path().filename(), ReportTemplateCopy);
}

// This question is asked only when a copy already exists and the announcement was accepted: Yes
// replaces the copy and No keeps it.
const std::string Replace =
    "TV REPORT: WCA REPORT for [PRODUCT NAME].doc already exists in {work}. Replace it with a "
    "new, empty template?";

// For example, "ReplaceRefusedKeepsTheUsersReport" answers OK then No. The result is Kept, the
// user's report is unchanged and the opener is never called. "NothingOpensIt" saves, calls the
// opener once and then tells the user the copy's path.
const TemplateCase Cases[] = {
    {"Saved", true, false, {Answer::OK}, true, TemplateOutcome::Saved, Template, {}, 1},
    {"AnnouncementCancelled",
     true,
     false,
     {Answer::Cancel},
     true,
     TemplateOutcome::Cancelled,
     "(none)",
     {},
     0},
    {"CancelledLeavesTheUsersReport",
     true,
     true,
     {Answer::Cancel},
     true,
     TemplateOutcome::Cancelled,
     UsersReport,
     {},
     0},
    {"TemplateMissing",
     false,
     false,
     {Answer::OK},
     true,
     TemplateOutcome::Missing,
     "(none)",
     {"TV REPORT: WCA REPORT TEMPLATE.doc was not found in {program}. Reinstalling Tolvane puts "
      "it back."},
     0},
    {"ReplaceRefusedKeepsTheUsersReport",
     true,
     true,
     {Answer::OK, Answer::No},
     true,
     TemplateOutcome::Kept,
     UsersReport,
     {Replace},
     0},
    {"ReplaceAccepted",
     true,
     true,
     {Answer::OK, Answer::Yes},
     true,
     TemplateOutcome::Saved,
     Template,
     {Replace},
     1},
    {"NothingOpensIt",
     true,
     false,
     {Answer::OK},
     false,
     TemplateOutcome::Saved,
     Template,
     {"TV REPORT: The document was saved as {copy}."},
     1},
};

// Each instantiated test is named after its case's name field.
INSTANTIATE_TEST_SUITE_P(Cases, ReportTemplateTest, ::testing::ValuesIn(Cases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace tolvane::test
