#pragma once
// Where the notes of Worksheet and Equations records live on disk.
//
// Each note is an RTF file of its own. While a document is open its notes are temporary files
// in the program's folder ("TempWorkNote12.rtf"); saving the document makes permanent files
// beside it (base + "WorkNote12.rtf", base being the document's name before its last point).
// Missing or unreadable notes files are empty notes: nothing here reports an error.

#include <filesystem>
#include <string>
#include <string_view>

#include "port/FileErrors.h"
#include "workspace/Workspace.h"

namespace tolvane {

enum class NoteKind { Work, Eq };

class NotesStore {
  public:
    explicit NotesStore(Workspace& ws) : ws_(ws) {}

    std::filesystem::path TempPath(NoteKind kind, int n) const;
    std::filesystem::path ClipboardPath() const;
    static std::filesystem::path PermanentPath(NoteKind kind, std::string_view folder,
                                               std::string_view documentName, int n);

    // The note's RTF bytes; "" when there is no file.
    std::string ReadTemp(NoteKind kind, int n) const;
    void WriteTemp(NoteKind kind, int n, std::string_view rtf) const;

    // Loading a document: every temporary note of the kind goes.
    void DeleteTemps(NoteKind kind) const;
    // The permanent note of record n (an empty note when there is none) becomes its temporary
    // note.
    void TempFromPermanent(NoteKind kind, std::string_view folder, std::string_view documentName,
                           int n) const;
    // A note that holds any text becomes the permanent note of record n; an empty one makes
    // no file.
    void PermanentFromTemp(NoteKind kind, std::string_view folder, std::string_view documentName,
                           int n) const;
    // Saving a document of `count` records: each note that holds text becomes its record's
    // permanent note, every file replaced whole; then, unless `keepOthers` (the backup mode), the
    // document's other permanent notes go. Nothing is deleted before every new note is in place,
    // so a save that dies or fails part-way never costs a note. Returns the first failure, the
    // note's file name in failedName.
    FileErrorKind SavePermanents(NoteKind kind, std::string_view folder,
                                 std::string_view documentName, int count, bool keepOthers,
                                 std::string& failedName) const;
    // Every permanent note of a document (by Delete).
    static void DeletePermanents(NoteKind kind, std::string_view folder,
                                 std::string_view documentName);

    // A record copied from s to d inside its table takes its note along.
    void Move(NoteKind kind, int s, int d) const;
    void CopyToClipboard(NoteKind kind, int n) const;
    void PasteFromClipboard(NoteKind kind, int n) const;

    // Shutdown: all temporary notes and the clipboard note.
    void DeleteAllTemps() const;

    // Whether a note's RTF holds any text other than line ends.
    static bool HasText(std::string_view rtf);

  private:
    Workspace& ws_;
};

std::string_view NoteKindWord(NoteKind kind);  // "Work" or "Eq"

}  // namespace tolvane
