#pragma once
// The fixed documents (the manual, the welcome text, the report template) are written as plain
// Markdown, easy to edit, and turned into the RTF the word processors open under a .doc name.
//
// The Markdown understood: "#", "##" and "###" headings; paragraphs (lines joined until a blank
// line); "- " or "* " bullet items and "1. " numbered items, continued on indented lines;
// tables of "|" rows whose second row is the "|---|" rule; ``` fenced blocks in a fixed-width
// font; and inside text **bold**, *italic* and `code` (fixed width). A star only marks when it
// stands against a word ("2 * 3" is left alone), and ^ is only a character, so the formulas the
// manual quotes stay as typed. A backslash before a punctuation mark keeps it as it is. An
// underscore is only a character, so names such as Vout_MIN stay whole.

#include <string>
#include <string_view>

namespace tolvane {

std::string MarkdownToRtf(std::string_view markdown);

}  // namespace tolvane
