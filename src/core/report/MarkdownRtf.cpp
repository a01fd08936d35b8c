#include "report/MarkdownRtf.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "files/RtfComposer.h"
#include "report/ReportDocument.h"

namespace tolvane {
namespace {

constexpr std::string_view HeadingFont = "Arial";
constexpr std::string_view CodeFont = "Courier New";
constexpr double BodySize = 11;
constexpr double CodeSize = 10;
constexpr double TableSize = 10;
constexpr double HeadingSizes[] = {18, 14, 12};
// Letter paper less the one-inch side margins of the printed documents.
constexpr double TextWidth = 468;

constexpr std::string_view PageControls =
    "\\paperw12240\\paperh15840\\margl1440\\margr1440\\margt1080\\margb1440\r\n";
constexpr std::string_view CellBorders =
    "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
    "\\clbrdrr\\brdrs\\brdrw10";

RtfFormat Format(std::string_view font, double size, bool bold = false) {
    RtfFormat f;
    f.Font = std::string(font);
    f.Size = size;
    f.Bold = bold;
    return f;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

bool IsBlank(std::string_view c) {
    return c.empty() || c == " " || c == "\t";
}

// Whether a star at pos opens a marked span of `width` stars: a word follows it and a closing
// star that stands after a word comes later.
bool Opens(std::string_view text, size_t pos, size_t width) {
    size_t inner = pos + width;
    if (inner >= text.size() || IsBlank(text.substr(inner, 1))) return false;
    std::string_view mark = text.substr(pos, width);
    for (size_t end = text.find(mark, inner + 1); end != std::string_view::npos;
         end = text.find(mark, end + 1)) {
        if (!IsBlank(text.substr(end - 1, 1))) return true;
    }
    return false;
}

// Text with **bold**, *italic* and `code` as runs in the base format.
RtfParagraph Inline(std::string_view text, const RtfFormat& base) {
    RtfParagraph p;
    bool bold = false, italic = false;
    std::string pending;
    auto format = [&](std::string_view font, double size) {
        RtfFormat f = base;
        f.Font = std::string(font);
        f.Size = size;
        f.Bold = base.Bold || bold;
        f.Italic = base.Italic || italic;
        return f;
    };
    auto flush = [&] {
        if (!pending.empty()) p.Append(pending, format(base.Font, base.Size));
        pending.clear();
    };
    for (size_t i = 0; i < text.size();) {
        char c = text[i];
        if (c == '\\' && i + 1 < text.size() &&
            std::ispunct(static_cast<unsigned char>(text[i + 1]))) {
            pending += text[i + 1];
            i += 2;
        } else if (c == '`' && text.find('`', i + 1) != std::string_view::npos) {
            size_t end = text.find('`', i + 1);
            flush();
            p.Append(text.substr(i + 1, end - i - 1), format(CodeFont, base.Size - 1));
            i = end + 1;
        } else if (text.substr(i, 2) == "**" && (bold || Opens(text, i, 2))) {
            flush();
            bold = !bold;
            i += 2;
        } else if (c == '*' && (italic ? !IsBlank(text.substr(i - 1, 1)) : Opens(text, i, 1))) {
            flush();
            italic = !italic;
            i += 1;
        } else {
            pending += c;
            ++i;
        }
    }
    flush();
    return p;
}

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

int HeadingLevel(std::string_view line) {
    size_t hashes = line.find_first_not_of('#');
    if (hashes == 0 || hashes > 3 || hashes == std::string_view::npos || line[hashes] != ' ')
        return 0;
    return static_cast<int>(hashes);
}

// The marker of a list item ("•" or "3."), and where its text starts; empty when the line is
// no list item.
std::string ItemMarker(std::string_view line, size_t& textStart) {
    if (line.size() > 2 && (line[0] == '-' || line[0] == '*') && line[1] == ' ') {
        textStart = 2;
        return "\xE2\x80\xA2";  // a bullet
    }
    size_t digits = 0;
    while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits]))) ++digits;
    if (digits == 0 || digits + 1 >= line.size() || line[digits] != '.' || line[digits + 1] != ' ')
        return "";
    textStart = digits + 2;
    return std::string(line.substr(0, digits + 1));
}

bool IsTableRow(std::string_view line) {
    line = Trim(line);
    return !line.empty() && line.front() == '|';
}

size_t Indent(std::string_view line) {
    size_t n = line.find_first_not_of(' ');
    return n == std::string_view::npos ? 0 : n;
}

