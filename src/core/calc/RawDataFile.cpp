/*
 * Writes the raw data export through a memory buffer. WriteHeader fixes the columns from the
 * variables in use, and WriteLine adds one comma-separated line per evaluation. Both flush once 64
 * KiB are buffered. Open closes any earlier file first, and Close or the destructor writes out
 * what is left.
 */
#include "calc/RawDataFile.h"

#include <cerrno>
#include <charconv>

#include "files/FieldWriter.h"

namespace tolvane {

namespace {

constexpr size_t FlushSize = 1 << 16;

std::string WithoutExtension(const std::string& fileName) {
    // Only the last dot is cut, so "a.b.TV" gives "a.b"; a name without a dot is kept whole.
    size_t dot = fileName.rfind('.');
    return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

void AppendNumber(std::string& out, double x) {
    char buf[32];
    // to_chars gives the shortest text that reads back as the same double; on failure nothing is
    // appended and the field stays empty.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, x);
    if (ec == std::errc()) out.append(buf, end);
}

}  // namespace

std::string RawDataFile::CleanFileNamePart(std::string_view text) {
    std::string out(text);
    for (char& ch : out) {
        auto u = static_cast<unsigned char>(ch);
        bool unsafe = u < 32 || u == 127 ||
                      std::string_view("/\\:*?\"<>|").find(ch) != std::string_view::npos;
        if (unsafe) ch = '_';
    }
    return out;
}

std::filesystem::path RawDataFile::PathFor(const Workspace& ws, std::string_view recordName) {
    std::string name = CleanFileNamePart(WithoutExtension(ws.Work.FileName)) + " " +
                       CleanFileNamePart(recordName) + " RAWDATA.txt";
    // Without a folder the path is relative to the current directory.
    if (ws.Work.Folder.empty()) return std::filesystem::path(name);
    return std::filesystem::path(ws.Work.Folder) / name;
}

FileErrorKind RawDataFile::Open(const std::filesystem::path& path) {
    Close();
    file_ = std::fopen(path.string().c_str(), "ab");
    return file_ ? FileErrorKind::None : FileErrorFromErrno(errno, path);
}

void RawDataFile::WriteHeader(const Workspace& ws, std::string_view recordName) {
    const CalcArrays& c = ws.Calc;
    columns_.clear();
    // The columns are set even when no file is open.
    int last = std::min(ws.Var.Rows(), static_cast<int>(c.VarUsed.size()) - 2);
    for (int v = 1; v <= last; ++v)
        if (c.VarUsed[static_cast<size_t>(v)] == 1) columns_.push_back(v);
    if (!file_) return;
    FieldWriter header;
    for (int v : columns_) header.Text(ws.Var[v].Name);
    header.Text(recordName).EndLine();
    buffer_ += header.Bytes();
    if (buffer_.size() >= FlushSize) Flush();
}

void RawDataFile::WriteLine(const Workspace& ws, double result) {
    if (!file_) return;
    const std::vector<double>& values = ws.Calc.VarValue;
    for (int v : columns_) {
        auto i = static_cast<size_t>(v);
        // A column past the end of VarValue is written as 0; columns {2,5} holding 1.5 and 3 with
        // result 7 give "1.5,3,7".
        AppendNumber(buffer_, i < values.size() ? values[i] : 0.0);
        buffer_ += ',';
    }
    AppendNumber(buffer_, result);
    buffer_ += "\r\n";
    if (buffer_.size() >= FlushSize) Flush();
}

void RawDataFile::Flush() {
    if (file_ && !buffer_.empty()) std::fwrite(buffer_.data(), 1, buffer_.size(), file_);
    // The buffer is emptied even without a file, so lines never pile up.
    buffer_.clear();
}

void RawDataFile::Close() {
    Flush();
    if (file_) std::fclose(file_);
    file_ = nullptr;
    buffer_.clear();
}

}  // namespace tolvane
