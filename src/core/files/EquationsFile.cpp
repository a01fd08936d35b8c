// The Equations Library file: a header line, one line per equation (description first), and the
// library's stamp. Files before version 5 carry the notes as text between the equations and the
// stamp.

#include "files/DocumentFiles.h"
#include "files/DocumentFormats.h"
#include "files/FieldWriter.h"
#include "files/FileNames.h"
#include "files/StoredStamp.h"

namespace tolvane {

namespace {

// Description, Name and Formula; CheckedCount uses this to bound the stored count.
constexpr int FieldsPerRecord = 3;
// Before version 4.4 each note is stored as ten text fields joined end to end; from 4.4 until
// version 5 as one field.
constexpr int OldNotePieces = 10;

void ShowEquations(FileSession& s) {
    s.events.DocumentShown(Document::Equations);
}

void ReadOldNotes(FileSession& s, FieldReader& in, double version, int count) {
    // Note n belongs to equation n; each becomes a temporary note in RTF.
    for (int n = 1; n <= count; ++n) {
        std::string note;
        int pieces = version < 4.4 ? OldNotePieces : 1;
        for (int piece = 0; piece < pieces; ++piece) note += in.Text();
        s.notes.WriteTemp(NoteKind::Eq, n, OldNoteToRtf(note));
    }
}

void ReadEquations(FileSession& s, const std::string& path, const std::string& bytes) {
    Workspace& ws = s.ws;
    FieldReader in(bytes);
    std::string magic = in.Text();
    // Either the present magic or the older one is accepted; otherwise the table stays as
    // LoadEquations cleared it.
    if (magic != "TVEQ" && magic != "WCAEQ") {
        ws.LoadFailed = 1;
        s.ui.Message("EQUATIONS", path + " is not a TV Equations file.", Buttons::OK, Icon::None);
        return;
    }
    int stored = in.WholeNumber();
    double version = in.Number();
    // The stored count is bounded before SizeForLoad sizes the table by it.
    int count = CheckedCount(in, stored, FieldsPerRecord);
    ws.Eq.SizeForLoad(count);
    ws.Eq.FileName = FileNamePart(path);
    ws.Eq.Folder = FolderPart(path);
    ws.Eq.Saved = 1;
    for (int n = 1; n <= count; ++n) {
        EquationRecord& r = ws.Eq[n];
        r.Description = in.Text();
        r.Name = in.Text();
        r.Formula = in.Text();
    }
    if (version < 5) ReadOldNotes(s, in, version, count);
    ws.Eq.Stamp = ToGeneralDate(in.Text());
    // From version 5, notes live in permanent note files beside the document and are copied into
    // temporaries.
    if (version >= 5)
        for (int n = 1; n <= count; ++n)
            s.notes.TempFromPermanent(NoteKind::Eq, ws.Eq.Folder, ws.Eq.FileName, n);
    ws.Eq.MaxCalc();
    ShowEquations(s);
}

}  // namespace

void LoadEquations(FileSession& s, const std::string& path) {
    Workspace& ws = s.ws;
    ws.Eq.Clear();
    // Temporary notes of the previous library go even if the read below fails.
    s.notes.DeleteTemps(NoteKind::Eq);
    // The new-document name starts an empty library stamped with today's date, and no file is
    // read.
    if (path == NewEqName) {
        ws.Eq.Stamp = s.today();
        ShowEquations(s);
        return;
    }
    std::string bytes;
    if (!ReadDocumentBytes(s, path, bytes)) return;
    try {
        ReadEquations(s, path, bytes);
    } catch (const FileFault& fault) {
        ReportFileError(ws, s.ui, fault.kind);
    }
}

bool SaveEquations(FileSession& s, const std::string& path) {
    Workspace& ws = s.ws;
    int count = ws.Eq.MaxCalc();
    FieldWriter w;
    // The file is always written as version 5.1, so notes go to permanent files, not into the
    // document.
    w.Text("TVEQ").Number(count).Number(5.1).EndLine();
    for (int n = 1; n <= count; ++n) {
        const EquationRecord& r = ws.Eq[n];
        w.Text(r.Description).Text(r.Name).Text(r.Formula).EndLine();
    }
    w.Text(ws.Eq.Stamp).EndLine();
    // The document is written first. Notes follow only after it succeeds, and Saved is set only
    // when both do.
    if (!WriteDocumentBytes(s, path, w.Bytes())) return false;

    if (!WriteDocumentNotes(s, NoteKind::Eq, path, count)) return false;
    ws.Eq.Saved = 1;
    return true;
}

}  // namespace tolvane
