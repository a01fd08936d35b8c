#pragma once
// What the Results window shows; the desktop draws it, tests record it.

#include <string>

#include "windows/ResultsPicture.h"
#include "windows/SensitivityPanel.h"

namespace tolvane {

struct ResultsContent {
    std::string Caption;    // "Results for Analysis " and the record's title
    std::string Solutions;  // the Min/Max Solutions text
    ResultsPicture Picture;
    SensitivityPanel Panel;
};

class ResultsView {
  public:
    virtual ~ResultsView() = default;
    virtual void ShowResults(const ResultsContent& content) = 0;
    // The window on the screen or not, and the Worksheet's View > Results check mark.
    virtual void SetShown(bool shown) = 0;
    virtual void SetMenuChecked(bool checked) = 0;
};

}  // namespace tolvane
