/*
 * Tests the helpers that describe the machine. ProcessorModel takes the model name from
 * cpuinfo-style text read from fixture files. SystemInfoText turns a SystemFacts into one "Name:
 * value" line per fact and states missing facts instead of dropping their lines. AboutVersion
 * shows a build string as exactly three version parts.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/SystemFacts.h"

namespace tolvane {
namespace {

std::string Fixture(const char* name) {
    // TOLVANE_TEST_DATA is a build-defined folder, and the whole fixture file is read as bytes.
    std::ifstream in(std::string(TOLVANE_TEST_DATA) + "/cpuinfo/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(SystemFactsTest, ProcessorModelFromCpuinfo) {
    struct Case {
        const char* File;
        const char* Model;
    } cases[] = {
        {"x86.txt", "Intel(R) Xeon(R) CPU E5-2680 v4 @ 2.40GHz"},
        {"raspberry.txt", "Raspberry Pi 4 Model B Rev 1.4"},
        {"bare-arm.txt", "BCM2835"},
        {"empty.txt", ""},
    };
    // The fixtures cover several cpuinfo layouts; text without any model gives an empty string.
    for (const Case& c : cases) EXPECT_EQ(ProcessorModel(Fixture(c.File)), c.Model) << c.File;
}

TEST(SystemFactsTest, TextNamesEveryFactAndSaysWhatIsUnknown) {
    SystemFacts f;
    f.ProgramVersion = "0.1.0";
    f.OperatingSystem = "Debian GNU/Linux 13 (trixie)";
    f.Kernel = "linux 6.12.48";
    f.QtVersion = "6.8.2";
    f.Processor = "AMD EPYC 7B13";
    f.Architecture = "x86_64";
    f.Threads = 2;
    f.ProgramFolder = "/home/ann/.local/share/tolvane";
    f.WorkFolder = "/home/ann/designs";
    EXPECT_EQ(SystemInfoText(f),
              "Tolvane version: 0.1.0\n"
              "Operating system: Debian GNU/Linux 13 (trixie)\n"
              "Kernel: linux 6.12.48\n"
              "Qt version: 6.8.2\n"
              "Processor: AMD EPYC 7B13 (x86_64)\n"
              "Threads: 2\n"
              "Program folder: /home/ann/.local/share/tolvane\n"
              "Work folder: /home/ann/designs\n"
              "Installed files: not found\n");

    // A default SystemFacts still yields every line, with "unknown" or "not found" in place of
    // each value.
    const std::string bare = SystemInfoText(SystemFacts{});
    EXPECT_NE(bare.find("Processor: unknown\n"), std::string::npos) << bare;
    EXPECT_NE(bare.find("Threads: unknown\n"), std::string::npos) << bare;
    EXPECT_NE(bare.find("Work folder: not found\n"), std::string::npos) << bare;
}

TEST(SystemFactsTest, AboutShowsMajorMinorRevision) {
    struct Case {
        const char* Build;
        const char* Shown;
    } cases[] = {
        {"0.1.0", "Version 0.1.0"}, {"2.14.3.77", "Version 2.14.3"}, {"3", "Version 3.0.0"},
        {"1.2", "Version 1.2.0"},   {"", "Version 0.0.0"},           {" 4.5.6 ", "Version 4.5.6"},
    };
    for (const Case& c : cases) EXPECT_EQ(AboutVersion(c.Build), c.Shown) << c.Build;
}

}  // namespace
}  // namespace tolvane
