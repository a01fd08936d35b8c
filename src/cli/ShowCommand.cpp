#include "ShowCommand.h"

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <optional>
#include <ostream>
#include <random>
#include <string_view>

#include "CliUi.h"
#include "files/AppendDocument.h"
#include "files/DocumentFiles.h"
#include "files/FileSession.h"
#include "workspace/NumberText.h"

namespace tolvane::cli {

namespace {

namespace fs = std::filesystem;

// Loading a Worksheet writes its notes as temporary files into the program's folder; the
// command keeps them in a folder of its own and removes it afterwards.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::random_device rd;
        path_ = fs::temp_directory_path() /
                ("tolvane-show-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        std::error_code ec;
        fs::create_directories(path_, ec);
    }
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::string String() const { return path_.string(); }

  private:
    fs::path path_;
};

// A limit or a variable bound that stands for "none" or "not entered".
bool IsMarker(double x) {
    return x <= NoLowLimitValue || x >= NoHighLimitValue;
}

std::optional<double> Limit(double x) {
    if (IsMarker(x)) return std::nullopt;
    return x;
}

// --- text --------------------------------------------------------------------------------

std::string Cell(std::optional<double> x) {
    return x ? NumberText(*x) : std::string();
}

// A tab or a line end inside a text would break the table's columns and lines.
std::string Cell(std::string text) {
    for (char& c : text)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return text;
}

void PrintText(const Workspace& ws, int records, int variables, std::ostream& out) {
    out << "Worksheet " << ws.Work.FileName << ": " << records
        << (records == 1 ? " record" : " records") << '\n';
    out << "No.\tStatus\tName\tFormula\tMin Limit\tMax Limit\tMinimum\tAverage\tMaximum\n";
    for (int n = 1; n <= records; ++n) {
        const WorksheetRecord& r = ws.Work[n];
        out << n << '\t' << Cell(r.Status) << '\t' << Cell(r.Name) << '\t' << Cell(r.Formula)
            << '\t' << Cell(Limit(r.MinLimit)) << '\t' << Cell(Limit(r.MaxLimit)) << '\t'
            << NumberText(r.Minimum) << '\t' << NumberText(r.Average) << '\t'
            << NumberText(r.Maximum) << '\n';
    }
    out << '\n';
    out << "Variables Library " << ws.Var.FileName << ": " << variables
        << (variables == 1 ? " variable" : " variables") << '\n';
    out << "Name\tDescription\tMinimum\tMaximum\tScale\tSamples\tPeaking\tSkew\tType\n";
    for (int n = 1; n <= variables; ++n) {
        const VariableRecord& v = ws.Var[n];
        out << Cell(v.Name) << '\t' << Cell(v.Description) << '\t' << Cell(Limit(v.Minimum)) << '\t'
            << Cell(Limit(v.Maximum)) << '\t' << (v.Scale ? "LOG" : "LIN") << '\t' << v.Samples
            << '\t' << NumberText(v.Peaking) << '\t' << NumberText(v.Skew) << '\t' << Cell(v.Type)
            << '\n';
    }
}

// --- JSON --------------------------------------------------------------------------------

void JsonString(std::ostream& out, std::string_view s) {
    out << '"';
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out << "\\\"";
                break;
            case '\\':
                out << "\\\\";
                break;
            case '\n':
                out << "\\n";
                break;
            case '\r':
                out << "\\r";
                break;
            case '\t':
                out << "\\t";
                break;
            default:
                if (c < 0x20) {
                    static constexpr char Hex[] = "0123456789abcdef";
                    out << "\\u00" << Hex[c >> 4] << Hex[c & 15];
                } else {
                    out << static_cast<char>(c);
                }
        }
    }
    out << '"';
}

// The shortest text that reads back as the same double; JSON has no infinity or NaN.
void JsonNumber(std::ostream& out, std::optional<double> x) {
    if (!x || !std::isfinite(*x)) {
        out << "null";
        return;
    }
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, *x);
    out << std::string_view(buf, static_cast<size_t>(res.ptr - buf));
}

class JsonObject {
  public:
    explicit JsonObject(std::ostream& out) : out_(out) { out_ << '{'; }
    ~JsonObject() { out_ << '}'; }
    JsonObject(const JsonObject&) = delete;
    JsonObject& operator=(const JsonObject&) = delete;

    JsonObject& Text(std::string_view key, std::string_view value) {
        Key(key);
        JsonString(out_, value);
        return *this;
    }
    JsonObject& Number(std::string_view key, std::optional<double> value) {
        Key(key);
        JsonNumber(out_, value);
        return *this;
    }

  private:
    void Key(std::string_view key) {
        if (!first_) out_ << ',';
        first_ = false;
        JsonString(out_, key);
        out_ << ':';
    }
    std::ostream& out_;
    bool first_ = true;
};

void PrintJson(const Workspace& ws, int records, int variables, std::ostream& out) {
    out << "{\"records\":[";
    for (int n = 1; n <= records; ++n) {
        const WorksheetRecord& r = ws.Work[n];
        if (n > 1) out << ',';
        JsonObject o(out);
        o.Number("number", n).Text("status", r.Status).Text("name", r.Name);
        o.Text("description", r.Description).Text("formula", r.Formula);
        o.Number("min_limit", Limit(r.MinLimit)).Number("max_limit", Limit(r.MaxLimit));
        o.Number("minimum", r.Minimum).Number("average", r.Average);
        o.Number("maximum", r.Maximum);
    }
    out << "],\"variables\":[";
    for (int n = 1; n <= variables; ++n) {
        const VariableRecord& v = ws.Var[n];
        if (n > 1) out << ',';
        JsonObject o(out);
        o.Text("name", v.Name).Text("description", v.Description);
        o.Number("minimum", Limit(v.Minimum)).Number("maximum", Limit(v.Maximum));
        o.Text("scale", v.Scale ? "LOG" : "LIN").Number("samples", v.Samples);
        o.Number("peaking", v.Peaking).Number("skew", v.Skew).Text("type", v.Type);
    }
    out << "]}\n";
}

}  // namespace

int RunShowCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string file;
    bool json = false;
    for (const std::string& a : args) {
        if (a == "--json") {
            json = true;
        } else if (file.empty() && !a.starts_with("--")) {
            file = a;
        } else {
            err << "tolvane-cli show: unexpected argument '" << a << "'\n";
            return 2;
        }
    }
    if (file.empty()) {
        err << "usage: tolvane-cli show FILE.TV [--json]\n";
        return 2;
    }
    ScratchFolder scratch;
    Workspace ws;
    ws.ProgramFolder = scratch.String();
    CliUi ui(err);
    FileSession session(ws, ui);
    // An absolute path: the bare name of a new Worksheet would otherwise start an empty one.
    std::error_code ec;
    fs::path path = fs::absolute(file, ec);
    if (ec) path = file;
    if (!LoadDocument(session, ".TV", path.string())) return 2;

    int records = LastUsedRecord(ws.Work);
    int variables = LastUsedRecord(ws.Var);
    if (json)
        PrintJson(ws, records, variables, out);
    else
        PrintText(ws, records, variables, out);
    return 0;
}

}  // namespace tolvane::cli
