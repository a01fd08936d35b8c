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

// The fields of a text file by the document files' rules (a comma or a line end ends a field,
// blanks before a field are skipped, a field that opens with a quote runs to the next quote),
// except that tabs are part of a field: they are what separates the columns.
class ImportFields {
  public:
    explicit ImportFields(std::string_view bytes) : data_(bytes) {}

    bool AtEnd() const { return pos_ >= data_.size(); }

    std::string Next() {
        while (pos_ < data_.size() && data_[pos_] == ' ') ++pos_;
        std::string field;
        if (pos_ < data_.size() && data_[pos_] == '"') {
            size_t close = data_.find('"', pos_ + 1);
            if (close == std::string_view::npos) close = data_.size();
            field.assign(data_.substr(pos_ + 1, close - pos_ - 1));
            pos_ = std::min(close + 1, data_.size());
            while (pos_ < data_.size() && !IsSeparator(data_[pos_])) ++pos_;
        } else {
            size_t start = pos_;
            while (pos_ < data_.size() && !IsSeparator(data_[pos_])) ++pos_;
            field.assign(data_.substr(start, pos_ - start));
            while (!field.empty() && field.back() == ' ') field.pop_back();
        }
        EndField();
        return Cp1252ToUtf8(field);
    }

  private:
    static bool IsSeparator(char c) { return c == ',' || c == '\r' || c == '\n'; }

    void EndField() {
        if (pos_ >= data_.size()) return;
        char c = data_[pos_++];
        if (c == '\r' && pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
    }

    std::string_view data_;
    size_t pos_ = 0;
};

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
    double value = std::nearbyint(NumberValue(text));
    if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
        field = static_cast<int>(value);
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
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
    r.Type = line.substr(t[7] + 1);
}

void FillWorkRecord(WorksheetRecord& r, const std::string& line, const std::vector<size_t>& t) {
    r.Name = TrimmedName(std::string_view(line).substr(0, t.front()));
    r.Description = Between(line, t.front(), t.back());
    r.Formula = line.substr(t.back() + 1);
}

// Joins fields, each after one blank, until the text holds enough tabs to make a record, and
// hands every such text on. What is left at the end of the file makes no record.
void ReadRecords(std::string_view bytes, size_t tabsNeeded,
                 const std::function<void(const std::string&, const std::vector<size_t>&)>& take) {
    ImportFields fields(bytes);
    std::string line;
    while (!fields.AtEnd()) {
        line += ' ';
        line += fields.Next();
        std::vector<size_t> tabs = TabPositions(line);
        if (tabs.size() < tabsNeeded) continue;
        take(line, tabs);
        line.clear();
    }
}

// The open dialog of both imports; an empty answer ends the command.
bool ReadImportFile(FileSession& s, std::string& bytes) {
    std::optional<std::string> path =
        s.ui.AskFilePath(FileDialog::Open, "IMPORT TEXT FILE", "Text Files (*.txt)|*.txt", "");
    if (!path || path->empty()) return false;
    s.ws.LastFileName = FileNamePart(*path);
    FileErrorKind kind = ReadWholeFile(FindFileIgnoringCase(*path), bytes);
    if (kind == FileErrorKind::None) return true;
    ReportFileError(s.ws, s.ui, kind);
    return false;
}

// The file-opening busy flag, raised while the rows are filled.
class OpeningScope {
  public:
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
    int count = LastUsedRecord(var);
    ReadRecords(bytes, 8, [&](const std::string& line, const std::vector<size_t>& tabs) {
        var.Resize(var.Rows() + 1);
        ++count;
        var.Init(count);
        var.SetCount(count);
        FillVariable(var[count], line, tabs);
    });
    var.Saved = 0;
    s.events.DocumentShown(Document::Variables);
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
    ReadRecords(bytes, 2, [&](const std::string& line, const std::vector<size_t>& tabs) {
        work.Resize(work.Rows() + 1);
        ++count;
        work.Init(count);
        work.SetCount(count);
        FillWorkRecord(work[count], line, tabs);
    });
    work.Saved = 0;
    s.events.DocumentShown(Document::Worksheet);
}

}  // namespace tolvane
