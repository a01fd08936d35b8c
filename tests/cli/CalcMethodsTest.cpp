// tolvane-cli calc with the other methods, the worst-case records and the raw data file, run as
// a program on copies of the shipped examples.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "support/CliRunner.h"

namespace tolvane::test {
namespace {

namespace fs = std::filesystem;

const fs::path Examples = fs::path(TOLVANE_TEST_DATA).parent_path().parent_path() / "examples";

class ExamplesCopy {
  public:
    ExamplesCopy() {
        std::random_device rd;
        path = fs::temp_directory_path() /
               ("tolvane-methods-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(path);
        for (const char* name : {"Regulator.TV", "Regulator.VAR", "Amplifier.TV", "Amplifier.VAR"})
            fs::copy_file(Examples / name, path / name);
    }
    ~ExamplesCopy() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

CliRun RunIn(const fs::path& folder, const std::string& args) {
    return RunCli(args, "", folder);
}

int CrLfLineCount(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    int n = 0;
    for (size_t q = text.find("\r\n"); q != std::string::npos; q = text.find("\r\n", q + 2)) ++n;
    return n;
}

// Vout = Vref*(1+R2/R1)+Iadj*R2 over 3 x 3 x 3 x 2 samples moves one way with each variable, so
// every method finds the extremes Standard Calc finds.
struct MethodCase {
    const char* label;
    const char* args;
    const char* statusPrefix;
    int rawLines;  // header + evaluations
};

class RegulatorMethods : public ::testing::TestWithParam<MethodCase> {};

TEST_P(RegulatorMethods, ExtremesStatusAndRawData) {
    const MethodCase& c = GetParam();
    ExamplesCopy copy;
    CliRun standard = RunIn(copy.path, "calc Regulator.TV --all --json");
    ASSERT_EQ(standard.status, 0);
    fs::remove(copy.path / "Regulator Vout RAWDATA.txt");
    CliRun run =
        RunIn(copy.path, std::string("calc Regulator.TV --all --json --raw-data ") + c.args);
    ASSERT_EQ(run.status, 0) << run.out;

    std::string expected = RecordJson(standard.out, "Vout");
    std::string got = RecordJson(run.out, "Vout");
    ASSERT_FALSE(got.empty()) << run.out;
    EXPECT_EQ(JsonNumber(got, "minimum"), JsonNumber(expected, "minimum"));
    EXPECT_EQ(JsonNumber(got, "maximum"), JsonNumber(expected, "maximum"));
    EXPECT_EQ(JsonText(got, "status").rfind(c.statusPrefix, 0), 0u) << got;
    EXPECT_EQ(CrLfLineCount(copy.path / "Regulator Vout RAWDATA.txt"), c.rawLines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RegulatorMethods,
    ::testing::Values(MethodCase{"standard", "--method standard", "", 1 + 3 * 3 * 3 * 2},
                      MethodCase{"quick", "--method quick", "Q/", 1 + 6 * 4},
                      // R1's 3 samples, each with a Quick-Calc over the other three.
                      MethodCase{"scan", "--method scan --scan-var R1", "Q/", 1 + 3 * 6 * 3},
                      // Without --scan-var the first of the sorted list is picked: Iadj, 2 samples.
                      MethodCase{"scan_default", "--method scan", "Q/", 1 + 2 * 6 * 3}),
    [](const auto& row) { return std::string(row.param.label); });

TEST(CalcMinMax, AmplifierGainGetsItsWorstCaseRecordsInOrder) {
    ExamplesCopy copy;
    CliRun run = RunIn(copy.path, "calc Amplifier.TV --all --min-max --json");
    ASSERT_EQ(run.status, 0) << run.out;
    size_t gain = run.out.find("{\"name\": \"Gain\"");
    size_t max = run.out.find("{\"name\": \"Gain_MAX\"");
    size_t min = run.out.find("{\"name\": \"Gain_MIN\"");
    ASSERT_NE(gain, std::string::npos);
    ASSERT_NE(max, std::string::npos);
    ASSERT_NE(min, std::string::npos);
    EXPECT_LT(gain, max);
    EXPECT_LT(max, min);
    std::string parent = RecordJson(run.out, "Gain");
    // The worst cases of the parent are those of its records.
    EXPECT_EQ(JsonNumber(RecordJson(run.out, "Gain_MAX"), "maximum"),
              JsonNumber(parent, "maximum"));
    EXPECT_EQ(JsonNumber(RecordJson(run.out, "Gain_MIN"), "minimum"),
              JsonNumber(parent, "minimum"));

    CliRun without = RunIn(copy.path, "calc Amplifier.TV --all --json");
    EXPECT_EQ(without.out.find("Gain_MAX"), std::string::npos);
}

}  // namespace
}  // namespace tolvane::test
