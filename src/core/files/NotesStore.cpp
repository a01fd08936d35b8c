/*
 * Maps notes to file names and copies RTF bytes between three places: temporary notes in the
 * program folder, permanent notes beside a document, and one clipboard note file. A load turns
 * each permanent note into a temporary one, and a save turns temporary notes back into permanents
 * through SavePermanents or PermanentFromTemp. Moving, copying and pasting a record's note work
 * only on the temporary files. Read failures become empty text, and writes other than
 * SavePermanents' discard their result; SavePermanents is the one method that returns a failure.
 */
#include "files/NotesStore.h"

#include <set>
#include <system_error>

#include "files/DiskFiles.h"
#include "files/FileNames.h"
#include "files/RtfPlainText.h"

namespace tolvane {

namespace fs = std::filesystem;

std::string_view NoteKindWord(NoteKind kind) {
    return kind == NoteKind::Work ? "Work" : "Eq";
}

namespace {
std::string TempPrefix(NoteKind kind) {
    return "Temp" + std::string(NoteKindWord(kind)) + "Note";
}
std::string PermanentInfix(NoteKind kind) {
    return std::string(NoteKindWord(kind)) + "Note";
}

std::string ReadOrEmpty(const fs::path& path) {
    std::string bytes;
    if (ReadWholeFile(path, bytes) != FileErrorKind::None) bytes.clear();
    return bytes;
}

void WriteIgnoringErrors(const fs::path& path, std::string_view bytes) {
    (void)WriteFileReplacing(path, bytes);
}
}  // namespace

fs::path NotesStore::TempPath(NoteKind kind, int n) const {
    // For example kind Work and n 12 give "TempWorkNote12.rtf" in the program folder.
    return JoinPath(ws_.ProgramFolder, TempPrefix(kind) + std::to_string(n) + ".rtf");
}

fs::path NotesStore::ClipboardPath() const {
    return JoinPath(ws_.ProgramFolder, "BufNote.rtf");
}

fs::path NotesStore::PermanentPath(NoteKind kind, std::string_view folder,
                                   std::string_view documentName, int n) {
    // For example kind Eq, document "plan.tv" and n 3 give "planEqNote3.rtf" in that folder.
    return JoinPath(folder,
                    BaseName(documentName) + PermanentInfix(kind) + std::to_string(n) + ".rtf");
}

std::string NotesStore::ReadTemp(NoteKind kind, int n) const {
    return ReadOrEmpty(TempPath(kind, n));
}

// Written with Scratch durability; the write's result is discarded.
void NotesStore::WriteTemp(NoteKind kind, int n, std::string_view rtf) const {
    (void)WriteFileReplacing(TempPath(kind, n), rtf, Durability::Scratch);
}

void NotesStore::DeleteTemps(NoteKind kind) const {
    DeleteNumbered(ws_.ProgramFolder, TempPrefix(kind), ".rtf");
}

void NotesStore::TempFromPermanent(NoteKind kind, std::string_view folder,
                                   std::string_view documentName, int n) const {
    fs::path permanent = PermanentPath(kind, folder, documentName, n);
    RemoveStaleSaving(permanent);
    // A missing permanent note writes an empty temporary one, so the record does not keep the note
    // of a document loaded earlier.
    WriteTemp(kind, n, ReadOrEmpty(permanent));
}

void NotesStore::PermanentFromTemp(NoteKind kind, std::string_view folder,
                                   std::string_view documentName, int n) const {
    std::string rtf = ReadTemp(kind, n);
    // An empty note neither writes nor deletes: an existing permanent file stays as it is.
    if (!HasText(rtf)) return;
    WriteIgnoringErrors(PermanentPath(kind, folder, documentName, n), rtf);
}

FileErrorKind NotesStore::SavePermanents(NoteKind kind, std::string_view folder,
                                         std::string_view documentName, int count, bool keepOthers,
                                         std::string& failedName) const {
    std::set<std::string> kept;
    for (int n = 1; n <= count; ++n) {
        std::string rtf = ReadTemp(kind, n);
        // A note without text writes no file and is not added to kept, so its old permanent file
        // is deleted below unless keepOthers is set.
        if (!HasText(rtf)) continue;
        fs::path path = PermanentPath(kind, folder, documentName, n);
        FileErrorKind error = WriteFileReplacing(path, rtf);
        // Stops at the first failed write, before anything is deleted; notes written earlier stay
        // written.
        if (error != FileErrorKind::None) {
            failedName = path.filename().string();
            return error;
        }
        kept.insert(path.filename().string());
    }
    if (keepOthers) return FileErrorKind::None;
    std::string prefix = BaseName(documentName) + PermanentInfix(kind);
    std::error_code ec;
    std::vector<fs::path> doomed;
    // An empty folder means the current one.
    fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        // Paths are collected first and removed after the loop, so the folder does not change
        // while it is being iterated.
        if (IsNumberedName(name, prefix, ".rtf") && !kept.count(name)) doomed.push_back(it->path());
    }
    // Removal errors are ignored.
    for (const fs::path& p : doomed) fs::remove(p, ec);
    return FileErrorKind::None;
}

void NotesStore::DeletePermanents(NoteKind kind, std::string_view folder,
                                  std::string_view documentName) {
    DeleteNumbered(std::string(folder), BaseName(documentName) + PermanentInfix(kind), ".rtf");
}

void NotesStore::Move(NoteKind kind, int s, int d) const {
    // With s equal to d the file would only be rewritten with itself.
    if (s == d) return;
    WriteTemp(kind, d, ReadTemp(kind, s));
}

void NotesStore::CopyToClipboard(NoteKind kind, int n) const {
    WriteIgnoringErrors(ClipboardPath(), ReadTemp(kind, n));
}

void NotesStore::PasteFromClipboard(NoteKind kind, int n) const {
    WriteTemp(kind, n, ReadOrEmpty(ClipboardPath()));
}

void NotesStore::DeleteAllTemps() const {
    DeleteTemps(NoteKind::Eq);
    DeleteTemps(NoteKind::Work);
    std::error_code ec;
    fs::remove(ClipboardPath(), ec);
}

bool NotesStore::HasText(std::string_view rtf) {
    if (rtf.empty()) return false;
    // Only CR and LF count as no text; a note that holds only spaces has text.
    for (char c : RtfToPlainText(rtf))
        if (c != '\r' && c != '\n') return true;
    return false;
}

}  // namespace tolvane
