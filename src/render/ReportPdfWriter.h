#pragma once
// Sets a report on PDF pages with Qt's own typesetting: the document's HTML rendition in a
// QTextDocument, its pictures as the document's images, US Letter pages with the printed
// documents' margins (the widest tables and charts standing out into the right one). Rows and
// pictures that do not fit at the foot of a page move to the next. Needs a running QGuiApplication
// (fonts).

#include "report/PdfLayout.h"

namespace tolvane::render {

class ReportPdfWriter : public PdfLayout {
  public:
    std::optional<std::string> Pdf(const ReportDocument& doc) override;
};

}  // namespace tolvane::render
