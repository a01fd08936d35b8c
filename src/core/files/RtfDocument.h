#pragma once
// The rich text of one note, as the notes box shows it: paragraphs with an alignment, each a
// list of runs of equally formatted text. Text is UTF-8; a '\n' inside a run is a line break
// within the paragraph and a '\t' a tab.

#include <optional>
#include <string>
#include <vector>

namespace tolvane {

enum class RtfAlign { Left, Center, Right, Justify };

struct RtfColor {
    int Red = 0;
    int Green = 0;
    int Blue = 0;
    bool operator==(const RtfColor&) const = default;
};

// Character formatting. A run without a colour has the reader's automatic colour.
struct RtfFormat {
    std::string Font = "Arial";
    double Size = 12;  // points; RTF's own default when a file names none
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strike = false;
    std::optional<RtfColor> Color;
    bool operator==(const RtfFormat&) const = default;
};

struct RtfRun {
    std::string Text;
    RtfFormat Format;
    bool operator==(const RtfRun&) const = default;
};

struct RtfParagraph {
    RtfAlign Align = RtfAlign::Left;
    std::vector<RtfRun> Runs;
    bool operator==(const RtfParagraph&) const = default;

    std::string Text() const;
    // Appends text in the given format, joining it to the last run when the format is the same.
    void Append(std::string_view text, const RtfFormat& format);
};

struct RtfDocument {
    std::vector<RtfParagraph> Paragraphs;
    bool operator==(const RtfDocument&) const = default;

    // The text as the notes box gives it for search and replace: paragraphs joined by CR LF,
    // and a line break inside a paragraph written as CR LF too.
    std::string PlainText() const;
};

}  // namespace tolvane
