/*
 * Reads and writes the settings file that holds Preferences. SettingsText writes the values in a
 * fixed order, and ParseSettings reads them back in that same order through SplitFields and
 * FieldCursor, so the two functions must change together. Reading is lenient: a missing, empty or
 * non-finite field leaves the current value as it is. WriteSettings writes a ".new" file and
 * renames it over the old one.
 */
#include "app/Settings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <vector>

#include "workspace/NumberText.h"
#include "workspace/TextCodec.h"

namespace tolvane {
namespace {

// Settings are a few hundred bytes; anything past this is not a settings file.
constexpr std::streamsize MaxSettingsBytes = 1 << 16;

// Every written line ends this way. When reading, SplitFields accepts CR LF, a lone CR or a lone
// LF.
constexpr const char* LineEnd = "\r\n";

struct Field {
    std::string text;
    bool quoted = false;
};

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// Splits the file into fields: commas and line ends both separate; a quoted text runs to the
// next double quote, line ends included; blanks before a field are skipped.
std::vector<Field> SplitFields(std::string_view t) {
    std::vector<Field> fields;
    size_t i = 0;
    while (i < t.size()) {
        while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
        Field f;
        if (i < t.size() && t[i] == '"') {
            // A quote that is never closed takes the rest of the text as its field.
            size_t close = t.find('"', i + 1);
            if (close == std::string_view::npos) close = t.size();
            f.text = std::string(t.substr(i + 1, close - i - 1));
            f.quoted = true;
            // Anything after the closing quote, up to the next separator, is dropped. For example,
            // "a"b,c gives the fields a and c.
            i = close + 1;
            while (i < t.size() && t[i] != ',' && !IsLineEnd(t[i])) ++i;
        } else {
            size_t start = i;
            while (i < t.size() && t[i] != ',' && !IsLineEnd(t[i])) ++i;
            f.text = std::string(t.substr(start, i - start));
            // Trailing blanks are trimmed only from unquoted fields; quoted fields keep them.
            while (!f.text.empty() && (f.text.back() == ' ' || f.text.back() == '\t'))
                f.text.pop_back();
        }
        fields.push_back(std::move(f));
        if (i >= t.size()) break;
        // A CR LF pair counts as one separator, so no empty field appears between CR and LF. Two
        // commas in a row do give an empty field.
        if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ++i;
        ++i;
    }
    return fields;
}

class FieldCursor {
  public:
    explicit FieldCursor(std::vector<Field> fields) : fields_(std::move(fields)) {}

    // The next field when it holds something; nothing for a missing or empty field.
    std::optional<Field> Next() {
        if (pos_ >= fields_.size()) return std::nullopt;
        Field& f = fields_[pos_++];
        // A quoted empty field "" still counts as present, so Text can set an empty folder. A bare
        // empty field leaves the item unchanged.
        if (f.text.empty() && !f.quoted) return std::nullopt;
        return f;
    }

    void Number(double& out, bool* present = nullptr) {
        auto f = Next();
        if (!f) return;
        double v = NumberValue(f->text);
        // Infinity or NaN is ignored, so out keeps its current value.
        if (!std::isfinite(v)) return;
        out = v;
        if (present) *present = true;
    }

    void Whole(int& out) {
        // Starts from the current value, so a missing field keeps it. A read value of 3.9 gives 3,
        // and -1e12 clamps to -2147483647.
        double v = out;
        Number(v);
        out = static_cast<int>(std::clamp(std::trunc(v), -2147483647.0, 2147483647.0));
    }

    void Text(std::string& out) {
        auto f = Next();
        if (!f) return;
        // Valid UTF-8 text is kept as it is; any other text is taken as Windows-1252 and
        // converted.
        out = IsValidUtf8(f->text) ? f->text : Cp1252ToUtf8(f->text);
    }

    void Flag(bool& out) {
        auto f = Next();
        if (!f) return;
        // Only these two spellings of each word are recognised. Other text goes through
        // NumberValue, and any finite non-zero value means true.
        if (f->text == "#TRUE#" || f->text == "#true#") {
            out = true;
        } else if (f->text == "#FALSE#" || f->text == "#false#") {
            out = false;
        } else {
            double v = NumberValue(f->text);
            out = std::isfinite(v) && v != 0;
        }
    }

