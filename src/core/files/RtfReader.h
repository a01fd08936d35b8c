#pragma once
// Reads RTF as written by word processors and rich-text boxes into the notes model. Anything
// the model cannot hold (styles, tables, pictures, fields' instructions, unknown control words
// and groups) is passed over; no input stops the reader, makes it loop or nest without bound.

#include <string_view>

#include "files/RtfDocument.h"

namespace tolvane {

// Input that does not start with "{\rtf" is taken as plain text (UTF-8 when it is valid UTF-8,
// Windows-1252 otherwise), as a notes box loads such a file.
RtfDocument ReadRtf(std::string_view rtf);

}  // namespace tolvane
