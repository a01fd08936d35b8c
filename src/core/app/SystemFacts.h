#pragma once
// What the About window's System Info shows: the facts about the machine and the program that
// a bug report needs, gathered by the desktop program and written out here as plain text the
// user can copy.

#include <string>
#include <string_view>

namespace tolvane {

struct SystemFacts {
    std::string ProgramVersion;   // "0.1.0"
    std::string OperatingSystem;  // "Debian GNU/Linux 13 (trixie)"
    std::string Kernel;           // "linux 6.1.0"
    std::string QtVersion;        // the Qt the program runs with
    std::string Processor;        // the model name, or the architecture when unknown
    std::string Architecture;     // "x86_64"
    unsigned Threads = 0;         // 0 when the system does not say
    std::string ProgramFolder;
    std::string WorkFolder;
    std::string InstalledFolder;  // the installation's shared files; empty when not found
};

// One "Label: value" line per fact, CR-free; an unknown value reads "unknown", a folder not
// found "not found".
std::string SystemInfoText(const SystemFacts& facts);

// The processor's model name from the text of /proc/cpuinfo ("model name", or "Model" and
// "Hardware" on ARM boards); empty when none is given.
std::string ProcessorModel(std::string_view cpuinfo);

// "Version " and the program's major.minor.revision, as the About window shows it.
std::string AboutVersion(std::string_view version);

}  // namespace tolvane
