/*
 * Builds the file names and paths that printed reports are saved under. FileNameText cleans a
 * record's name so it can sit inside a file name. ReportDocumentName adds the report kind to the
 * document's base name and, for a single-record Worksheet report, adds that cleaned name.
 * ReportDocumentPath places the result in the Worksheet's folder, or in the program folder when
 * the Worksheet has none.
 */
#include "report/ReportNames.h"

#include "files/FileNames.h"
#include "workspace/Workspace.h"

namespace tolvane {

std::string FileNameText(std::string_view name) {
    std::string clean;
    for (char c : name) {
        // Compared as unsigned so that bytes above 0x7F, such as UTF-8 letters, are kept rather
        // than read as negative and dropped.
        auto b = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\')
            clean += '-';
        else if (b >= 0x20 && b != 0x7F)
            clean += c;
    }
    size_t first = clean.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    // Trims blanks at both ends only, so "  a/b  " becomes "a-b".
    clean = clean.substr(first, clean.find_last_not_of(' ') - first + 1);
    // A name made only of points gives "" as well, so "." or ".." never stands as the record part.
    if (clean.find_first_not_of('.') == std::string::npos) return "";
    return clean;
}

std::string ReportDocumentName(const Workspace& ws, ReportKind kind, WorkMode mode, int rec) {
    switch (kind) {
        case ReportKind::Eq:
            return BaseName(ws.Eq.FileName) + " Equations.doc";
        case ReportKind::Var:
            return BaseName(ws.Var.FileName) + " Analysis Variables.doc";
        case ReportKind::Work:
            break;
    }
    std::string base = BaseName(ws.Work.FileName) + " Analysis Worksheet";
    if (mode != WorkMode::Record) return base + ".doc";
    std::string name = FileNameText(ws.Work[rec].Name);
    // For example, record 3 with a blank name gives "Record 3".
    if (name.empty()) name = "Record " + std::to_string(rec);
    return base + " " + name + ".doc";
}

std::string ReportDocumentPath(const Workspace& ws, ReportKind kind, WorkMode mode, int rec) {
    const std::string& folder = ws.Work.Folder.empty() ? ws.ProgramFolder : ws.Work.Folder;
    return JoinPath(folder, ReportDocumentName(ws, kind, mode, rec));
}

}  // namespace tolvane
