#pragma once
// What the Worksheet's distribution picture and its labels and limit adjusters show; the
// desktop draws it, tests record it.

#include "windows/WorksheetPicture.h"

namespace tolvane {

class PictureView {
  public:
    virtual ~PictureView() = default;
    // Setting the adjusters here may report them moved: the controller ignores those reports.
    virtual void ShowPicture(const WorksheetPicture& picture) = 0;
    // After an adjuster moved, the grid's cursor goes to the limit's column.
    virtual void SelectLimitColumn(int column) = 0;
    // After the ALERT threshold was set, the grid takes the focus again.
    virtual void FocusGrid() = 0;
};

}  // namespace tolvane
