// The Worksheet file: a header line, 17 one-field lines per record, and a trailer naming the
// Variables Library saved with it. Files before version 5 keep each record as 16 fields, carry
// the notes inside the file and end with a longer trailer.

#include <algorithm>
#include <vector>

#include "files/DocumentFiles.h"
#include "files/DocumentFormats.h"
#include "files/FieldWriter.h"
#include "files/FileCommands.h"
#include "files/FileNames.h"
#include "stats/RecordStatus.h"
#include "workspace/RecordNames.h"

namespace tolvane {

namespace {

// Matches the 17 fields that WriteRecord writes and ReadRecord reads for each record.
constexpr int FieldsPerRecord = 17;
// ReadOldRecord reads 14 of these fields and skips the other 2.
constexpr int OldFieldsPerRecord = 16;
// Files before version 4.4 split each note into this many text fields, which are joined back
// together on reading.
constexpr int OldNotePieces = 10;

// Filled by ReadWorksheet in file order. The version decides which body reader runs, and count
// bounds every loop over records, which are indexed from 1 to count.
struct Header {
    std::string stamp, text1, text2;
    double version = 0;
    int count = 0;
};

// The field order must stay in step with ReadRecord. CalcState is stored as its integer value.
void WriteRecord(FieldWriter& w, const WorksheetRecord& r) {
    w.Text(r.Name).EndLine().Text(r.Description).EndLine().Text(r.Formula).EndLine();
    w.Number(r.Minimum).EndLine().Number(r.Average).EndLine().Number(r.Maximum).EndLine();
    w.Number(r.ResultPeaking).EndLine().Number(r.MinLimit).EndLine();
    w.Number(r.MaxLimit).EndLine().Text(r.Status).EndLine().Number(r.OutsideProb).EndLine();
    w.Number(r.Estimate)
        .EndLine()
        .Number(static_cast<int>(r.CalcState))
        .EndLine()
        .Number(r.Typical)
        .EndLine();
    w.Text(r.ResultsText).EndLine().Text(r.SensitivityText).EndLine();
    w.Text(r.GraphText).EndLine();
}

void ReadRecord(FieldReader& in, WorksheetRecord& r) {
    r.Name = in.Text();
    r.Description = in.Text();
    r.Formula = in.Text();
    r.Minimum = in.Number();
    r.Average = in.Number();
    r.Maximum = in.Number();
    r.ResultPeaking = in.Number();
    r.MinLimit = in.Number();
    r.MaxLimit = in.Number();
    r.Status = in.Text();
    r.OutsideProb = in.Number();
    r.Estimate = in.Number();
    r.CalcState = static_cast<Calculated>(in.WholeNumber());
    r.Typical = in.Number();
    r.ResultsText = in.Text();
    r.SensitivityText = in.Text();
    r.GraphText = in.Text();
}

// Unlike ReadRecord, Typical comes before CalcState here, and the fields after Maximum and after
// ResultPeaking are dropped.
void ReadOldRecord(FieldReader& in, WorksheetRecord& r) {
    r.Name = in.Text();
    r.Description = in.Text();
    r.Formula = in.Text();
    r.Minimum = in.Number();
    r.Average = in.Number();
    r.Maximum = in.Number();
    in.Skip(1);
    r.ResultPeaking = in.Number();
    in.Skip(1);
    r.MinLimit = in.Number();
    r.MaxLimit = in.Number();
    r.Status = in.Text();
    r.OutsideProb = in.Number();
    r.Estimate = in.Number();
    r.Typical = in.Number();
    r.CalcState = static_cast<Calculated>(in.WholeNumber());
}

// Old versions wrote bare CRs into notes; a line feed after every CR makes them line breaks.
std::string RepairLineEnds(const std::string& note) {
    std::string out;
    out.reserve(note.size());
    for (char c : note) {
        out += c;
        if (c == '\r') out += '\n';
    }
    return out;
}

std::vector<std::string> ReadOldNotes(FieldReader& in, const Header& h) {
    // One slot more than there are records. Slot 0 holds only the leading note of files from 4.4
    // up to version 5, which is then joined onto note 1. For example, 3 records give 4 slots.
    std::vector<std::string> notes(static_cast<size_t>(h.count) + 1);
    if (h.version < 4.4) {
        for (int n = 1; n <= h.count; ++n) {
            for (int piece = 0; piece < OldNotePieces; ++piece) notes[n] += in.Text();
            notes[n] = RepairLineEnds(notes[n]);
        }
        if (h.count >= 1)
            notes[1] = std::string(TrimmedName(h.text1)) + "\r\n" +
                       std::string(TrimmedName(h.text2)) + "\r\n" + notes[1];
    } else {
        // Reads count + 1 notes, slot 0 first.
        for (int n = 0; n <= h.count; ++n) notes[n] = RepairLineEnds(in.Text());
        if (h.count >= 1) notes[1] = notes[0] + "\r\n" + notes[1];
    }
    return notes;
}

// Records, notes and trailer of a file before version 5; returns the library's file name.
std::string ReadOldBody(FileSession& s, FieldReader& in, const Header& h) {
    auto& work = s.ws.Work;
    for (int n = 1; n <= h.count; ++n) ReadOldRecord(in, work[n]);
    // A Status beginning with "Q" overrides the CalcState read from the record.
    for (int n = 1; n <= h.count; ++n)
        if (work[n].Status.starts_with("Q")) work[n].CalcState = Calculated::ByQuickCalc;
    std::vector<std::string> notes = ReadOldNotes(in, h);
    for (int n = 1; n <= h.count; ++n) s.notes.WriteTemp(NoteKind::Work, n, OldNoteToRtf(notes[n]));
    // Trailer layout: 2 unused fields, the library path, 9 unused fields, and then a count of
    // further raw fields that are read and dropped.
    in.Skip(2);
    std::string libraryPath = in.Text();
    in.Skip(9);
    int extra = in.WholeNumber();
    for (int i = 0; i < extra; ++i) in.RawField();
    // Only the library's name is used: it is looked for beside the Worksheet.
    return CleanStoredName(libraryPath);
}

std::string ReadBody(FileSession& s, FieldReader& in, const Header& h, const std::string& path) {
    auto& work = s.ws.Work;
    for (int n = 1; n <= h.count; ++n) ReadRecord(in, work[n]);
    for (int n = 1; n <= h.count; ++n)
        s.notes.TempFromPermanent(NoteKind::Work, FolderPart(path), FileNamePart(path), n);
    std::string libraryName = in.Text();
    // Out-of-range values are pulled into 0 to 1, so 1.7 becomes 1.
    s.ws.AlertThreshold = std::clamp(in.Number(), 0.0, 1.0);
    // A file without the stamp keeps the empty WorkVarStamp that LoadWorksheet set.
    if (!in.AtEnd()) s.ws.WorkVarStamp = in.Text();
    return CleanStoredName(libraryName);
}

void StartNewVariables(FileSession& s) {
    LoadDocument(s, ".VAR", std::string(NewVarName));
    s.ws.Var.FileName = std::string(NewVarName);
}

// The library that belongs to the Worksheet just read.
void LoadWorksheetLibrary(FileSession& s, const std::string& folder, const std::string& name) {
    // Saved set to 0 marks unsaved changes, so the user is offered a save before the library is
    // replaced.
    if (s.ws.Var.Saved == 0) {
        Answer a = s.ui.Message("VARIABLES", "Save Variables File?", Buttons::YesNo, Icon::None);
        if (a == Answer::Yes) VarSave(s);
    }
    s.ws.VarOpen = 1;
    s.events.ShowWindow(Window::Variables);
    // The question was just asked; starting the new library does not ask it again.
    s.ws.Var.Saved = 1;
    if (EqualsIgnoringCase(name, NewVarName)) {
        StartNewVariables(s);
        return;
    }
    // The flag is restored afterwards, so loading the library cannot change the flag the Worksheet
    // load left.
    int loadFailed = s.ws.LoadFailed;
    LoadDocument(s, ".VAR", JoinPath(folder, name));
    s.ws.LoadFailed = loadFailed;
}

void ShowWorksheet(FileSession& s) {
    for (int n = 1; n <= s.ws.Work.Rows(); ++n) SetRecordStatus(s.ws, n);
    s.events.DocumentShown(Document::Worksheet);
}

void ReadWorksheet(FileSession& s, const std::string& path, const std::string& bytes) {
    Workspace& ws = s.ws;
    FieldReader in(bytes);
    std::string magic = in.Text();
    // Both magic texts are accepted; anything else stops the load before the header is read.
    if (magic != "TVWORK" && magic != "WCWORK") {
        ws.LoadFailed = 1;
        s.ui.Message("WORKSHEET", path + " is not a TV Worksheet file.", Buttons::OK, Icon::None);
        return;
    }
    Header h;
    h.stamp = in.Text();
    h.text1 = in.Text();
    h.text2 = in.Text();
    h.version = in.Number();
    // Two fields are skipped, matching the two Empty() fields that SaveWorksheet writes.
    in.Skip(2);
    bool old = h.version < 5;
    // Files before version 5 hold 16 fields per record and later ones 17, so the bound passed to
    // CheckedCount follows the version just read.
    h.count = CheckedCount(in, in.WholeNumber(), old ? OldFieldsPerRecord : FieldsPerRecord);
    // The Worksheet is sized before the body readers fill records 1 to count.
    ws.Work.SizeForLoad(h.count);
    ws.Work.Stamp = h.stamp;
    std::string libraryName = old ? ReadOldBody(s, in, h) : ReadBody(s, in, h, path);
    ws.Work.FileName = FileNamePart(path);
    ws.Work.Folder = FolderPart(path);
    ws.Work.MaxCalc();
    ws.Work.Saved = 1;
    // Runs after Folder is set, because the library is looked for in the Worksheet's folder.
    LoadWorksheetLibrary(s, ws.Work.Folder, libraryName);
    ShowWorksheet(s);
}

}  // namespace

void LoadWorksheet(FileSession& s, const std::string& path) {
    Workspace& ws = s.ws;
    // The old state is cleared first, so a read that fails or throws leaves an empty Worksheet
    // rather than a stale one.
    s.notes.DeleteTemps(NoteKind::Work);
    ws.WorkVarStamp.clear();
    ws.Work.Clear();
    if (path == NewWorkName) {
        ws.Work.Stamp = s.today();
        ShowWorksheet(s);
        return;
    }
    std::string bytes;
    if (!ReadDocumentBytes(s, path, bytes)) return;
    try {
        ReadWorksheet(s, path, bytes);
    } catch (const FileFault& fault) {
        ReportFileError(ws, s.ui, fault.kind);
    }
}

bool SaveWorksheet(FileSession& s, const std::string& path) {
    Workspace& ws = s.ws;
    int count = ws.Work.MaxCalc();
    FieldWriter w;
    {
        // The previous flag value is restored afterwards instead of being cleared.
        bool wasWriting = ws.Busy.WorkWrite;
        ws.Busy.WorkWrite = true;
        // Version 5.1 makes the next load take the ReadBody path, since 5.1 is not below 5.
        w.Text("TVWORK").Text(ws.Work.Stamp).Text("").Text("").Number(5.1).Empty().Empty();
        w.Number(count).EndLine();
        for (int n = 1; n <= count; ++n) WriteRecord(w, ws.Work[n]);
        ws.Busy.WorkWrite = wasWriting;
    }
    // The library is saved first, so that the trailer names it as it was saved.
    if (ws.VarOpen == 0) {
        ws.VarOpen = 1;
        s.events.ShowWindow(Window::Variables);
        StartNewVariables(s);
    }
    // The library is saved beside the Worksheet, which is where LoadWorksheetLibrary looks for it.
    ws.Var.Folder = ws.Work.Folder;
    if (!VarSaveBeforeWorksheet(s)) return false;
    // This trailer is read back by ReadBody: the name first, then the clamped threshold, then the
    // optional stamp.
    w.Text(ws.Var.FileName).Number(ws.AlertThreshold).Text(ws.VarSaveStamp).EndLine();
    // On failure, false is returned and Saved is left as it was.
    if (!WriteDocumentBytes(s, path, w.Bytes())) return false;

    // The notes are written apart from the file bytes, one for each of the count records.
    if (!WriteDocumentNotes(s, NoteKind::Work, path, count)) return false;
    ws.Work.Saved = 1;
    return true;
}

}  // namespace tolvane
