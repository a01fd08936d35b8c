#pragma once
// Notes as plain text: old documents keep their notes as text, the worst-case records get a
// written list of values, and search and replace works on the text of a note.

#include <string>
#include <string_view>

namespace tolvane {

// One paragraph per line (CR LF, CR or LF end a line), every character in the given font.
std::string PlainTextToRtf(std::string_view text, std::string_view font, double size = 10);

// The text of a note with its paragraphs joined by CR LF; formatting is dropped.
std::string RtfToPlainText(std::string_view rtf);

}  // namespace tolvane
