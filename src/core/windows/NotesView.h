#pragma once
// The worksheet notes window as its controller sees it: a rich-text box, a caption, and the
// Worksheet's View > Notes check mark that goes with the window being shown.

#include <optional>
#include <string_view>

#include "files/RtfDocument.h"

namespace tolvane {

class NotesView {
  public:
    virtual ~NotesView() = default;

    // Replaces the box's contents. A box that reports every change may report this one: the
    // controller knows it is its own.
    virtual void SetNote(const RtfDocument& note) = 0;
    virtual RtfDocument Note() const = 0;

    virtual void SetCaption(std::string_view caption) = 0;
    virtual void SetShown(bool shown) = 0;
    virtual void SetMenuChecked(bool checked) = 0;

    // The fonts command: the selection's format, the font dialog preset with it (nothing when
    // cancelled), and the chosen format applied to the selection.
    virtual RtfFormat SelectionFormat() const = 0;
    virtual std::optional<RtfFormat> AskFont(const RtfFormat& preset) = 0;
    virtual void FormatSelection(const RtfFormat& format) = 0;
};

}  // namespace tolvane
