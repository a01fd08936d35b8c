#pragma once
// The notes that travel with Worksheet and Equations records when records are copied, moved,
// inserted and deleted. The record operations only say which note goes where; the files that
// hold the notes are kept elsewhere.

namespace tolvane {

class RecordNotes {
  public:
    enum class Table { Work, Eq };

    virtual ~RecordNotes() = default;

    // Record s was copied to record d: d's note becomes s's, an empty note when s has none.
    virtual void Move(Table table, int s, int d) = 0;
    // Record n's note becomes the clipboard note; without one, the clipboard note is emptied.
    virtual void CopyToClipboard(Table table, int n) = 0;
    // The clipboard note (an empty note when there is none) becomes record n's note.
    virtual void PasteFromClipboard(Table table, int n) = 0;
    // Record n's note becomes an empty note.
    virtual void Erase(Table table, int n) = 0;
};

}  // namespace tolvane
