/*
 * Imports a tab-delimited text file as new rows of the Variables Library or the Worksheet. Each
 * command asks the user to confirm, reads the chosen file through ReadImportFile, and then, with
 * the file-opening flag raised, hands the bytes to ReadRecords, which gives every line with enough
 * tabs to a callback that appends one row after the last used record and fills it. The document is
 * then marked unsaved and shown, and ImportSummary reports the records read and the lines skipped.
 */
#include "files/TextImport.h"

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "files/AppendDocument.h"
#include "files/DiskFiles.h"
#include "files/FileNames.h"
#include "workspace/NumberText.h"
#include "workspace/RecordNames.h"
#include "workspace/TextCodec.h"

namespace tolvane {

namespace {

// The lines of a text file, whichever of CR LF, LF or CR ends them, converted to UTF-8.
std::vector<std::string> ImportLines(std::string_view bytes) {
    // A CR LF pair ends only one line, and a final line ending adds no empty line; e.g.
    // "a\r\nb\rc\n" gives "a", "b", "c". Each line is decoded as Windows-1252.
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = bytes.size();
        lines.push_back(Cp1252ToUtf8(bytes.substr(start, end - start)));
        start = end;
        if (start < bytes.size() && bytes[start] == '\r') ++start;
        if (start < bytes.size() && bytes[start] == '\n') ++start;
    }
    return lines;
}

bool IsBlankLine(const std::string& line) {
    // A line of only spaces and tabs counts as blank even when it has enough tabs, so it is
    // neither imported nor reported.
    return line.find_first_not_of(" \t") == std::string::npos;
}

std::vector<size_t> TabPositions(const std::string& text) {
    std::vector<size_t> tabs;
    for (size_t i = text.find('\t'); i != std::string::npos; i = text.find('\t', i + 1))
        tabs.push_back(i);
    return tabs;
}

std::string Between(const std::string& text, size_t from, size_t to) {
    return text.substr(from + 1, to - from - 1);
}

// An imported number that is no finite number leaves the field as it was.
void SetNumber(double& field, const std::string& text) {
    double value = NumberValue(text);
    if (std::isfinite(value)) field = value;
}

void SetWhole(int& field, const std::string& text) {
    // Rounded to the nearest whole number; NaN and values outside int's range leave the field
    // unchanged, e.g. "2.6" sets 3.
    double value = std::nearbyint(NumberValue(text));
    if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
        field = static_cast<int>(value);
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // The search resumes after the inserted text, so a replacement is never scanned again; Scale
    // uses it to turn the words LIN and LOG into 0 and 1.
    for (size_t p = text.find(from); p != std::string::npos; p = text.find(from, p + to.size()))
        text.replace(p, from.size(), to);
    return text;
}

void FillVariable(VariableRecord& r, const std::string& line, const std::vector<size_t>& t) {
    r.Name = TrimmedName(std::string_view(line).substr(0, t[0]));
    r.Description = Between(line, t[0], t[1]);
    SetNumber(r.Minimum, Between(line, t[1], t[2]));
    SetNumber(r.Maximum, Between(line, t[2], t[3]));
    std::string scale = ReplaceAll(ReplaceAll(Between(line, t[3], t[4]), "LIN", "0"), "LOG", "1");
    SetWhole(r.Scale, scale);
    SetWhole(r.Samples, Between(line, t[4], t[5]));
    SetNumber(r.Peaking, Between(line, t[5], t[6]));
    SetNumber(r.Skew, line.substr(t[6] + 1));
    // Type takes everything after the eighth tab, so any further columns stay in it.
    r.Type = line.substr(t[7] + 1);
}

void FillWorkRecord(WorksheetRecord& r, const std::string& line, const std::vector<size_t>& t) {
    r.Name = TrimmedName(std::string_view(line).substr(0, t.front()));
    // Inner tabs stay in the description, which runs from the first tab to the last; e.g.
    // "A\tB\tC\tD" gives name A, description "B\tC" and formula D.
    r.Description = Between(line, t.front(), t.back());
    r.Formula = line.substr(t.back() + 1);
}

struct ImportReport {
    int records = 0;
    std::vector<std::pair<int, size_t>> skipped;  // line number, columns found
};

// Every line with enough tab-separated columns is one record, whatever else it holds (commas,
// quotes and blanks belong to the columns). A shorter line is skipped and reported; an empty
// one is passed over.
ImportReport ReadRecords(
    std::string_view bytes, size_t tabsNeeded,
    const std::function<void(const std::string&, const std::vector<size_t>&)>& take) {
    ImportReport report;
    std::vector<std::string> lines = ImportLines(bytes);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (IsBlankLine(lines[i])) continue;
        std::vector<size_t> tabs = TabPositions(lines[i]);
        if (tabs.size() < tabsNeeded) {
            // Line numbers count from 1 and include blank lines, so they match the file; the
            // columns found are the tabs plus one.
            report.skipped.emplace_back(static_cast<int>(i + 1), tabs.size() + 1);
            continue;
        }
        take(lines[i], tabs);
        ++report.records;
    }
    return report;
}

