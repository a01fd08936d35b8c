#pragma once
// Builds an RTF file a piece at a time, every piece sharing one font and colour table, so that a
// longer document (a report) can mix notes' paragraphs with tables and pictures of its own.
// Text is UTF-8; characters outside Windows-1252 are written as \uN with "?" for readers
// without Unicode.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "files/RtfDocument.h"

namespace tolvane {

class RtfComposer {
  public:
    // A whole paragraph: its alignment, direction and list, its runs, and the paragraph mark;
    // or a table row with its cells.
    void Paragraph(const RtfParagraph& paragraph);
    // The runs of a paragraph alone, for text that the caller places (a table cell).
    void Runs(const RtfParagraph& paragraph);
    // Control words the caller composed; written as given.
    void Raw(std::string_view controls) { body_ += controls; }

    // The file: header, then documentControls (page size, margins), then the body.
    std::string Finish(std::string_view documentControls = {}) const;

  private:
    // The list items that follow one another make one list, numbered from 1 at every level;
    // a level that was bullets and now holds numbers, or the other way, starts a new list.
    struct List {
        std::array<RtfListKind, 9> Levels{};
        std::array<int, 9> Numbers{};
    };

    void ListItem(const RtfParagraph& paragraph);
    void Row(const RtfParagraph& row);
    void RunsOf(const std::vector<RtfRun>& runs);
    int FontIndex(const std::string& name);
    std::string ListTables() const;

    std::vector<std::string> fonts_;
    std::vector<RtfColor> colors_;
    std::vector<List> lists_;
    bool inList_ = false;
    std::string body_;
};

}  // namespace tolvane
