#pragma once
// The plain data of a Worksheet record's distribution picture and the labels around it: what a
// window, a screenshot or a report draws, worked out once from the record.

#include <array>
#include <optional>
#include <string>

#include "stats/DistributionModel.h"
#include "stats/StatusLabel.h"
#include "windows/PictureLayout.h"

namespace tolvane {

class Workspace;
class Ui;

struct PictureLimit {
    bool Shown = false;  // the marker, its caption, the value and the adjuster
    TwipsRect Marker;
    std::string Value;  // the limit as the grid shows it
    int Scroll = 0;     // the adjuster, 0..100
};

struct WorksheetPicture {
    std::string FrameCaption;  // "Analysis Summary for " + name (or row number)
    bool BarsShown = false;
    std::array<TwipsRect, DistributionBarCount> Bars{};
    int AverageX = 0;  // where the average lies under the bars
    std::string Name;  // centred over the bars at picture::NameCentre
    PictureLimit MinLimit, MaxLimit;

    // The text label: shown instead of the bars, or over them without a background for the
    // approximation note.
    bool TextShown = false;
    bool TextOverBars = false;
    bool TextAlert = false;  // red: a constant result outside a limit
    std::string Text;

    std::string MinText, MaxText, AverageText, StdDevText, TypicalText;
    bool TypicalShown = false;
    StatusLabels Status;
};

// Works out record rec's picture; like every drawing of it, this takes the probability outside
// the limits afresh and sets the record's status word.
WorksheetPicture MakeWorksheetPicture(Workspace& ws, Ui& ui, int rec);

// Whether rec's formula uses a Dynamic variable whose worst cases are made into records, found
// without disturbing a calculation that may be under way.
bool FormulaHasDynamic(Workspace& ws, Ui& ui, int rec);

}  // namespace tolvane
