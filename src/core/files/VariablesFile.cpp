// The Variables Library file: a header line, one line per variable, the save stamp, and one
// line per variable with its distribution shape and type. Older files store the scale as a
// word and leave the type out.

#include "files/DiskFiles.h"
#include "files/DocumentFiles.h"
#include "files/DocumentFormats.h"
#include "files/FieldWriter.h"
#include "files/FileNames.h"
#include "files/StoredStamp.h"
#include "stats/StatusUpdate.h"

namespace tolvane {

namespace {

constexpr int FieldsPerRecord = 6;
constexpr int TypeColumn = 9;  // of the Variables grid

std::string TypeFromWord(const std::string& word) {
    if (word == "Prod") return "Stat";
    if (word == "App") return "Dyn";
    return word;
}

void StartNew(FileSession& s) {
    s.ws.Var.Clear();
    s.ws.Var.Stamp = s.today();
    s.ws.Var.FileName = std::string(NewVarName);
    s.ws.Var.Saved = 1;
    s.events.DocumentShown(Document::Variables);
}

// The library under the Worksheet is not the one saved with it.
void LibraryChanged(FileSession& s) {
    switch (s.onLibraryMismatch) {
        case LibraryMismatch::Ask:
            MarkWork(s.ws, s.ui, s.events);
            break;
        case LibraryMismatch::Mark:
            MarkAllRowsIncomplete(s.ws, s.events);
            break;
        case LibraryMismatch::Keep:
            break;
    }
}

// The type of each variable of a file that does not store it, asked of the user.
std::string AskType(FileSession& s, const VariableRecord& r) {
    ChoiceFlags c = s.ui.AskChoice("Enter Type of Variable for " + r.Name + ":", "Static",
                                   "Dynamic", "", ChoiceMode::Options);
    return (!c.ChoiceCancel && c.Choice2) ? "Dyn" : "Stat";
}

// Returns whether the library counted as changed while the shapes were read.
bool ReadShapes(FileSession& s, FieldReader& in, double version, int count) {
    auto& var = s.ws.Var;
    // While the types are asked, the help says what Static and Dynamic mean.
    if (version < 5.1 && count > 0) s.events.HelpColumn("Var", TypeColumn);
    for (int n = 1; n <= count; ++n) {
        var[n].Peaking = in.Number();
        var[n].Skew = in.Number();
        var[n].Type = version >= 5.1 ? TypeFromWord(in.Text()) : AskType(s, var[n]);
    }
    if (version >= 5.1) return false;
    LibraryChanged(s);
    return true;
}

void ReadVariables(FileSession& s, const std::string& path, const std::string& bytes) {
    Workspace& ws = s.ws;
    FieldReader in(bytes);
    std::string magic = in.Text();
    if (magic != "TVVAR" && magic != "WCAVAR") {
        ws.LoadFailed = 1;
        s.ui.Message("VARIABLES", path + " is not a Tolvane Variables file", Buttons::OK,
                     Icon::None);
        StartNew(s);
        return;
    }
    int stored = in.WholeNumber();
    std::string stamp = in.Text();
    double version = in.Number();
    int count = CheckedCount(in, stored, FieldsPerRecord);
    ws.Var.SizeForLoad(count);
    for (int n = 1; n <= count; ++n) {
        VariableRecord& r = ws.Var[n];
        r.Name = in.Text();
        r.Minimum = in.Number();
        r.Maximum = in.Number();
        r.Scale = ScaleFromField(in.RawField(), version);
        r.Samples = in.WholeNumber();
        r.Description = in.Text();
    }
    ws.VarSaveStamp = in.Text();
    bool marked = !in.AtEnd() && ReadShapes(s, in, version, count);
    ws.Var.Stamp = ToGeneralDate(stamp);
    if (!marked && !ws.WorkVarStamp.empty() && ws.WorkVarStamp != ws.VarSaveStamp)
        LibraryChanged(s);
    ws.Var.FileName = FileNamePart(path);
    ws.Var.Folder = FolderPart(path);
    ws.Var.MaxCalc();
    ws.Var.Saved = 1;
    s.events.DocumentShown(Document::Variables);
}

}  // namespace

int ScaleFromField(const std::string& raw, double version) {
    if (version < 5) {
        return (raw == "0" || raw == "LIN") ? 0 : 1;
    }
    double value = 0;
    if (!ParseNumberField(raw, value)) throw FileFault{FileErrorKind::Other};
    return value != 0 ? 1 : 0;
}

void LoadVariables(FileSession& s, const std::string& path) {
    Workspace& ws = s.ws;
    ws.Var.Clear();
    if (path == NewVarName) {
        StartNew(s);
        return;
    }
    std::string bytes;
    ws.LastFileName = FileNamePart(path);
    if (ReadWholeFile(FindFileIgnoringCase(path), bytes) != FileErrorKind::None) {
        ws.LoadFailed = 1;
        s.ui.Message("VARIABLES", "Can't locate Variables Library associated with Worksheet",
                     Buttons::OK, Icon::None);
        StartNew(s);
        return;
    }
    try {
        ReadVariables(s, path, bytes);
    } catch (const FileFault& fault) {
        ReportFileError(ws, s.ui, fault.kind);
        StartNew(s);
        ws.LoadFailed = 1;
    }
}

bool SaveVariables(FileSession& s, const std::string& path) {
    Workspace& ws = s.ws;
    int count = ws.Var.MaxCalc();
    FieldWriter w;
    w.Text("TVVAR").Number(count).Text(ws.Var.Stamp).Number(5.1).EndLine();
    for (int n = 1; n <= count; ++n) {
        const VariableRecord& r = ws.Var[n];
        w.Text(r.Name).Number(r.Minimum).Number(r.Maximum).Number(r.Scale).Number(r.Samples);
        w.Text(r.Description).EndLine();
    }
    std::string saveStamp = s.saveStampNow();
    w.Text(saveStamp).EndLine();
    for (int n = 1; n <= count; ++n) {
        const VariableRecord& r = ws.Var[n];
        w.Number(r.Peaking).Number(r.Skew).Text(r.Type).EndLine();
    }
    if (!WriteDocumentBytes(s, path, w.Bytes())) return false;
    ws.VarSaveStamp = saveStamp;
    ws.Var.Saved = 1;
    return true;
}

}  // namespace tolvane
