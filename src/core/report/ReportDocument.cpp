#include "report/ReportDocument.h"

#include <cmath>

namespace tolvane {
namespace {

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
constexpr std::string_view CellBorders =
    "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
    "\\clbrdrr\\brdrs\\brdrw10";

void AppendHex(std::string& out, std::string_view bytes) {
    static constexpr char Digits[] = "0123456789abcdef";
    for (size_t i = 0; i < bytes.size(); ++i) {
        auto b = static_cast<unsigned char>(bytes[i]);
        out += Digits[b >> 4];
        out += Digits[b & 15];
        if (i % 64 == 63) out += "\r\n";
    }
}

}  // namespace

int Twips(double points) {
    return static_cast<int>(std::lround(points * 20));
}

void ReportDocument::Heading(std::string_view text, double size) {
    rtf_.Paragraph(Line(text, "Arial", size, true));
}

void ReportDocument::TableRow(const std::vector<ReportCell>& cells, double size, bool bold,
                              bool keepWithNext) {
    std::string row = "\\trowd\\trgaph54\\trleft0\\trkeep";
    if (keepWithNext) row += "\\trkeepfollow";
    int right = 0;
    for (const ReportCell& cell : cells) {
        right += Twips(cell.Width);
        row += std::string(CellBorders) + "\\cellx" + std::to_string(right);
    }
    row += "\r\n";
    rtf_.Raw(row);
    for (const ReportCell& cell : cells) {
        rtf_.Raw(keepWithNext ? "\\pard\\intbl\\keepn\\ql " : "\\pard\\intbl\\ql ");
        rtf_.Runs(Line(cell.Text, BodyFont, size, bold));
        rtf_.Raw("\\cell\r\n");
    }
    rtf_.Raw("\\row\r\n");
}

void ReportDocument::Text(std::string_view text, double size) {
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        rtf_.Paragraph(Line(line, BodyFont, size, false));
        start = end + 1;
    }
}

void ReportDocument::LineBreak() {
    rtf_.Raw("\\pard\\ql \\par\r\n");
}

void ReportDocument::Note(const RtfDocument& note) {
    for (const RtfParagraph& paragraph : note.Paragraphs) rtf_.Paragraph(paragraph);
}

void ReportDocument::Picture(const ReportPicture& picture) {
    std::string pict = "\\pard\\ql {\\pict\\pngblip\\picw" + std::to_string(picture.PixelWidth) +
                       "\\pich" + std::to_string(picture.PixelHeight) + "\\picwgoal" +
                       std::to_string(Twips(picture.WidthPoints)) + "\\pichgoal" +
                       std::to_string(Twips(picture.HeightPoints)) + "\r\n";
    AppendHex(pict, picture.Png);
    pict += "}\\par\r\n";
    rtf_.Raw(pict);
    ++pictures_;
}

std::string ReportDocument::Finish() const {
    return rtf_.Finish(PageControls);
}

}  // namespace tolvane
