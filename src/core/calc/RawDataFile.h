#pragma once
// The raw data export: every evaluation of a record's calculation as one line of a text file in
// the Worksheet's folder, for a spreadsheet to read. Each calculation appends a header line (the
// used variables' names and the record's name) and then one line per evaluation (their values
// and the result, in full double precision).

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "port/FileErrors.h"
#include "workspace/Workspace.h"

namespace tolvane {

class RawDataFile {
  public:
    RawDataFile() = default;
    RawDataFile(const RawDataFile&) = delete;
    RawDataFile& operator=(const RawDataFile&) = delete;
    ~RawDataFile() { Close(); }

    // "[Worksheet base name] [record name] RAWDATA.txt" in the Worksheet's folder.
    static std::filesystem::path PathFor(const Workspace& ws, std::string_view recordName);

    // A name that came from a document, fit to be part of a file name: every character that
    // could name another folder or is not allowed in file names becomes "_".
    static std::string CleanFileNamePart(std::string_view text);

    // Opens the file for appending; returns why it could not be opened (the lines are then
    // dropped, the calculation goes on).
    FileErrorKind Open(const std::filesystem::path& path);
    bool IsOpen() const { return file_ != nullptr; }

    // Header line for the record being calculated; its columns are the variables used now.
    void WriteHeader(const Workspace& ws, std::string_view recordName);
    // The current values of the header's variables, then result.
    void WriteLine(const Workspace& ws, double result);

    void Close();

  private:
    void Flush();

    std::FILE* file_ = nullptr;
    std::string buffer_;
    std::vector<int> columns_;
};

}  // namespace tolvane
