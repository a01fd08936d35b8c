#pragma once
// Import Text File: a tab-delimited text file, such as a spreadsheet saves, adds one record
// per line to the Variables Library (nine columns) or the Worksheet (three columns). Only tabs
// separate the columns; a line with too few of them is skipped, and a message after the import
// tells how many records were read and which lines were skipped.

#include <string_view>

#include "files/FileSession.h"

namespace tolvane {

void VarImport(FileSession& s);
void WorkImport(FileSession& s);

inline constexpr std::string_view VarImportMessage =
    "A text file formatted with nine columns (Excel tab delimited), will be imported\r\n"
    "into the Name, Description, Minimum, Maximum, Scale, Samples, Peaking, Skew, and Type "
    "columns of the Library";
inline constexpr std::string_view WorkImportMessage =
    "A text file formatted with three columns (Excel tab delimited), will be imported into the "
    "Name, Description, and Formula columns of the Worksheet";

}  // namespace tolvane
