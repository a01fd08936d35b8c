#include "files/AppendDocument.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "files/DiskFiles.h"
#include "files/DocumentFiles.h"
#include "files/DocumentFormats.h"
#include "files/FileNames.h"
#include "stats/RecordStatus.h"

namespace tolvane {

namespace {

struct AppendKind {
    std::string_view code;    // "Work", "Var", "Eq"
    std::string_view window;  // title of the window's messages
    std::string_view title;   // of the open dialog
    std::string_view filter;
    std::string_view notKind;  // after the path, when the magic is wrong
    std::string_view commandText;
};

constexpr AppendKind Kinds[] = {
    {"Work", "WORKSHEET", "APPEND WORKSHEET", "Worksheets (*.TV)|*.TV",
     " is not a TV Worksheet file.",
     "Select another Worksheet and its records will be appended to this Worksheet"},
    {"Var", "VARIABLES", "APPEND VARIABLES LIBRARY", "Variables (*.VAR)|*.VAR",
     " is not a Tolvane Variables file",
     "Select another Variables Library and its records will be appended to this Library"},
    {"Eq", "EQUATIONS", "APPEND EQUATIONS LIBRARY", "Equations (*.EQ)|*.EQ",
     " is not a TV Equations file.",
     "Select another Equations Library and its records will be appended to this Library"},
};

const AppendKind* FindKind(std::string_view code) {
    for (const AppendKind& k : Kinds)
        if (k.code == code) return &k;
    return nullptr;
}

// Reads the records of an appended file. A field that is not what it should be keeps its
// default and reading goes on; at the end of the file reading stops and the records not yet
// reached keep their defaults.
class TolerantReader {
  public:
    explicit TolerantReader(FieldReader& in) : in_(in) {}

    void Text(std::string& to) {
        Read([&] { to = in_.Text(); });
    }
    void Number(double& to) {
        Read([&] { to = in_.Number(); });
    }
    void Whole(int& to) {
        Read([&] { to = in_.WholeNumber(); });
    }
    void State(Calculated& to) {
        Read([&] { to = static_cast<Calculated>(in_.WholeNumber()); });
    }
    void Scale(int& to, double version) {
        Read([&] { to = ScaleFromField(in_.RawField(), version); });
    }
    void Skip() {
        Read([&] { in_.RawField(); });
    }
    bool Ended() const { return ended_; }
    bool AtEnd() const { return ended_ || in_.AtEnd(); }

  private:
    template <class F>
    void Read(F read) {
        if (ended_) return;
        try {
            read();
        } catch (const FileFault& fault) {
            if (fault.kind == FileErrorKind::ReadPastEnd) ended_ = true;
        }
    }

