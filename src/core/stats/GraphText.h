#pragma once
// The graphs of a Worksheet record, kept as text in its GraphText field: one entry per graph,
//   "&" scan "@" scale "@" varname "@" varnum "@" graphnum "@" varmin "@" varmax "@" N "@" "0"
//   "@" recname "@" recmin "@" recmax, then N times "@" low "@" high "@" mid, then "@#".
// Numbers are plain number text (up to 15 significant digits, "1E+30" for large ones).

#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

struct GraphEntry {
    int Scan = 0;             // scan variable of the calculation, 0 for none
    std::string Scale = "0";  // "0" linear, "1" logarithmic
    std::string VarName;
    int VarNum = 0;
    int GraphNum = 0;  // 1 for the record's first graph
    double VarMin = 0;
    double VarMax = 0;
    int N = 0;  // sample values of the variable
    std::string RecName;
    double RecMin = 0;
    double RecMax = 0;
    // Per sample index, lowest, highest and middle result; a parsed entry holds as many as its
    // text has, at most N.
    std::vector<double> Low, High, Mid;

    bool Complete() const { return N > 0 && Low.size() == static_cast<size_t>(N); }
};

// The text of one entry; its N and its curves' sizes are taken from Low (High and Mid as long).
std::string GraphEntryText(const GraphEntry& entry);

// Reads every entry of a GraphText. Tolerant: a field that is not a number reads as 0, missing
// fields leave an entry short (not Complete), and nothing read from the text sizes a buffer
// beyond what the text holds.
std::vector<GraphEntry> ParseGraphText(std::string_view text);

// The number of graphs in a GraphText: its "&" characters.
int GraphCount(std::string_view text);

}  // namespace tolvane
