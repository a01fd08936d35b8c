#pragma once
// A replacement inside a rich-text note, placed by the note's plain text (as search finds it):
// the runs around the replaced text keep their fonts and styles, and the new text takes the
// format of the first character it replaces.

#include <cstddef>
#include <string_view>

#include "files/RtfDocument.h"

namespace tolvane {

// Replaces length characters of the plain text from plainPos with `with`. Returns false, and
// leaves the note as it was, when that stretch is not inside one paragraph's text.
bool ReplaceInNote(RtfDocument& note, size_t plainPos, size_t length, std::string_view with);

}  // namespace tolvane
