#pragma once
// The worksheet notes window as its controller sees it: a note box, a caption, and the
// Worksheet's View > Notes check mark that goes with the window being shown.

#include <string_view>

#include "windows/NoteBoxView.h"

namespace tolvane {

class NotesView : public NoteBoxView {
  public:
    virtual void SetCaption(std::string_view caption) = 0;
    virtual void SetShown(bool shown) = 0;
    virtual void SetMenuChecked(bool checked) = 0;
};

}  // namespace tolvane
