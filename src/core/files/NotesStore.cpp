#include "files/NotesStore.h"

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
    return JoinPath(ws_.ProgramFolder, TempPrefix(kind) + std::to_string(n) + ".rtf");
}

fs::path NotesStore::ClipboardPath() const {
    return JoinPath(ws_.ProgramFolder, "BufNote.rtf");
}

fs::path NotesStore::PermanentPath(NoteKind kind, std::string_view folder,
                                   std::string_view documentName, int n) {
    return JoinPath(folder,
                    BaseName(documentName) + PermanentInfix(kind) + std::to_string(n) + ".rtf");
}

std::string NotesStore::ReadTemp(NoteKind kind, int n) const {
    return ReadOrEmpty(TempPath(kind, n));
}

void NotesStore::WriteTemp(NoteKind kind, int n, std::string_view rtf) const {
    (void)WriteFileReplacing(TempPath(kind, n), rtf, Durability::Scratch);
}

void NotesStore::DeleteTemps(NoteKind kind) const {
    DeleteNumbered(ws_.ProgramFolder, TempPrefix(kind), ".rtf");
}

void NotesStore::TempFromPermanent(NoteKind kind, std::string_view folder,
                                   std::string_view documentName, int n) const {
    WriteTemp(kind, n, ReadOrEmpty(PermanentPath(kind, folder, documentName, n)));
}

void NotesStore::PermanentFromTemp(NoteKind kind, std::string_view folder,
                                   std::string_view documentName, int n) const {
    std::string rtf = ReadTemp(kind, n);
    if (!HasText(rtf)) return;
    WriteIgnoringErrors(PermanentPath(kind, folder, documentName, n), rtf);
}

void NotesStore::DeletePermanents(NoteKind kind, std::string_view folder,
                                  std::string_view documentName) {
    DeleteNumbered(std::string(folder), BaseName(documentName) + PermanentInfix(kind), ".rtf");
}

void NotesStore::Move(NoteKind kind, int s, int d) const {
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
    for (char c : RtfToPlainText(rtf))
        if (c != '\r' && c != '\n') return true;
    return false;
}

}  // namespace tolvane
