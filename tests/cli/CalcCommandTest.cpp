// tolvane-cli calc, run as a program on the shipped examples. The expected numbers are worked
// out here with plain double arithmetic over the same sample grids, without the evaluator.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>

#include "ExampleWorksheets.h"
#include "files/DocumentFiles.h"
#include "files/FileSession.h"
#include "port/NoWorkspaceEvents.h"
#include "support/CliRunner.h"
#include "support/ScriptedUi.h"

namespace tolvane::test {
namespace {

namespace fs = std::filesystem;

// The examples folder sits two levels above the parent of TOLVANE_TEST_DATA.
const fs::path Examples = fs::path(TOLVANE_TEST_DATA).parent_path().parent_path() / "examples";

// Minimum, plain mean and maximum of f over every combination of the linear sample grids, and f
// at the middle of every range.
struct Expected {
    // The extremes start at plus and minus 1e300, so the first result replaces both.
    double min = 1e300, max = -1e300, mean = 0, nominal = 0;
};

// Steps through the sample grids like an odometer over k. With sample counts 2 and 3, that makes 6
// calls to f. Each value is min + (max-min)*k/(samples-1); for example, 1 to 3 with 3 samples
// gives 1, 2 and 3. Every sample count must be at least 2 for that step.
Expected BruteForce(const std::vector<ExampleVariable>& vars,
                    const std::function<double(const std::vector<double>&)>& f) {
    Expected e;
    std::vector<int> k(vars.size(), 0);
    std::vector<double> x(vars.size());
    double sum = 0;
    long count = 0;
    for (;;) {
        for (size_t i = 0; i < vars.size(); ++i)
            x[i] = vars[i].min + (vars[i].max - vars[i].min) * k[i] / (vars[i].samples - 1);
        double r = f(x);
        e.min = std::min(e.min, r);
        e.max = std::max(e.max, r);
        sum += r;
        ++count;
        size_t i = 0;
        while (i < vars.size() && ++k[i] == vars[i].samples) k[i++] = 0;
        if (i == vars.size()) break;
    }
    e.mean = sum / count;
    for (size_t i = 0; i < vars.size(); ++i) x[i] = (vars[i].min + vars[i].max) / 2;
    e.nominal = f(x);
    return e;
}

struct ExampleCase {
    size_t example;  // index into ExampleWorksheets()
    const char* record;
    std::function<double(const std::vector<double>&)> formula;
};

TEST(CalcCommand, JsonNumbersMatchAnIndependentComputation) {
    constexpr double pi = std::numbers::pi;
    // example indexes ExampleWorksheets() by position, and v follows the order of that example's
    // variables. Wc is 2*pi times Fc.
    const ExampleCase cases[] = {
        {0, "Vout", [](const auto& v) { return v[0] * (1 + v[2] / v[1]) + v[3] * v[2]; }},
        {1, "Gain", [](const auto& v) { return (1 + v[0] / v[1]) * (1 + v[2] * (v[3] - 25)); }},
        {2, "Fc", [=](const auto& v) { return 1 / (2 * pi * v[0] * v[1]); }},
        {2, "Wc", [=](const auto& v) { return 2 * pi / (2 * pi * v[0] * v[1]); }},
    };
    for (const ExampleCase& c : cases) {
        SCOPED_TRACE(c.record);
        ExampleWorksheet w = ExampleWorksheets()[c.example];
        CliRun run = RunCli("calc '" + (Examples / (w.base + ".TV")).string() + "' --json");
        ASSERT_EQ(run.status, 0) << run.out;
        std::string rec = RecordJson(run.out, c.record);
        ASSERT_FALSE(rec.empty()) << run.out;
        Expected e = BruteForce(w.variables, c.formula);
        // The tolerance is relative, 1e-12 of the expected value, so an expected 0 must match
        // exactly.
        auto near = [](double want) { return std::fabs(want) * 1e-12; };
        EXPECT_NEAR(JsonNumber(rec, "minimum"), e.min, near(e.min));
        EXPECT_NEAR(JsonNumber(rec, "maximum"), e.max, near(e.max));
        // Every Skew is 0.5, so the average is the plain mean of the results.
        EXPECT_NEAR(JsonNumber(rec, "average"), e.mean, near(e.mean));
        EXPECT_NEAR(JsonNumber(rec, "typical"), e.nominal, near(e.nominal));
        EXPECT_NE(JsonText(rec, "status"), "Incomplete");
        double p = JsonNumber(rec, "outside_prob");
        EXPECT_GE(p, 0);
        EXPECT_LE(p, 1);
        // The percents of the listed variables add up to 100 in magnitude.
        double total = 0;
        // The offset 11 is the length of the matched text "percent": with its trailing space, so
        // strtod starts at the number.
        for (size_t q = rec.find("\"percent\": "); q != std::string::npos;
             q = rec.find("\"percent\": ", q + 1))
            total += std::fabs(std::strtod(rec.c_str() + q + 11, nullptr));
        EXPECT_NEAR(total, 100, 1e-9);
    }
}

// A record counts as outside exactly when its probability is above 0 and its status is CAUTION or
// ALERT.
TEST(CalcCommand, ProbabilityOutsideWhenTheRangeCrossesALimit) {
    // Vout runs past both limits, Gain and Fc stay within theirs.
    struct Case {
        const char* file;
        const char* record;
        bool outside;
    };
    const Case cases[] = {
        {"Regulator", "Vout", true}, {"Amplifier", "Gain", false}, {"RCFilter", "Fc", false}};
    for (const Case& c : cases) {
        CliRun run =
            RunCli("calc '" + (Examples / (std::string(c.file) + ".TV")).string() + "' --json");
        std::string rec = RecordJson(run.out, c.record);
        double p = JsonNumber(rec, "outside_prob");
        EXPECT_EQ(p > 0, c.outside) << rec;
        std::string status = JsonText(rec, "status");
        EXPECT_EQ(status == "CAUTION" || status == "ALERT", c.outside) << status;
    }
}

// A refused value is named, with what the option takes, before the usage.
TEST(CalcCommand, NamesARefusedValue) {
    std::string reg = "calc '" + (Examples / "RCFilter.TV").string() + "' ";
    struct Case {
        const char* args;
        const char* said;
    };
    // With a bad value, the message quotes it after "not"; with no value, the message ends at what
    // the option takes.
    const Case cases[] = {
        {"--method fast", "--method takes standard, quick or scan, not 'fast'"},
        {"--method", "--method takes standard, quick or scan\n"},
        {"--precision 4", "--precision takes 3, 5 or 9, not '4'"},
        {"--threads 0", "--threads takes a count from 1 to 1024, not '0'"},
        {"--threads 1025", "--threads takes a count from 1 to 1024, not '1025'"},
        {"--threads two", "--threads takes a count from 1 to 1024, not 'two'"},
        {"--threads", "--threads takes a count from 1 to 1024\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        CliRun run = RunCli(reg + c.args);
        // Refused options give exit status 2, with nothing on standard output.
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(std::string("tolvane-cli calc: ") + c.said), std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find("usage: tolvane-cli calc"), std::string::npos) << run.err;
    }
}

TEST(CalcCommand, ExitStatusAndScope) {
    std::string reg = "'" + (Examples / "RCFilter.TV").string() + "'";
    struct Case {
        std::string args;
        int status;
        const char* fcStatus;  // in the table, "" when not checked
    };
    // With only Wc named, the table still lists Fc, and it is expected to read Incomplete.
    const Case cases[] = {
        {"calc " + reg, 0, "OK"},
        {"calc " + reg + " --record Wc", 0, "Incomplete"},
        {"calc " + reg + " --record Fc", 0, "OK"},
        {"calc " + reg + " --record Nothing", 2, ""},
        {"calc " + reg + " --method fast", 2, ""},
        {"calc " + reg + " --all --record Fc", 2, ""},
        {"calc " + reg + " --record", 2, ""},  // not every record: a usage error
        {"calc /nonexistent/Nothing.TV", 2, ""},
        {"calc", 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        CliRun run = RunCli(c.args);
        EXPECT_EQ(run.status, c.status);
        if (*c.fcStatus) {
            // The status is the first word on the line containing " Fc ". When that line is the
            // first one, rfind gives npos and npos+1 wraps to 0.
            size_t line = run.out.find(" Fc ");
            ASSERT_NE(line, std::string::npos) << run.out;
            size_t start = run.out.rfind('\n', line) + 1;
            EXPECT_EQ(run.out.substr(start, run.out.find(' ', start) - start), c.fcStatus);
        }
    }
}

class CalcCommandFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id in the folder name keeps simultaneous test runs from sharing a folder.
        dir = fs::temp_directory_path() / ("tolvane-calc-cli-" + std::to_string(::getpid()));
        fs::create_directories(dir / "program");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Saves a worksheet of the given records over the variable A (1..3) into dir.
    std::string Save(const std::vector<ExampleRecord>& records) {
        // The workspace holds one variable, A, running from 1 to 3, and the given records from row
        // 1. The path pushed into ui.paths is the scripted answer when saving asks for a file,
        // here the T.VAR variables file.
        Workspace ws;
        ws.ProgramFolder = (dir / "program").string();
        ws.VarOpen = 1;
        ScriptedUi ui;
        NoWorkspaceEvents events;
        FileSession s(ws, ui, events);
        ws.Var[1].Name = "A";
        ws.Var[1].Minimum = 1;
        ws.Var[1].Maximum = 3;
        int n = 0;
        for (const ExampleRecord& r : records) {
            ws.Work[++n].Name = r.name;
            ws.Work[n].Formula = r.formula;
            ws.Work[n].MinLimit = r.minLimit;
            ws.Work[n].MaxLimit = r.maxLimit;
        }
        ws.Var.MaxCalc();
        ws.Work.MaxCalc();
        ws.Var.FileName = "T.VAR";
        ui.paths.push_back((dir / "T.VAR").string());
        EXPECT_TRUE(SaveDocument(s, ".TV", (dir / "T.TV").string()));
        return (dir / "T.TV").string();
    }

    fs::path dir;
};

// An unknown name in Bad's formula makes it Incomplete, and that gives exit status 1. Good, which
// has no limits set, reads INFO.
TEST_F(CalcCommandFiles, ARecordThatCannotBeCalculatedGivesStatusOne) {
    std::string path = Save({{"Good", "", "A*2"}, {"Bad", "", "A+Missing"}});
    CliRun run = RunCli("calc '" + path + "' --json");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(JsonText(RecordJson(run.out, "Good"), "status"), "INFO");
    EXPECT_EQ(JsonText(RecordJson(run.out, "Bad"), "status"), "Incomplete");
}

TEST_F(CalcCommandFiles, SaveKeepsTheResults) {
    // A from 1 to 3 makes Twice run from 2 to 6, past its maximum limit of 5.
    std::string path = Save({{"Twice", "", "A*2", 1, 5}});
    CliRun run = RunCli("calc '" + path + "' --save");
    ASSERT_EQ(run.status, 0);
    Workspace ws;
    ws.ProgramFolder = (dir / "program").string();
    ScriptedUi ui;
    NoWorkspaceEvents events;
    FileSession s(ws, ui, events);
    ASSERT_TRUE(LoadDocument(s, ".TV", path));
    // 2..6 runs past the maximum limit 5: some probability outside.
    EXPECT_TRUE(ws.Work[1].Status == "CAUTION" || ws.Work[1].Status == "ALERT")
        << ws.Work[1].Status;
    EXPECT_GT(ws.Work[1].OutsideProb, 0);
    EXPECT_EQ(ws.Work[1].Minimum, 2);
    EXPECT_EQ(ws.Work[1].Maximum, 6);
    EXPECT_EQ(ws.Work[1].CalcState, Calculated::ByStandardCalc);
    // A second run finds nothing Incomplete and keeps the numbers.
    CliRun again = RunCli("calc '" + path + "' --json");
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(JsonNumber(RecordJson(again.out, "Twice"), "maximum"), 6);
    EXPECT_NE(RecordJson(again.out, "Twice").find("\"sensitivities\": null"), std::string::npos);
}

}  // namespace
}  // namespace tolvane::test