// What the user is told after an import, so that nothing is lost unnoticed.
std::string ImportSummary(const std::string& file, const ImportReport& report,
                          size_t columnsNeeded) {
    std::string text =
        report.records == 1 ? "1 record was" : NumberText(report.records) + " records were";
    text += " imported from " + file + ".";
    if (report.skipped.empty()) return text;
    text += "\r\n\r\nThese lines were skipped, having fewer than " +
            NumberText(static_cast<double>(columnsNeeded)) + " tab-separated columns:";
    // Only the first ten skipped lines are listed; e.g. 13 skipped gives ten lines and then "and 3
    // more lines".
    constexpr size_t Listed = 10;
    for (size_t i = 0; i < report.skipped.size() && i < Listed; ++i) {
        const auto& [line, columns] = report.skipped[i];
        text += "\r\nline " + NumberText(line) + ": " + NumberText(static_cast<double>(columns)) +
                (columns == 1 ? " column" : " columns");
    }
    if (report.skipped.size() > Listed)
        text += "\r\nand " + NumberText(static_cast<double>(report.skipped.size() - Listed)) +
                " more lines";
    return text;
}

// The open dialog of both imports; an empty answer ends the command.
bool ReadImportFile(FileSession& s, std::string& bytes) {
    std::optional<std::string> path =
        s.ui.AskFilePath(FileDialog::Open, "IMPORT TEXT FILE", "Text Files (*.txt)|*.txt", "");
    if (!path || path->empty()) return false;
    // The file name is kept before reading so the summary can name it; a cancelled dialog or an
    // empty path reads nothing.
    s.ws.LastFileName = FileNamePart(*path);
    FileErrorKind kind = ReadWholeFile(FindFileIgnoringCase(*path), bytes);
    if (kind == FileErrorKind::None) return true;
    ReportFileError(s.ws, s.ui, kind);
    return false;
}

// The file-opening busy flag, raised while the rows are filled.
class OpeningScope {
  public:
    // The previous value is restored rather than false, so a scope inside another leaves the outer
    // flag raised; copying is refused so the restore happens once.
    explicit OpeningScope(Workspace& ws) : flag_(ws.Busy.FileOpen), old_(flag_) { flag_ = true; }
    ~OpeningScope() { flag_ = old_; }
    OpeningScope(const OpeningScope&) = delete;
    OpeningScope& operator=(const OpeningScope&) = delete;

  private:
    bool& flag_;
    bool old_;
};

}  // namespace

void VarImport(FileSession& s) {
    if (s.ui.Message("VARIABLES", VarImportMessage, Buttons::OKCancel, Icon::None) ==
        Answer::Cancel)
        return;
    std::string bytes;
    if (!ReadImportFile(s, bytes)) return;
    OpeningScope opening(s.ws);
    auto& var = s.ws.Var;
    // New rows go after the last used record, so imported lines are added to what is there rather
    // than replacing it.
    int count = LastUsedRecord(var);
    ImportReport report =
        ReadRecords(bytes, 8, [&](const std::string& line, const std::vector<size_t>& tabs) {
            var.Resize(var.Rows() + 1);
            ++count;
            var.Init(count);
            var.SetCount(count);
            FillVariable(var[count], line, tabs);
        });
    // Marked unsaved even when no line was imported. The scope keeps the flag raised until the
    // function returns, through the summary message.
    var.Saved = 0;
    s.events.DocumentShown(Document::Variables);
    s.ui.Message("VARIABLES", ImportSummary(s.ws.LastFileName, report, 9), Buttons::OK, Icon::None);
}

void WorkImport(FileSession& s) {
    if (s.ui.Message("WORKSHEET", WorkImportMessage, Buttons::OKCancel, Icon::None) ==
        Answer::Cancel)
        return;
    std::string bytes;
    if (!ReadImportFile(s, bytes)) return;
    OpeningScope opening(s.ws);
    auto& work = s.ws.Work;
    int count = LastUsedRecord(work);
    ImportReport report =
        ReadRecords(bytes, 2, [&](const std::string& line, const std::vector<size_t>& tabs) {
            work.Resize(work.Rows() + 1);
            ++count;
            work.Init(count);
            work.SetCount(count);
            FillWorkRecord(work[count], line, tabs);
        });
    work.Saved = 0;
    s.events.DocumentShown(Document::Worksheet);
    s.ui.Message("WORKSHEET", ImportSummary(s.ws.LastFileName, report, 3), Buttons::OK, Icon::None);
}

}  // namespace tolvane