// The cells of a "| a | b |" row; a "\|" stays in its cell.
std::vector<std::string> Cells(std::string_view row) {
    std::vector<std::string> cells;
    std::string cell;
    row = Trim(row);
    if (!row.empty() && row.front() == '|') row.remove_prefix(1);
    if (!row.empty() && row.back() == '|' && !(row.size() > 1 && row[row.size() - 2] == '\\'))
        row.remove_suffix(1);
    for (size_t i = 0; i < row.size(); ++i) {
        if (row[i] == '\\' && i + 1 < row.size() && row[i + 1] == '|') {
            cell += "\\|";
            ++i;
        } else if (row[i] == '|') {
            cells.emplace_back(Trim(cell));
            cell.clear();
        } else {
            cell += row[i];
        }
    }
    cells.emplace_back(Trim(cell));
    return cells;
}

bool IsRule(std::string_view row) {
    return Trim(row).find_first_not_of("|-: ") == std::string_view::npos;
}

class Converter {
  public:
    void Run(const std::vector<std::string_view>& lines);
    std::string Finish() const { return rtf_.Finish(PageControls); }

  private:
    void Heading(std::string_view line, int level);
    void Paragraph(const std::string& text, bool indented);
    void Item(const std::string& marker, const std::string& text, bool nested);
    size_t Table(const std::vector<std::string_view>& lines, size_t first);
    size_t Fenced(const std::vector<std::string_view>& lines, size_t first);

    RtfComposer rtf_;
};

void Converter::Heading(std::string_view line, int level) {
    // Space above sets a section apart; a heading is never left alone at the foot of a page.
    rtf_.Raw(level == 1 ? "\\pard\\keepn\\sb120\\sa240\\ql " : "\\pard\\keepn\\sb240\\sa120\\ql ");
    rtf_.Runs(Inline(Trim(line.substr(static_cast<size_t>(level))),
                     Format(HeadingFont, HeadingSizes[level - 1], true)));
    rtf_.Raw("\\par\r\n");
}

// An indented paragraph belongs to the list item above it and stands in line with its text.
void Converter::Paragraph(const std::string& text, bool indented) {
    rtf_.Raw(indented ? "\\pard\\li720\\sa120\\ql " : "\\pard\\sa120\\ql ");
    rtf_.Runs(Inline(text, Format(ReportDocument::BodyFont, BodySize)));
    rtf_.Raw("\\par\r\n");
}

void Converter::Item(const std::string& marker, const std::string& text, bool nested) {
    // The marker hangs in the margin; the item's lines align after the tab. An item of an item
    // stands one step further in.
    rtf_.Raw(nested ? "\\pard\\fi-360\\li1080\\tx1080\\sa60\\ql "
                    : "\\pard\\fi-360\\li720\\tx720\\sa60\\ql ");
    RtfParagraph p;
    p.Append(marker + "\t", Format(ReportDocument::BodyFont, BodySize));
    for (const RtfRun& run : Inline(text, Format(ReportDocument::BodyFont, BodySize)).Runs)
        p.Append(run.Text, run.Format);
    rtf_.Runs(p);
    rtf_.Raw("\\par\r\n");
}

// The width a column needs so that its longest word is not broken: a generous character width
// of the table's font and the cell's padding.
double WordRoom(const std::string& cell) {
    size_t longest = 0, word = 0;
    for (char c : cell) {
        word = c == ' ' ? 0 : word + 1;
        longest = std::max(longest, word);
    }
    return 6.0 * static_cast<double>(longest) + 10;
}

// Every column gets the room of its longest word; what is left of the text width goes by the
// length of the longest cell, so a column of sentences gets the room and one of numbers stays
// narrow.
std::vector<int> ColumnWidths(const std::vector<std::vector<std::string>>& rows, size_t columns,
                              double width) {
    std::vector<double> room(columns, 20), weight(columns, 1);
    for (const auto& row : rows)
        for (size_t c = 0; c < row.size() && c < columns; ++c) {
            room[c] = std::max(room[c], WordRoom(row[c]));
            weight[c] =
                std::max(weight[c], std::min<double>(40, static_cast<double>(row[c].size())));
        }
    double needed = 0, weights = 0;
    for (size_t c = 0; c < columns; ++c) {
        needed += room[c];
        weights += weight[c];
    }
    double scale = needed > width ? width / needed : 1;
    double spare = std::max(0.0, width - needed);
    std::vector<int> widths;
    for (size_t c = 0; c < columns; ++c)
        widths.push_back(Twips(room[c] * scale + spare * weight[c] / weights));
    return widths;
}

