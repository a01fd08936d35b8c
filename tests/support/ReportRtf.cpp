/*
 * Takes a report's RTF apart by string search. The leading controls run up to the first \pard,
 * each table row runs from \trowd to \row, and each picture group is read separately. All the
 * remaining text is parsed as RTF on its own. A row is split into its cell edges from \cellx, a
 * keep-with-next flag and, for each \pard\intbl cell, its text and run controls. The search relies
 * on the exact layout the report writer emits, such as CR LF after \cell and \row.
 */
#include "support/ReportRtf.h"

#include <cstdlib>

namespace tolvane::test {
namespace {

int NumberAfter(const std::string& text, const std::string& word, size_t from = 0) {
    size_t p = text.find(word, from);
    // Gives -1 when the word is absent; atoi reads the digits right after it, so "\picwgoal1440"
    // gives 1440.
    return p == std::string::npos ? -1 : std::atoi(text.c_str() + p + word.size());
}

std::string FromHex(const std::string& hex) {
    std::string bytes;
    std::string digits;
    // Non-hex characters such as the CR LF line breaks are dropped first, then the digits are
    // taken in pairs; an odd trailing digit is ignored.
    for (char c : hex)
        if (std::isxdigit(static_cast<unsigned char>(c))) digits += c;
    for (size_t i = 0; i + 1 < digits.size(); i += 2)
        bytes += static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16));
    return bytes;
}

// The text of one run group "{\f0\fs20\b text}", which may sit in a group of its own
// ("{\charscalex80{\f0\fs12 text}}"): the controls of both are the cell's.
std::string CellText(const std::string& cell, std::string& controls) {
    size_t open = cell.find('{');
    if (open == std::string::npos) return "";
    size_t blank = cell.find(' ', open);
    controls.clear();
    // The controls are the text from the first brace to the first blank with inner braces removed,
    // so "{\charscalex80{\f0\fs12 text}}" gives "\charscalex80\f0\fs12".
    for (char c : cell.substr(open + 1, blank - open - 1))
        if (c != '{') controls += c;
    // The cell is wrapped as a minimal RTF document so the RTF reader handles escapes; only its
    // first paragraph is used.
    RtfDocument doc = ReadRtf("{\\rtf1 " + cell + "}");
    return doc.Paragraphs.empty() ? "" : doc.Paragraphs[0].Text();
}

TableRowRead ReadRow(const std::string& row) {
    TableRowRead read;
    for (size_t p = row.find("\\cellx"); p != std::string::npos; p = row.find("\\cellx", p + 1))
        read.Edges.push_back(std::atoi(row.c_str() + p + 6));
    read.KeptWithNext = row.find("\\trkeepfollow") != std::string::npos;
    const std::string start = "\\pard\\intbl";
    for (size_t p = row.find(start); p != std::string::npos; p = row.find(start, p + 1)) {
        // Cell text begins after "\ql " (4 characters) and ends at the cell mark followed by CR
        // LF.
        size_t text = row.find("\\ql ", p) + 4;
        size_t end = row.find("\\cell\r\n", p);
        std::string controls;
        read.Texts.push_back(CellText(row.substr(text, end - text), controls));
        read.Controls.push_back(controls);
    }
    return read;
}

}  // namespace

ReportRead ReadReport(const std::string& rtf) {
    ReportRead report;
    // Everything before the first paragraph is the document's header controls, and it also starts
    // the outside text.
    std::string outside = rtf.substr(0, rtf.find("\\pard"));
    report.Controls = outside;
    size_t pos = outside.size();
    while (pos < rtf.size()) {
        size_t row = rtf.find("\\trowd", pos);
        size_t pict = rtf.find("{\\pict", pos);
        // Whichever of a row or a picture comes first is handled next, after the text up to it is
        // added to the outside text. When neither remains, the rest of the text is added and the
        // loop ends.
        size_t next = std::min(row, pict);
        outside += rtf.substr(pos, next == std::string::npos ? std::string::npos : next - pos);
        if (next == std::string::npos) break;
        if (next == row) {
            size_t end = rtf.find("\\row\r\n", row);
            report.Rows.push_back(ReadRow(rtf.substr(row, end - row)));
            // 6 skips "\row" and its CR LF.
            pos = end + 6;
        } else {
            // The first closing brace after the picture ends the group. Its hex data starts at the
            // group's first CR LF, after the size controls.
            size_t end = rtf.find('}', pict);
            std::string group = rtf.substr(pict, end - pict);
            PictureRead read{NumberAfter(group, "\\picwgoal"), NumberAfter(group, "\\pichgoal"),
                             FromHex(group.substr(group.find("\r\n")))};
            report.Pictures.push_back(read);
            pos = end + 1;
        }
    }
    report.Outside = ReadRtf(outside);
    return report;
}

std::vector<std::string> OutsideTexts(const ReportRead& report) {
    std::vector<std::string> texts;
    for (const RtfParagraph& p : report.Outside.Paragraphs) texts.push_back(p.Text());
    return texts;
}

}  // namespace tolvane::test