    FieldReader& in_;
    bool ended_ = false;
};

// The records a stored count can bring: never more than the rest of the file can hold, so a
// damaged count cannot size the table beyond reason.
int AppendedCount(const FieldReader& in, int stored, int fieldsPerRecord) {
    if (stored <= 0) return 0;
    size_t fits = (in.Remaining() + 1) / static_cast<size_t>(fieldsPerRecord);
    size_t n = std::min({static_cast<size_t>(stored), fits, static_cast<size_t>(MaxStoredRecords)});
    return static_cast<int>(n);
}

// Makes room for n records after record old: the table grows when it must, and the rows that
// will take data start at defaults.
template <class Table>
void MakeRoom(Table& table, int old, int n) {
    if (old + n > table.Rows()) table.Resize(old + n);
    for (int r = old + 1; r <= old + n; ++r) table.Init(r);
    table.SetCount(old + n);
}

std::string ReadNoteFile(NoteKind kind, const std::string& path, int n) {
    std::string bytes;
    if (ReadWholeFile(NotesStore::PermanentPath(kind, FolderPart(path), FileNamePart(path), n),
                      bytes) != FileErrorKind::None)
        bytes.clear();
    return bytes;
}

void ReadWorkRecord(TolerantReader& in, WorksheetRecord& r) {
    in.Text(r.Name);
    in.Text(r.Description);
    in.Text(r.Formula);
    in.Number(r.Minimum);
    in.Number(r.Average);
    in.Number(r.Maximum);
    in.Number(r.ResultPeaking);
    in.Number(r.MinLimit);
    in.Number(r.MaxLimit);
    in.Text(r.Status);
    in.Number(r.OutsideProb);
    in.Number(r.Estimate);
    in.State(r.CalcState);
    in.Number(r.Typical);
    in.Text(r.ResultsText);
    in.Text(r.SensitivityText);
    in.Text(r.GraphText);
}

bool WrongMagic(FileSession& s, const AppendKind& k, const std::string& path) {
    s.ws.LoadFailed = 1;
    s.ui.Message(k.window, path + std::string(k.notKind), Buttons::OK, Icon::None);
    return false;
}

// Returns whether records were appended.
bool AppendWorksheet(FileSession& s, const AppendKind& k, const std::string& path,
                     FieldReader& in) {
    Workspace& ws = s.ws;
    std::string magic = in.Text();
    if (magic != "TVWORK" && magic != "WCWORK") return WrongMagic(s, k, path);
    in.Skip(3);  // stamp and the two header texts: the document keeps its own
    double version = in.Number();
    in.Skip(2);
    int stored = in.WholeNumber();
    if (version < 5) {
        s.ui.Message(k.window, path + std::string(OldWorksheetAppendMessage), Buttons::OK,
                     Icon::None);
        return false;
    }
    constexpr int FieldsPerRecord = 17;
    int n = AppendedCount(in, stored, FieldsPerRecord);
    int old = LastUsedRecord(ws.Work);
    MakeRoom(ws.Work, old, n);
    for (int i = 1; i <= n; ++i)
        s.notes.WriteTemp(NoteKind::Work, old + i, ReadNoteFile(NoteKind::Work, path, i));
    TolerantReader records(in);
    for (int i = 1; i <= n && !records.Ended(); ++i) ReadWorkRecord(records, ws.Work[old + i]);
    for (int i = 1; i <= n; ++i) SetRecordStatus(ws, old + i);
    return true;
}

bool AppendVariables(FileSession& s, const AppendKind& k, const std::string& path,
                     FieldReader& in) {
    Workspace& ws = s.ws;
    std::string magic = in.Text();
    if (magic != "TVVAR" && magic != "WCAVAR") return WrongMagic(s, k, path);
    int stored = in.WholeNumber();
    in.Skip(1);
    double version = in.Number();
    constexpr int FieldsPerRecord = 6;
    int n = AppendedCount(in, stored, FieldsPerRecord);
    int old = LastUsedRecord(ws.Var);
    MakeRoom(ws.Var, old, n);
    TolerantReader records(in);
    for (int i = 1; i <= n; ++i) {
        VariableRecord& r = ws.Var[old + i];
        records.Text(r.Name);
        records.Number(r.Minimum);
        records.Number(r.Maximum);
        records.Scale(r.Scale, version);
        records.Whole(r.Samples);
        records.Text(r.Description);
    }
    records.Skip();  // the save stamp of the appended library
    if (records.AtEnd()) return true;
    for (int i = 1; i <= n; ++i) {
        VariableRecord& r = ws.Var[old + i];
        records.Number(r.Peaking);
        records.Number(r.Skew);
        // Appended records take the type as stored; older files have none and stay "Stat".
        if (version >= 5.1) records.Text(r.Type);
    }
    return true;
}

bool AppendEquations(FileSession& s, const AppendKind& k, const std::string& path,
                     FieldReader& in) {
    Workspace& ws = s.ws;
    std::string magic = in.Text();
    if (magic != "TVEQ" && magic != "WCAEQ") return WrongMagic(s, k, path);
    int stored = in.WholeNumber();
    double version = in.Number();
    constexpr int FieldsPerRecord = 3;
    int n = AppendedCount(in, stored, FieldsPerRecord);
    int old = LastUsedRecord(ws.Eq);
    MakeRoom(ws.Eq, old, n);
    TolerantReader records(in);
    for (int i = 1; i <= n; ++i) {
        EquationRecord& r = ws.Eq[old + i];
        records.Text(r.Description);
        records.Text(r.Name);
        records.Text(r.Formula);
    }
    for (int i = 1; i <= n; ++i) {
        if (version >= 5) {
            s.notes.WriteTemp(NoteKind::Eq, old + i, ReadNoteFile(NoteKind::Eq, path, i));
            continue;
        }
        // Older libraries keep their notes as text after the equations.
        std::string note;
        int pieces = version < 4.4 ? 10 : 1;
        for (int piece = 0; piece < pieces; ++piece) {
            std::string part;
            records.Text(part);
            note += part;
        }
        s.notes.WriteTemp(NoteKind::Eq, old + i, OldNoteToRtf(note));
    }
    return true;
}

bool AppendFile(FileSession& s, const AppendKind& k, const std::string& path) {
    std::string bytes;
    if (!ReadDocumentBytes(s, path, bytes)) return false;
    FieldReader in(bytes);
    try {
        if (k.code == "Work") return AppendWorksheet(s, k, path, in);
        if (k.code == "Var") return AppendVariables(s, k, path, in);
        return AppendEquations(s, k, path, in);
    } catch (const FileFault& fault) {
        // Only the header is read strictly: without it nothing can be appended.
        ReportFileError(s.ws, s.ui, fault.kind);
    }
    return false;
}

DocumentState& DocumentStateOf(Workspace& ws, std::string_view code) {
    if (code == "Work") return ws.Work;
    if (code == "Var") return ws.Var;
    return ws.Eq;
}

Document DocumentOfCode(std::string_view code) {
    if (code == "Work") return Document::Worksheet;
    if (code == "Var") return Document::Variables;
    return Document::Equations;
}

void AppendCommand(FileSession& s, std::string_view code) {
    const AppendKind& k = *FindKind(code);
    if (s.ui.Message(k.window, k.commandText, Buttons::OKCancel, Icon::None) == Answer::Cancel)
        return;
    AppendDocument(s, code);
}

}  // namespace

void AppendDocument(FileSession& s, std::string_view kind) {
    const AppendKind* k = FindKind(kind);
    if (!k) return;
    Workspace& ws = s.ws;
    bool wasOpening = ws.Busy.FileOpen;
    ws.Busy.FileOpen = true;
    DocumentState& doc = DocumentStateOf(ws, kind);
    const std::string folder = doc.Folder, fileName = doc.FileName;

    std::error_code ec;
    bool folderUsable = !folder.empty() && std::filesystem::is_directory(folder, ec);
    std::string preset = JoinPath(folderUsable ? folder : ws.ProgramFolder, fileName);
    std::optional<std::string> path =
        s.ui.AskFilePath(FileDialog::Open, k->title, k->filter, preset);
    bool appended = false;
    if (path && !path->empty()) {
        // While the file is read it is the document, as far as notes and messages go.
        doc.Folder = FolderPart(*path);
        doc.FileName = FileNamePart(*path);
        appended = AppendFile(s, *k, *path);
    }
    ws.LoadFailed = 0;
    ws.Busy.FileOpen = wasOpening;
    doc.Folder = folder;
    doc.FileName = fileName;
    if (!appended) return;
    doc.Saved = 0;
    s.events.DocumentShown(DocumentOfCode(kind));
}

void WorkAppend(FileSession& s) {
    AppendCommand(s, "Work");
}
void VarAppend(FileSession& s) {
    AppendCommand(s, "Var");
}
void EqAppend(FileSession& s) {
    AppendCommand(s, "Eq");
}

}  // namespace tolvane
