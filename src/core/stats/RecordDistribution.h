#pragma once
// What the picture of a Worksheet record's distribution shows, worked out without drawing
// anything, and what working it out does to the record: the probability outside the limits is
// taken afresh from the drawn distribution, a peaking outside 1..200 falls back to 2.8, a
// constant result already judged ALERT counts as certainly outside, and the status word is
// recomputed. Every record calculation ends with it, whether or not a window shows the picture,
// so the command line and the desktop agree.

#include <string>

#include "stats/DistributionModel.h"

namespace tolvane {

class Workspace;

struct LimitMarker {
    bool Shown = false;
    int Scroll = 0;  // limit scroll bar, 0..100
};

struct RecordPicture {
    bool Drawn = false;  // the bars can be drawn
    // "Distribution Not Available" for a range whose bars could not be worked out, so that the
    // picture does not keep the bars it showed before.
    std::string NotAvailableText;
    DistributionBarsResult Bars;
    LimitMarker MinMarker, MaxMarker;
    // For a constant result: "\n\n\n" Name " is a Constant = " value, plus "\n\nALERT 100%"
    // when it is outside a limit. Empty otherwise.
    std::string ConstantText;
    bool ConstantAlert = false;
};

// Scroll position of a limit marker: where the limit lies on a bar of 0..100 that reaches a
// little beyond both ends of the result's range.
int LimitScrollValue(double limit, double minimum, double resultRange);

RecordPicture RecordDistribution(Workspace& ws, int rec);

}  // namespace tolvane
