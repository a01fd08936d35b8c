/*
 * Connects the document layouts to the disk and to the user. It reads and writes a document's
 * bytes and its permanent notes, reporting failures through ReportFileError, and dispatches load
 * and save by kind. Each helper records the failing file's name in LastFileName before reporting.
 * LoadDocument judges success by LoadFailed, which the layout routines set.
 */
#include "files/DocumentFiles.h"

#include "files/DiskFiles.h"
#include "files/DocumentFormats.h"
#include "files/DocumentKind.h"
#include "files/FileNames.h"
#include "files/RtfPlainText.h"
#include "workspace/Restore.h"

namespace tolvane {

// The +1 allows the file's last field to lack a separator. With 1000 records of 3 fields, 3000
// bytes are needed, so Remaining() of 2999 passes and 2998 throws. A negative count reads as no
// records.
int CheckedCount(const FieldReader& in, int stored, int fieldsPerRecord) {
    if (stored < 0) return 0;
    // Every field takes at least its separator, except the file's very last one.
    size_t needed = static_cast<size_t>(stored) * static_cast<size_t>(fieldsPerRecord);
    if (needed > in.Remaining() + 1) throw FileFault{FileErrorKind::ReadPastEnd};
    // The space check comes first, so a huge count in a short file is reported as reading past the
    // end.
    if (stored > MaxStoredRecords) throw FileFault{FileErrorKind::Other};
    return stored;
}

std::string OldNoteToRtf(const std::string& text) {
    return PlainTextToRtf(text, "Terminal");
}

bool ReadDocumentBytes(FileSession& s, const std::string& path, std::string& bytes) {
    // The name is recorded before the read, so it is in place if a failure is reported.
    s.ws.LastFileName = FileNamePart(path);
    std::filesystem::path found = FindFileIgnoringCase(path);
    // A leftover ".saving" file is cleared before the document is read.
    RemoveStaleSaving(found);
    FileErrorKind kind = ReadWholeFile(found, bytes);
    if (kind == FileErrorKind::None) return true;
    ReportFileError(s.ws, s.ui, kind);
    return false;
}

bool WriteDocumentBytes(FileSession& s, const std::string& path, const std::string& bytes) {
    s.ws.LastFileName = FileNamePart(path);
    FileErrorKind kind = WriteFileReplacing(path, bytes);
    if (kind == FileErrorKind::None) return true;
    ReportFileError(s.ws, s.ui, kind);
    return false;
}

bool WriteDocumentNotes(FileSession& s, NoteKind kind, const std::string& path, int count) {
    std::string failed;
    // On failure, failed receives the note file's name, which replaces LastFileName so the report
    // names that file rather than the document.
    FileErrorKind error = s.notes.SavePermanents(kind, FolderPart(path), FileNamePart(path), count,
                                                 s.ws.BackupMode != 0, failed);
    if (error == FileErrorKind::None) return true;
    s.ws.LastFileName = failed;
    ReportFileError(s.ws, s.ui, error);
    return false;
}

bool LoadDocument(FileSession& s, std::string_view kind, const std::string& path) {
    Restore busy(s.ws.Busy.FileLoad, true);
    int failedBefore = s.ws.LoadFailed;
    // A successful load restores the earlier LoadFailed value; a failed one leaves this load's
    // non-zero value.
    s.ws.LoadFailed = 0;
    if (kind == ".TV")
        LoadWorksheet(s, path);
    else if (kind == ".VAR")
        LoadVariables(s, path);
    else if (kind == ".EQ")
        LoadEquations(s, path);
    // Any other kind loads nothing and, with LoadFailed still 0, counts as success.
    bool ok = s.ws.LoadFailed == 0;
    if (ok) s.ws.LoadFailed = failedBefore;
    return ok;
}

bool SaveDocument(FileSession& s, std::string_view kind, const std::string& path) {
    bool saved = false;
    if (kind == ".TV")
        saved = SaveWorksheet(s, path);
    else if (kind == ".VAR")
        saved = SaveVariables(s, path);
    else if (kind == ".EQ")
        saved = SaveEquations(s, path);
    // The saved event is raised only after the document and its notes were both written.
    if (saved) s.events.DocumentSaved(DocumentOfKind(kind));
    return saved;
}

}  // namespace tolvane
