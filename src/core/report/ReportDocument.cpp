/*
 * Keeps one document in two renditions at once: every adding method writes RTF through the
 * composer and HTML into a string. The HTML needs an explicit table: the first table row opens it,
 * and inTable_ marks it open. Every other kind of content calls EndTable first, so the table
 * closes before the paragraph, note or picture that follows it. Pictures are kept in order, and
 * the HTML refers to them by index. Finish wraps the RTF with the page controls, and Html wraps
 * the body without changing any state.
 */
#include "report/ReportDocument.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "report/CellFit.h"

namespace tolvane {
namespace {

// In twips, 12240 by 15840 is 8.5 by 11 inches; 1440 is 72 points and 1080 is 54 points.
constexpr std::string_view PageControls =
    "\\paperw12240\\paperh15840\\margl1440\\margr1440\\margt1080\\margb1440\r\n";

RtfParagraph Line(std::string_view text, std::string_view font, double size, bool bold) {
    RtfFormat format;
    format.Font = std::string(font);
    format.Size = size;
    format.Bold = bold;
    RtfParagraph p;
    p.Append(text, format);
    return p;
}

// Single lines round every cell, as a new table in the word processor has them.
const std::string& CellBorders() {
    // Built once, on first use, and shared by every cell of every row.
    static const std::string borders = [] {
        const std::string line = "\\brdrs\\brdrw" + std::to_string(CellBorderTwips);
        return "\\clbrdrt" + line + "\\clbrdrl" + line + "\\clbrdrb" + line + "\\clbrdrr" + line;
    }();
    return borders;
}

void AppendHex(std::string& out, std::string_view bytes) {
    // Each byte becomes two lowercase hex digits, high half first (0xA7 gives "a7"), with CR LF
    // after every 64 bytes, so each line holds 128 digits.
    static constexpr char Digits[] = "0123456789abcdef";
    for (size_t i = 0; i < bytes.size(); ++i) {
        auto b = static_cast<unsigned char>(bytes[i]);
        out += Digits[b >> 4];
        out += Digits[b & 15];
        if (i % 64 == 63) out += "\r\n";
    }
}

int Pixels(double points) {
    // 72 points give 96 pixels; 100 points give 133.33, rounded to 133.
    return static_cast<int>(std::lround(points * ReportDocument::HtmlPixelsPerPoint));
}

// Text as HTML: the markup characters escaped and a '\n' a line break; blanks and tabs are kept
// by the paragraphs' white-space rule.
std::string Escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\n':
                out += "<br />";
                break;
            // A CR is dropped, so CR LF yields a single break.
            case '\r':
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string SizeText(double size) {
    char buf[32];
    // %g drops trailing zeros: 12 gives "12", and 10.5 gives "10.5".
    std::snprintf(buf, sizeof buf, "%g", size);
    return buf;
}

std::string Style(const RtfFormat& f) {
    std::string style = "font-family:'" + Escaped(f.Font) + "'; font-size:" + SizeText(f.Size) +
                        "pt; font-weight:" + (f.Bold ? "bold" : "normal");
    if (f.Italic) style += "; font-style:italic";
    // Underline and strike share one text-decoration value when both are set.
    if (f.Underline || f.Strike)
        style += std::string("; text-decoration:") + (f.Underline ? " underline" : "") +
                 (f.Strike ? " line-through" : "");
    if (f.Color) {
        char buf[16];
        // Each component is held to 0..255, so a red of 300 is written as ff.
        std::snprintf(buf, sizeof buf, "#%02x%02x%02x", std::clamp(f.Color->Red, 0, 255),
                      std::clamp(f.Color->Green, 0, 255), std::clamp(f.Color->Blue, 0, 255));
        style += std::string("; color:") + buf;
    }
    return style;
}

std::string_view AlignName(RtfAlign align) {
    switch (align) {
        case RtfAlign::Center:
            return "center";
        case RtfAlign::Right:
            return "right";
        case RtfAlign::Justify:
            return "justify";
        default:
            return "left";
    }
}

std::string HtmlRuns(const RtfParagraph& p) {
    std::string out;
    for (const RtfRun& run : p.Runs)
        out += "<span style=\"" + Style(run.Format) + "\">" + Escaped(run.Text) + "</span>";
    // An empty paragraph keeps its line, as in the word processor.
    return out.empty() || p.Text().empty() ? out + "&nbsp;" : out;
}

// A cell whose text had to be narrowed begins with the anchor "scale:N" (the per cent), which the
// PDF layout reads: HTML has no character scaling of its own.
std::string HtmlCell(const RtfParagraph& p, const CellFit& fit) {
    // At full width no anchor is added; a scale of 85 wraps the runs in an anchor named
    // "scale:85".
    if (fit.Scale == 100) return HtmlRuns(p);
    return "<a name=\"" + std::string(ReportDocument::ScaleAnchor) + std::to_string(fit.Scale) +
           "\">" + HtmlRuns(p) + "</a>";
}

std::string HtmlParagraph(const RtfParagraph& p) {
    return "<p align=\"" + std::string(AlignName(p.Align)) +
           "\" style=\"margin:0; white-space:pre-wrap\">" + HtmlRuns(p) + "</p>\n";
}

}  // namespace

int Twips(double points) {
    // 12.5 points give 250 twips.
    return static_cast<int>(std::lround(points * 20));
}

void ReportDocument::EndTable() {
    // A table is closed only when one is open, so repeated calls add nothing.
    if (inTable_) html_ += "</table>\n";
    inTable_ = false;
}

void ReportDocument::Heading(std::string_view text, double size) {
    RtfParagraph line = Line(text, "Arial", size, true);
    rtf_.Paragraph(line);
    EndTable();
    html_ += HtmlParagraph(line);
}

void ReportDocument::TableRow(const std::vector<ReportCell>& cells, double size, bool bold,
                              bool keepWithNext) {
    // \trkeep keeps the row on one page, and \trgaph sets the gap between the cell text and the
    // cell's edges.
    std::string row = "\\trowd\\trgaph" + std::to_string(CellGapTwips) + "\\trleft0\\trkeep";
    if (keepWithNext) row += "\\trkeepfollow";
    int right = 0;
    for (const ReportCell& cell : cells) {
        // \cellx takes each cell's right edge measured from the row's left, so widths accumulate:
        // cells of 25 and 60 points give 500 and 1700.
        right += Twips(cell.Width);
        row += CellBorders() + "\\cellx" + std::to_string(right);
    }
    row += "\r\n";
    rtf_.Raw(row);
    std::vector<CellFit> fits;
    for (const ReportCell& cell : cells) {
        // Each cell's fit is computed once and kept, so the HTML uses the same size and scale as
        // the RTF.
        CellFit fit = FitCell(cell.Text, cell.Width, size, bold, cell.Whole);
        fits.push_back(fit);
        rtf_.Raw(keepWithNext ? "\\pard\\intbl\\keepn\\ql " : "\\pard\\intbl\\ql ");
        // The narrowing sits in its own group, closed before \cell, so it ends with the cell.
        if (fit.Scale < 100) rtf_.Raw("{\\charscalex" + std::to_string(fit.Scale));
        rtf_.Runs(Line(cell.Text, BodyFont, fit.Size, bold));
        rtf_.Raw(fit.Scale < 100 ? "}\\cell\r\n" : "\\cell\r\n");
    }
    rtf_.Raw("\\row\r\n");

    // The first row after other content opens the table, and later rows join it until EndTable.
    if (!inTable_)
        html_ +=
            "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" "
            "style=\"border-collapse:collapse; border-color:#000000; "
            "border-style:solid\">\n";
    inTable_ = true;
    html_ += "<tr>";
    for (size_t c = 0; c < cells.size(); ++c)
        html_ += "<td width=\"" + std::to_string(Pixels(cells[c].Width)) + "\" valign=\"top\">" +
                 HtmlCell(Line(cells[c].Text, BodyFont, fits[c].Size, bold), fits[c]) + "</td>";
    html_ += "</tr>\n";
}

void ReportDocument::Text(std::string_view text, double size) {
    size_t start = 0;
    // The loop runs while start is within or at the end of the text: "a\nb" gives two paragraphs,
    // "a\n" gives "a" and an empty one, and empty text gives one empty paragraph.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        RtfParagraph paragraph = Line(line, BodyFont, size, false);
        rtf_.Paragraph(paragraph);
        // EndTable only closes the HTML table; it leaves the RTF untouched.
        EndTable();
        html_ += HtmlParagraph(paragraph);
        start = end + 1;
    }
}

