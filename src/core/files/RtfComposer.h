#pragma once
// Builds an RTF file a piece at a time, every piece sharing one font and colour table, so that a
// longer document (a report) can mix notes' paragraphs with tables and pictures of its own.
// Text is UTF-8; characters outside Windows-1252 are written as \uN with "?" for readers
// without Unicode.

#include <string>
#include <string_view>
#include <vector>

#include "files/RtfDocument.h"

namespace tolvane {

class RtfComposer {
  public:
    // A whole paragraph: its alignment, its runs, and the paragraph mark.
    void Paragraph(const RtfParagraph& paragraph);
    // The runs of a paragraph alone, for text that the caller places (a table cell).
    void Runs(const RtfParagraph& paragraph);
    // Control words the caller composed; written as given.
    void Raw(std::string_view controls) { body_ += controls; }

    // The file: header, then documentControls (page size, margins), then the body.
    std::string Finish(std::string_view documentControls = {}) const;

  private:
    std::vector<std::string> fonts_;
    std::vector<RtfColor> colors_;
    std::string body_;
};

}  // namespace tolvane
