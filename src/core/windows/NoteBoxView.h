#pragma once
// A rich-text box that holds the note of one record, as its controller sees it.

#include <optional>

#include "files/RtfDocument.h"

namespace tolvane {

class NoteBoxView {
  public:
    virtual ~NoteBoxView() = default;

    // Replaces the box's contents. A box that reports every change may report this one: the
    // controller knows it is its own.
    virtual void SetNote(const RtfDocument& note) = 0;
    virtual RtfDocument Note() const = 0;

    // The fonts command: the selection's format, the font dialog preset with it (nothing when
    // cancelled), and the chosen format applied to the selection.
    virtual RtfFormat SelectionFormat() const = 0;
    virtual std::optional<RtfFormat> AskFont(const RtfFormat& preset) = 0;
    virtual void FormatSelection(const RtfFormat& format) = 0;
};

}  // namespace tolvane
