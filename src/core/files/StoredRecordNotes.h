#pragma once
// The record operations' notes, kept as the temporary notes files of the notes store.

#include "files/NotesStore.h"
#include "workspace/RecordNotes.h"

namespace tolvane {

class StoredRecordNotes : public RecordNotes {
  public:
    explicit StoredRecordNotes(const NotesStore& store) : store_(store) {}

    void Move(Table table, int s, int d) override;
    void CopyToClipboard(Table table, int n) override;
    void PasteFromClipboard(Table table, int n) override;
    void Erase(Table table, int n) override;

  private:
    const NotesStore& store_;
};

}  // namespace tolvane