size_t Converter::Table(const std::vector<std::string_view>& lines, size_t first) {
    std::vector<std::vector<std::string>> rows;
    size_t i = first;
    // A table under a list item stands in line with the item's text.
    bool indented = Indent(lines[first]) >= 2;
    bool headed = i + 1 < lines.size() && IsTableRow(lines[i + 1]) && IsRule(lines[i + 1]);
    for (; i < lines.size() && IsTableRow(lines[i]); ++i)
        if (!(headed && i == first + 1)) rows.push_back(Cells(lines[i]));
    size_t columns = 0;
    for (const auto& row : rows) columns = std::max(columns, row.size());
    std::vector<int> widths = ColumnWidths(rows, columns, indented ? TextWidth - 36 : TextWidth);
    for (size_t r = 0; r < rows.size(); ++r) {
        bool heading = headed && r == 0;
        // The heading row is repeated on each page the table runs onto.
        std::string row = indented ? "\\trowd\\trgaph72\\trleft720" : "\\trowd\\trgaph72\\trleft0";
        row += heading ? "\\trhdr\\trkeep" : "\\trkeep";
        int right = indented ? 720 : 0;
        for (int w : widths) {
            right += w;
            row += std::string(CellBorders) + "\\cellx" + std::to_string(right);
        }
        rtf_.Raw(row + "\r\n");
        for (size_t c = 0; c < columns; ++c) {
            rtf_.Raw(heading ? "\\pard\\intbl\\keepn\\ql " : "\\pard\\intbl\\ql ");
            std::string text = c < rows[r].size() ? rows[r][c] : std::string();
            rtf_.Runs(Inline(text, Format(ReportDocument::BodyFont, TableSize, heading)));
            rtf_.Raw("\\cell\r\n");
        }
        rtf_.Raw("\\row\r\n");
    }
    // Room between the table and what follows.
    rtf_.Raw("\\pard\\sa60\\ql \\par\r\n");
    return i;
}

size_t Converter::Fenced(const std::vector<std::string_view>& lines, size_t first) {
    size_t i = first + 1;
    for (; i < lines.size() && !Trim(lines[i]).starts_with("```"); ++i) {
        bool last = i + 1 >= lines.size() || Trim(lines[i + 1]).starts_with("```");
        rtf_.Raw(last ? "\\pard\\li360\\sa120\\ql " : "\\pard\\li360\\keepn\\ql ");
        RtfParagraph p;
        p.Append(lines[i], Format(CodeFont, CodeSize));
        rtf_.Runs(p);
        rtf_.Raw("\\par\r\n");
    }
    return i + 1;
}

void Converter::Run(const std::vector<std::string_view>& lines) {
    std::string paragraph, marker;
    bool indented = false;
    auto flush = [&] {
        if (!marker.empty())
            Item(marker, paragraph, indented);
        else if (!paragraph.empty())
            Paragraph(paragraph, indented);
        paragraph.clear();
        marker.clear();
    };
    auto join = [&paragraph](std::string_view text) {
        if (!paragraph.empty()) paragraph += ' ';
        paragraph += Trim(text);
    };
    for (size_t i = 0; i < lines.size();) {
        std::string_view line = lines[i];
        size_t textStart = 0;
        if (Trim(line).empty()) {
            flush();
            ++i;
        } else if (Trim(line).starts_with("```")) {
            flush();
            i = Fenced(lines, i);
        } else if (int level = HeadingLevel(line)) {
            flush();
            Heading(line, level);
            ++i;
        } else if (IsTableRow(line)) {
            flush();
            i = Table(lines, i);
        } else if (std::string m = ItemMarker(Trim(line), textStart); !m.empty()) {
            flush();
            marker = m;
            indented = Indent(line) >= 2;
            join(Trim(line).substr(textStart));
            ++i;
        } else {
            if (paragraph.empty()) indented = Indent(line) >= 2;
            // An indented line continues a list item; any other line continues the paragraph
            // (and after an item, where no blank line came between, the item too).
            join(line);
            ++i;
        }
    }
    flush();
}

}  // namespace

std::string MarkdownToRtf(std::string_view markdown) {
    Converter converter;
    converter.Run(Lines(markdown));
    return converter.Finish();
}

}  // namespace tolvane
