#pragma once
// Stored graphs for the graph tests: entries as a calculation writes them.

#include <string>
#include <vector>

#include "stats/GraphText.h"

namespace tolvane::test {

// A graph of varName over varMin..varMax with n samples, the result rising from recMin to
// recMax across them (low a tenth of the range under high, mid between).
inline GraphEntry RisingGraph(const std::string& varName, int varNum, int graphNum, int n,
                              double varMin = 1, double varMax = 5, double recMin = 0,
                              double recMax = 10, int scan = 0, const char* scale = "0") {
    GraphEntry e;
    e.Scan = scan;
    e.Scale = scale;
    e.VarName = varName;
    e.VarNum = varNum;
    e.GraphNum = graphNum;
    e.VarMin = varMin;
    e.VarMax = varMax;
    e.N = n;
    e.RecName = "Gain";
    e.RecMin = recMin;
    e.RecMax = recMax;
    const double range = recMax - recMin;
    for (int k = 0; k < n; ++k) {
        double high = recMin + range * (k + 1) / n;
        double low = high - range / 10;
        e.Low.push_back(low);
        e.High.push_back(high);
        e.Mid.push_back(0.5 * (low + high));
    }
    return e;
}

}  // namespace tolvane::test
