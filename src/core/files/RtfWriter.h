#pragma once
// Writes a note as standard RTF that word processors open: a header with the code page, a font
// table and a colour table, then one paragraph group after another. Characters outside
// Windows-1252 are written as \uN with "?" for readers without Unicode.

#include <string>

#include "files/RtfDocument.h"

namespace tolvane {

std::string WriteRtf(const RtfDocument& doc);

}  // namespace tolvane
