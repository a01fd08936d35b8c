#pragma once
// The three document layouts, used by DocumentFiles.cpp.

#include <string>

#include "files/FieldReader.h"
#include "files/FileSession.h"

namespace tolvane {

void LoadWorksheet(FileSession& s, const std::string& path);
bool SaveWorksheet(FileSession& s, const std::string& path);
void LoadVariables(FileSession& s, const std::string& path);
bool SaveVariables(FileSession& s, const std::string& path);
void LoadEquations(FileSession& s, const std::string& path);
bool SaveEquations(FileSession& s, const std::string& path);

// A stored record count, refused (by throwing FileFault) when it is beyond any real document or
// more than the rest of the file could hold at fieldsPerRecord fields of at least one byte.
int CheckedCount(const FieldReader& in, int stored, int fieldsPerRecord);

// A variable's stored Scale field: a word before version 5 ("0" or "LIN" is linear), a number
// from version 5. A field that is no number throws FileFault.
int ScaleFromField(const std::string& raw, double version);

// A note kept as text inside an old document, as the RTF of a temporary note.
std::string OldNoteToRtf(const std::string& text);

// Reads the whole file; a failure is reported and gives false.
bool ReadDocumentBytes(FileSession& s, const std::string& path, std::string& bytes);
// Writes a document's bytes beside path and renames them over it; a failure is reported.
bool WriteDocumentBytes(FileSession& s, const std::string& path, const std::string& bytes);
// The permanent notes of the document saved at path with `count` records (NotesStore::
// SavePermanents), a failure reported as a document's is.
bool WriteDocumentNotes(FileSession& s, NoteKind kind, const std::string& path, int count);

}  // namespace tolvane
