#pragma once
// Record notes kept in memory, for tests that follow where notes go: a missing note is an empty
// one, as with the notes files.

#include <map>
#include <string>
#include <utility>

#include "workspace/RecordNotes.h"

namespace tolvane::test {

class MemoryNotes : public RecordNotes {
  public:
    std::map<std::pair<Table, int>, std::string> notes;
    std::string clipboard;

    std::string Note(Table t, int n) const {
        auto it = notes.find({t, n});
        return it == notes.end() ? "" : it->second;
    }
    void Move(Table t, int s, int d) override { notes[{t, d}] = Note(t, s); }
    void CopyToClipboard(Table t, int n) override { clipboard = Note(t, n); }
    void PasteFromClipboard(Table t, int n) override { notes[{t, n}] = clipboard; }
    void Erase(Table t, int n) override { notes[{t, n}].clear(); }
};

}  // namespace tolvane::test
