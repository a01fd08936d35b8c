#pragma once
// Append: all records of another document of the same kind, with their notes, go after the
// open document's last record. The open document keeps its own name and folder.

#include <string_view>

#include "files/FileSession.h"

namespace tolvane {

// kind is "Work", "Var" or "Eq": asks for the file to append and appends its records.
void AppendDocument(FileSession& s, std::string_view kind);

// The Append commands of the three windows: they say what will happen first, and Cancel there
// ends the command.
void WorkAppend(FileSession& s);
void VarAppend(FileSession& s);
void EqAppend(FileSession& s);

// Worksheets saved before version 5 keep their records in another layout; they are refused
// with this text after the file's path.
inline constexpr std::string_view OldWorksheetAppendMessage =
    " was saved by an older version of the program. Open it and save it again, then append it.";

// The number of the last record that is not blank; 0 for a document without records.
template <class Table>
int LastUsedRecord(Table& table) {
    int count = table.MaxCalc();
    return (count == 1 && table[1].IsBlank()) ? 0 : count;
}

}  // namespace tolvane
