#pragma once
// A picture view for tests: keeps every picture shown and what the window was told to do, and
// can report the adjusters moved while a picture is being shown, as a scroll bar whose value is
// set by the program does.

#include <functional>
#include <vector>

#include "windows/PictureView.h"

namespace tolvane::test {

class RecordingPictureView : public PictureView {
  public:
    std::vector<WorksheetPicture> shown;
    std::vector<int> selectedColumns;
    int gridFocused = 0;
    std::function<void(const WorksheetPicture&)> onShow;

    void ShowPicture(const WorksheetPicture& picture) override {
        shown.push_back(picture);
        if (onShow) onShow(picture);
    }
    void SelectLimitColumn(int column) override { selectedColumns.push_back(column); }
    void FocusGrid() override { ++gridFocused; }
};

}  // namespace tolvane::test
