#pragma once
// Reads back what a test needs of a printed document's RTF: its table rows (cell edges, cell
// texts, size and boldness of the text), its pictures and its paragraphs outside the tables.

#include <string>
#include <vector>

#include "files/RtfReader.h"

namespace tolvane::test {

struct TableRowRead {
    std::vector<int> Edges;  // \cellx: each cell's right edge in twips
    std::vector<std::string> Texts;
    std::vector<std::string> Controls;  // each cell's run controls, e.g. "\f1\fs20\b"
    bool KeptWithNext = false;          // never left alone at the foot of a page
};

struct PictureRead {
    int GoalWidth = 0;  // twips
    int GoalHeight = 0;
    std::string Bytes;
};

struct ReportRead {
    std::vector<TableRowRead> Rows;
    std::vector<PictureRead> Pictures;
    RtfDocument Outside;   // the paragraphs that are neither table cells nor pictures
    std::string Controls;  // the document's controls before its first paragraph
};

ReportRead ReadReport(const std::string& rtf);

// The plain texts of the paragraphs outside the tables, in order.
std::vector<std::string> OutsideTexts(const ReportRead& report);

}  // namespace tolvane::test
