#pragma once
// The list definitions of an RTF file (its \listtable and \listoverridetable): which \ls number
// is a bullet list and which a numbered one, level by level.

#include <map>
#include <optional>
#include <vector>

#include "files/RtfDocument.h"

namespace tolvane {

class RtfListTable {
  public:
    // Inside \listtable.
    void BeginList();
    void BeginLevel();
    void LevelFormat(int numberFormat);  // \levelnfc
    void EndList(int listId);            // the \listid that closes a \list

    // Inside \listoverridetable.
    void OverrideOf(int listId) { overriddenId_ = listId; }
    void Override(int ls);

    // What \ls ls at \ilvl level shows, when the tables say; a level that shows no label is no
    // list at all.
    std::optional<RtfListKind> Kind(int ls, int level) const;

  private:
    std::vector<int> levelFormats_;  // of the \list being read
    std::map<int, std::vector<int>> lists_;
    std::map<int, int> overrides_;  // \ls -> \listid
    int overriddenId_ = 0;
};

}  // namespace tolvane
