#pragma once
// Lays a finished document out on PDF pages. Setting type needs a toolkit the core does not
// have: the program hands the report builder a layout that does, working from the document's
// HTML rendition and its pictures.

#include <optional>
#include <string>

namespace tolvane {

class ReportDocument;

class PdfLayout {
  public:
    virtual ~PdfLayout() = default;
    // The bytes of the PDF file, or nothing when the document could not be laid out.
    virtual std::optional<std::string> Pdf(const ReportDocument& doc) = 0;
};

}  // namespace tolvane
