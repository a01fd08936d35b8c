/*
 * Turns the facts the desktop program gathered into the System Info text and the About window's
 * version line, and picks the processor model out of /proc/cpuinfo text. A blank or
 * whitespace-only value gives way to a fixed word, so all nine lines always appear.
 */
#include "app/SystemFacts.h"

#include <array>
#include <charconv>

namespace tolvane {
namespace {

// Strips only spaces, tabs and CRs, so a CRLF line of cpuinfo loses its CR; an all-blank view
// becomes empty.
std::string_view Trimmed(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// A value that is empty after trimming gives otherwise; any other value is returned trimmed, so "
// x86 " reads "x86".
std::string Known(std::string_view value, std::string_view otherwise) {
    value = Trimmed(value);
    return std::string(value.empty() ? otherwise : value);
}

// The value of the first line "key : value" of cpuinfo whose key is key.
std::string_view CpuField(std::string_view cpuinfo, std::string_view key) {
    while (!cpuinfo.empty()) {
        const size_t end = cpuinfo.find('\n');
        std::string_view line = cpuinfo.substr(0, end);
        // A last line without a newline leaves npos, which empties the rest so the loop ends after
        // that line.
        cpuinfo = end == std::string_view::npos ? std::string_view() : cpuinfo.substr(end + 1);
        const size_t colon = line.find(':');
        // Lines without a colon, such as the blank lines between processors, are skipped.
        if (colon == std::string_view::npos) continue;
        if (Trimmed(line.substr(0, colon)) == key) return Trimmed(line.substr(colon + 1));
    }
    return {};
}

}  // namespace

std::string ProcessorModel(std::string_view cpuinfo) {
    // Each key is searched through the whole text before the next is tried, so "model name"
    // anywhere wins over an earlier "Model"; a key with a blank value counts as absent.
    for (std::string_view key : {"model name", "Model", "Hardware"})
        if (std::string_view v = CpuField(cpuinfo, key); !v.empty()) return std::string(v);
    return {};
}

std::string SystemInfoText(const SystemFacts& f) {
    std::string processor = Known(f.Processor, "unknown");
    if (!Trimmed(f.Architecture).empty()) processor += " (" + std::string(f.Architecture) + ")";
    const std::array<std::pair<std::string_view, std::string>, 9> lines{{
        {"Tolvane version", Known(f.ProgramVersion, "unknown")},
        {"Operating system", Known(f.OperatingSystem, "unknown")},
        {"Kernel", Known(f.Kernel, "unknown")},
        {"Qt version", Known(f.QtVersion, "unknown")},
        {"Processor", processor},
        {"Threads", f.Threads > 0 ? std::to_string(f.Threads) : std::string("unknown")},
        {"Program folder", Known(f.ProgramFolder, "not found")},
        {"Work folder", Known(f.WorkFolder, "not found")},
        {"Installed files", Known(f.InstalledFolder, "not found")},
    }};
    std::string text;
    for (const auto& [label, value] : lines) text += std::string(label) + ": " + value + "\n";
    return text;
}

// Parts missing from the build's version count as 0; parts after the third are not shown.
std::string AboutVersion(std::string_view version) {
    std::array<int, 3> parts{};
    std::string_view rest = Trimmed(version);
    for (int& part : parts) {
        if (rest.empty()) break;
        // Reads only the part's leading digits: for "0.1.0" the parts are 0, 1 and 0.
        auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), part);
        // A part that does not start with a digit, or is too large for an int, reads 0: "2.x.5"
        // gives "Version 2.0.5".
        if (ec != std::errc()) part = 0;
        const size_t dot = rest.find('.');
        // A string with fewer parts ends the loop early, leaving the rest 0: "3" gives "Version
        // 3.0.0".
        rest = dot == std::string_view::npos ? std::string_view() : rest.substr(dot + 1);
        (void)end;
    }
    return "Version " + std::to_string(parts[0]) + "." + std::to_string(parts[1]) + "." +
           std::to_string(parts[2]);
}

}  // namespace tolvane