void ReportDocument::LineBreak() {
    rtf_.Raw("\\pard\\ql \\par\r\n");
    EndTable();
    html_ += "<p style=\"margin:0; font-size:12pt\">&nbsp;</p>\n";
}

void ReportDocument::Note(const RtfDocument& note) {
    EndTable();
    for (const RtfParagraph& paragraph : note.Paragraphs) {
        rtf_.Paragraph(paragraph);
        html_ += HtmlParagraph(paragraph);
    }
}

void ReportDocument::Picture(const ReportPicture& picture) {
    std::string pict = "\\pard\\ql {\\pict\\pngblip\\picw" + std::to_string(picture.PixelWidth) +
                       "\\pich" + std::to_string(picture.PixelHeight) + "\\picwgoal" +
                       std::to_string(Twips(picture.WidthPoints)) + "\\pichgoal" +
                       std::to_string(Twips(picture.HeightPoints)) + "\r\n";
    AppendHex(pict, picture.Png);
    pict += "}\\par\r\n";
    rtf_.Raw(pict);
    EndTable();
    // The index is taken before push_back, so the first picture is picture:0, its place in
    // Pictures().
    html_ += "<p style=\"margin:0\"><img src=\"picture:" + std::to_string(pictures_.size()) +
             "\" width=\"" + std::to_string(Pixels(picture.WidthPoints)) + "\" height=\"" +
             std::to_string(Pixels(picture.HeightPoints)) + "\" /></p>\n";
    pictures_.push_back(picture);
}

std::string ReportDocument::Finish() const {
    return rtf_.Finish(PageControls);
}

std::string ReportDocument::Html() const {
    // An open table is closed only in the returned text, while html_ and inTable_ stay as they
    // are, so more rows can still follow.
    return "<html><body style=\"font-family:'" + std::string(BodyFont) + "'; font-size:12pt\">\n" +
           html_ + (inTable_ ? "</table>\n" : "") + "</body></html>\n";
}

}  // namespace tolvane
