#pragma once
// The rich text of one note, as the notes box shows it: paragraphs with an alignment, each a
// list of runs of equally formatted text. Text is UTF-8; a '\n' inside a run is a line break
// within the paragraph and a '\t' a tab. A paragraph may be an item of a bullet or numbered
// list, or a row of a table whose cells hold runs of their own.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

enum class RtfAlign { Left, Center, Right, Justify };

struct RtfColor {
    int Red = 0;
    int Green = 0;
    int Blue = 0;
    bool operator==(const RtfColor&) const = default;
};

// Raised text (10³) and lowered text (V_out, R₁).
enum class RtfBaseline { Normal, Super, Sub };

// Which of a word processor's three fonts a run's text is set in: the Western one, the East Asian
// one (Chinese, Japanese, Korean) or the one of right-to-left scripts (Arabic, Hebrew).
enum class RtfScript { Western, Asian, RightToLeft };

// The font of an Asian or right-to-left run; a Size of 0 is the run's own size.
struct RtfScriptFont {
    std::string Font;
    double Size = 0;
    bool Bold = false;
    bool Italic = false;
    bool operator==(const RtfScriptFont&) const = default;
};

// Character formatting. A run without a colour has the reader's automatic colour. Font, Size,
// Bold and Italic are the Western font's; an Asian or right-to-left run shows in its ScriptFont
// when it has one.
struct RtfFormat {
    std::string Font = "Arial";
    double Size = 12;  // points; RTF's own default when a file names none
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strike = false;
    std::optional<RtfColor> Color;
    RtfBaseline Baseline = RtfBaseline::Normal;
    RtfScript Script = RtfScript::Western;
    std::optional<RtfScriptFont> ScriptFont;
    bool operator==(const RtfFormat&) const = default;
};

struct RtfRun {
    std::string Text;
    RtfFormat Format;
    bool operator==(const RtfRun&) const = default;
};

// Appends text in the given format, joining it to the last run when the format is the same.
void AppendRun(std::vector<RtfRun>& runs, std::string_view text, const RtfFormat& format);

enum class RtfListKind { None, Bullet, Numbered };

// One cell of a table row. Width is in twips (1/1440 inch).
struct RtfCell {
    // For a cell whose file gives it no width; and the widest a cell can be (22 inches, the
    // widest page word processors take).
    static constexpr int DefaultWidth = 2000;
    static constexpr int MaxWidth = 31680;

    std::vector<RtfRun> Runs;
    int Width = DefaultWidth;
    bool operator==(const RtfCell&) const = default;

    std::string Text() const;
};

struct RtfParagraph {
    RtfAlign Align = RtfAlign::Left;
    bool RightToLeft = false;  // the paragraph reads from the right
    RtfListKind List = RtfListKind::None;
    int ListLevel = 0;  // 0 to 8: how deep in its list the item is
    std::vector<RtfRun> Runs;
    // A paragraph with cells is a row of a table and has no runs of its own; rows that follow
    // one another make one table.
    std::vector<RtfCell> Cells;
    bool operator==(const RtfParagraph&) const = default;

    bool IsRow() const { return !Cells.empty(); }
    // A row's text is its cells' joined by tabs.
    std::string Text() const;
    void Append(std::string_view text, const RtfFormat& format) { AppendRun(Runs, text, format); }
};

struct RtfDocument {
    std::vector<RtfParagraph> Paragraphs;
    bool operator==(const RtfDocument&) const = default;

    // The text as the notes box gives it for search and replace: paragraphs joined by CR LF,
    // and a line break inside a paragraph written as CR LF too.
    std::string PlainText() const;
};

}  // namespace tolvane
