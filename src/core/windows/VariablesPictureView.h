#pragma once
// What the Variables window's picture shows; the desktop draws it, tests record it.

#include "windows/VariablesPicture.h"

namespace tolvane {

class VariablesPictureView {
  public:
    virtual ~VariablesPictureView() = default;
    // Setting the scroll bars here may report them moved: the controller ignores those reports.
    virtual void ShowPicture(const VariablesPicture& picture) = 0;
};

}  // namespace tolvane