  private:
    std::vector<Field> fields_;
    size_t pos_ = 0;
};

void AppendNumber(std::string& out, double x) {
    out += NumberText(x);
}

}  // namespace

std::string SettingsText(const Preferences& p) {
    std::string out;
    for (const WindowRect& r : p.Rects) {
        // An unsaved rectangle becomes three commas, which are four empty fields. ParseSettings
        // skips them without marking the rectangle saved.
        if (r.Saved) {
            AppendNumber(out, r.Top), out += ',';
            AppendNumber(out, r.Left), out += ',';
            AppendNumber(out, r.Height), out += ',';
            AppendNumber(out, r.Width);
        } else {
            out += ",,,";
        }
        out += LineEnd;
    }
    // A quote ends the field when it is read back, and what follows it would shift every later
    // setting: such a folder cannot be kept, and the next start uses the default one.
    const bool storable = p.WorkFolder.find('"') == std::string::npos;
    out += '"' + (storable ? p.WorkFolder : std::string()) + "\"," + std::to_string(p.LayoutSaved) +
           LineEnd;
    // This order must match the pointer list in ParseSettings.
    const int flags[] = {p.ShowEntryHelp, p.ShowEqEntryHelp, p.ShowVarEntryHelp,
                         p.StdCalcOn,     p.QCalcOn,         p.QScanOn,
                         p.ShowResults,   p.ShowGraphs,      p.ShowNotes};
    for (size_t i = 0; i < std::size(flags); ++i) {
        if (i > 0) out += ',';
        out += std::to_string(flags[i]);
    }
    out += LineEnd;
    AppendNumber(out, p.DisplayPrecision);
    out += ',' + std::to_string(p.RawDataOn) + ',' + (p.MakeMinMaxOn ? "#TRUE#" : "#FALSE#");
    out += LineEnd;
    return out;
}

void ParseSettings(std::string_view text, Preferences& p) {
    FieldCursor in(SplitFields(text));
    for (WindowRect& r : p.Rects) {
        // present becomes true if any of the four numbers was read, and reading never clears
        // Saved.
        bool present = false;
        in.Number(r.Top, &present);
        in.Number(r.Left, &present);
        in.Number(r.Height, &present);
        in.Number(r.Width, &present);
        r.Saved = r.Saved || present;
    }
    in.Text(p.WorkFolder);
    in.Whole(p.LayoutSaved);
    for (int* flag : {&p.ShowEntryHelp, &p.ShowEqEntryHelp, &p.ShowVarEntryHelp, &p.StdCalcOn,
                      &p.QCalcOn, &p.QScanOn, &p.ShowResults, &p.ShowGraphs, &p.ShowNotes})
        in.Whole(*flag);
    in.Number(p.DisplayPrecision);
    in.Whole(p.RawDataOn);
    in.Flag(p.MakeMinMaxOn);
}

bool ReadSettings(const std::filesystem::path& file, Preferences& prefs) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    // Reads at most 64 KiB; a longer file is parsed from its first 64 KiB only.
    std::string text(static_cast<size_t>(MaxSettingsBytes), '\0');
    in.read(text.data(), MaxSettingsBytes);
    text.resize(static_cast<size_t>(in.gcount()));
    ParseSettings(text, prefs);
    return true;
}

bool WriteSettings(const std::filesystem::path& file, const Preferences& prefs) {
    std::filesystem::path temp = file;
    temp += ".new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        std::string text = SettingsText(prefs);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Flushing before the check makes a failed write show up here, before the rename would
        // replace the old file.
        out.flush();
        if (!out) {
            out.close();
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return false;
        }
    }
    std::error_code ec;
    // If the rename fails, the temporary file is removed and the old file stays in place.
    std::filesystem::rename(temp, file, ec);
    if (!ec) return true;
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    return false;
}

void Prefs(const Workspace& ws) {
    if (ws.ProgramFolder.empty()) return;
    WriteSettings(std::filesystem::path(ws.ProgramFolder) / SettingsFileName, ws.Prefs);
}

}  // namespace tolvane
