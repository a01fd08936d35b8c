/*
 * Implements the New, Open, Save, Backup and Delete commands of the three document windows on
 * shared helpers, each steered by a DocumentKind. A DocumentKind holds a window's extension,
 * titles, questions and dialog filters. Each public command passes its kind, its DocumentState in
 * the Workspace and its own Save and New commands as callbacks, so OfferSave and Open can call
 * back into that window's commands. Backup reuses the window's Save with the Workspace's
 * BackupMode set for the length of the call, which switches Save to the backup folder and title.
 * Open learns whether a load failed from the Workspace's LoadFailed flag.
 */
#include "files/FileCommands.h"

#include <filesystem>
#include <functional>
#include <system_error>

#include "files/DocumentFiles.h"
#include "files/FileNames.h"

namespace tolvane {

namespace fs = std::filesystem;

namespace {

// What tells the three windows' commands apart.
struct DocumentKind {
    std::string_view kind;   // ".TV", ".VAR", ".EQ"
    std::string_view title;  // message box title
    std::string_view saveQuestion;
    std::string_view newName;
    std::string_view openTitle, saveTitle, backupTitle;
    // The open filter adds an All Files choice; the save filter offers only the window's own kind.
    std::string_view openFilter, saveFilter;
    std::string_view deleteQuestion;  // followed by the file name and "?"
};

constexpr DocumentKind WorkKind{".TV",
                                "WORKSHEET",
                                "Save Worksheet?",
                                NewWorkName,
                                "OPEN WORKSHEET",
                                "SAVE WORKSHEET",
                                "BACKUP WORKSHEET",
                                "Worksheets (*.TV)|*.TV|All Files (*.*)|*.*",
                                "Worksheets (*.TV)|*.TV",
                                "Delete Worksheet "};
constexpr DocumentKind VarKind{".VAR",
                               "VARIABLES",
                               "Save Variables File?",
                               NewVarName,
                               "OPEN VARIABLES LIBRARY",
                               "SAVE VARIABLES LIBRARY",
                               "BACKUP VARIABLES LIBRARY",
                               "Variables (*.VAR)|*.VAR|All Files (*.*)|*.*",
                               "Variables (*.VAR)|*.VAR",
                               "Delete Variables Library "};
constexpr DocumentKind EqKind{".EQ",
                              "EQUATIONS",
                              "Save Equations File?",
                              NewEqName,
                              "OPEN EQUATIONS LIBRARY",
                              "SAVE EQUATIONS LIBRARY",
                              "BACKUP EQUATIONS LIBRARY",
                              "Equations (*.EQ)|*.EQ|All Files (*.*)|*.*",
                              "Equations (*.EQ)|*.EQ",
                              "Delete Equations Library "};

bool Ask(FileSession& s, const DocumentKind& k, const std::string& text) {
    return s.ui.Message(k.title, text, Buttons::YesNo, Icon::None) == Answer::Yes;
}

void Tell(FileSession& s, const DocumentKind& k, const std::string& text) {
    s.ui.Message(k.title, text, Buttons::OK, Icon::None);
}

// "Save ...?" before a document is replaced; Yes saves it first. The document is replaced only
// when it was saved or the user said No: Cancel, a save dialog left without a name or a failed
// save keep it, changes and all.
bool OfferSave(FileSession& s, const DocumentKind& k, DocumentState& doc,
               const std::function<void(FileSession&)>& save) {
    // A document whose Saved flag is set is replaced without a question.
    if (doc.Saved != 0) return true;
    Answer a = s.ui.Message(k.title, k.saveQuestion, Buttons::YesNoCancel, Icon::None);
    if (a == Answer::Cancel) return false;
    if (a == Answer::Yes) save(s);
    // The save callback returns nothing, so after Yes only the Saved flag tells whether the save
    // went through.
    return a == Answer::No || doc.Saved != 0;
}

// LoadDocument's result is not looked at: the document is named and marked saved either way, so
// the next command asks nothing.
void StartNew(FileSession& s, const DocumentKind& k, DocumentState& doc) {
    LoadDocument(s, k.kind, std::string(k.newName));
    doc.FileName = std::string(k.newName);
    doc.Saved = 1;
}

// The Open command of each window. The file's extension, not the window, decides which
// document it is loaded as.
void Open(FileSession& s, const DocumentKind& k, DocumentState& doc,
          const std::function<void(FileSession&)>& save,
          const std::function<void(FileSession&)>& startNew) {
    if (!OfferSave(s, k, doc, save)) return;
    std::error_code ec;
    // A stored folder that no longer exists falls back to the program's folder as the dialog's
    // starting place.
    if (!fs::is_directory(doc.Folder, ec)) doc.Folder = s.ws.ProgramFolder;
    auto chosen = s.ui.AskFilePath(FileDialog::Open, k.openTitle, k.openFilter,
                                   JoinPath(doc.Folder, doc.FileName));
    if (!chosen || chosen->empty()) return;
    // For example "C:\Data\plan.var" gives ".VAR", so a library picked in the Worksheet window
    // loads as a library.
    std::string kind = KindOfPath(*chosen);
    // Cleared before the load so that a 1 afterwards can only come from this load.
    s.ws.LoadFailed = 0;
    LoadDocument(s, kind, *chosen);
    if (s.ws.LoadFailed == 1) {
        // A failed load of this window's own kind has already emptied the table: nothing to
        // offer for saving.
        if (kind == k.kind) doc.Saved = 1;
        // For a file of another kind the Saved flag is left as it was, so this window's New may
        // still ask about saving.
        startNew(s);
    }
    // Cleared again so that a later command does not see this failure.
    s.ws.LoadFailed = 0;
}

// Returns false only when the document was to be written and could not be.
bool Save(FileSession& s, const DocumentKind& k, DocumentState& doc) {
    bool backup = s.ws.BackupMode != 0;
    // The first backup proposes the document's own folder.
    if (backup && doc.BackupFolder.empty()) doc.BackupFolder = doc.Folder;
    std::string defaultPath = JoinPath(backup ? doc.BackupFolder : doc.Folder, doc.FileName);
    auto chosen = s.ui.AskFilePath(FileDialog::Save, backup ? k.backupTitle : k.saveTitle,
                                   k.saveFilter, defaultPath);
    // A dialog left without a name is no failure, so the result is true.
    if (!chosen || chosen->empty()) return true;
    std::error_code ec;
    // Only a path other than the proposed one asks about overwriting; saving again under the
    // proposed path writes over it without this question.
    if (*chosen != defaultPath && fs::exists(*chosen, ec) &&
        !Ask(s, k, FileNamePart(*chosen) + " already exists. OK to overwrite?"))
        return true;
    // Name and folder are taken from the chosen path before SaveDocument runs, so they change even
    // when the write then fails.
    doc.FileName = FileNamePart(*chosen);
    if (!backup) {
        doc.Folder = FolderPart(*chosen);
    } else {
        doc.BackupFolder = FolderPart(*chosen);
        // A Worksheet backup also sets the Variables Library's backup folder, so the library's
        // next backup proposes the same folder.
        if (k.kind == ".TV") s.ws.Var.BackupFolder = doc.BackupFolder;
    }
    return SaveDocument(s, k.kind, *chosen);
}

void Backup(FileSession& s, const std::function<void(FileSession&)>& save) {
    // BackupMode is set only for the length of the save callback, even when that callback returns
    // without saving.
    s.ws.BackupMode = 1;
    save(s);
    s.ws.BackupMode = 0;
}

// Deletes the document's file (and, for documents with notes, its notes files); the document
// in memory stays as it is.
void Erase(FileSession& s, const DocumentKind& k, DocumentState& doc, bool withNotes,
           NoteKind notes) {
    // The question is the kind's text plus the file name, for example "Delete Worksheet plan.tv?".
    if (!Ask(s, k, std::string(k.deleteQuestion) + doc.FileName + "?")) return;
    std::error_code ec;
    // The remove error is kept in ec and not looked at; the notes and the message follow either
    // way.
    fs::remove(JoinPath(doc.Folder, doc.FileName), ec);
    if (withNotes) NotesStore::DeletePermanents(notes, doc.Folder, doc.FileName);
    Tell(s, k, doc.FileName + " deleted");
}

}  // namespace

void WorkNew(FileSession& s) {
    if (!OfferSave(s, WorkKind, s.ws.Work, WorkSave)) return;
    // Only a successful load of the new Worksheet opens a closed Variables window, and that window
    // then starts a new library through VarNew.
    if (LoadDocument(s, ".TV", std::string(NewWorkName)) && s.ws.VarOpen == 0) {
        s.ws.VarOpen = 1;
        s.events.ShowWindow(Window::Variables);
        VarNew(s);
    }
    // Named and marked saved whether or not the load succeeded.
    s.ws.Work.FileName = std::string(NewWorkName);
    s.ws.Work.Saved = 1;
}

void WorkLoad(FileSession& s) {
    Open(s, WorkKind, s.ws.Work, WorkSave, WorkNew);
}

void WorkSave(FileSession& s) {
    // With VarOpen at 0 the user must confirm; No leaves without saving.
    if (s.ws.VarOpen == 0 &&
        !Ask(s, WorkKind,
             "WARNING: Variables Library not available. Are you sure you want to save?"))
        return;
    // The note open in the Worksheet window is stored before the document is written.
    s.events.StoreCurrentNote(Document::Worksheet);
    Save(s, WorkKind, s.ws.Work);
}

void WorkBackup(FileSession& s) {
    Backup(s, WorkSave);
}

void WorkErase(FileSession& s) {
    Erase(s, WorkKind, s.ws.Work, true, NoteKind::Work);
}

void VarNew(FileSession& s) {
    if (!OfferSave(s, VarKind, s.ws.Var, VarSave)) return;
    StartNew(s, VarKind, s.ws.Var);
    // Clears any LoadFailed left by StartNew's load, as Open does after its own load.
    s.ws.LoadFailed = 0;
}

void VarLoad(FileSession& s) {
    Open(s, VarKind, s.ws.Var, VarSave, VarNew);
}

void VarSave(FileSession& s) {
    Save(s, VarKind, s.ws.Var);
}

bool VarSaveBeforeWorksheet(FileSession& s) {
    // Does the same as VarSave but passes Save's result on.
    return Save(s, VarKind, s.ws.Var);
}

void VarBackup(FileSession& s) {
    Backup(s, VarSave);
}

void VarErase(FileSession& s) {
    // Libraries have no notes: withNotes is false, so the NoteKind passed is not used.
    Erase(s, VarKind, s.ws.Var, false, NoteKind::Work);
}

void EqNew(FileSession& s) {
    if (!OfferSave(s, EqKind, s.ws.Eq, EqSave)) return;
    StartNew(s, EqKind, s.ws.Eq);
    s.ws.LoadFailed = 0;
}

void EqLoad(FileSession& s) {
    Open(s, EqKind, s.ws.Eq, EqSave, EqNew);
}

void EqSave(FileSession& s) {
    s.events.StoreCurrentNote(Document::Equations);
    Save(s, EqKind, s.ws.Eq);
}

void EqBackup(FileSession& s) {
    Backup(s, EqSave);
}

void EqErase(FileSession& s) {
    Erase(s, EqKind, s.ws.Eq, true, NoteKind::Eq);
}

}  // namespace tolvane
