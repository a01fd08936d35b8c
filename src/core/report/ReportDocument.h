#pragma once
// A printed document, built from top to bottom: headings, table rows with their column widths,
// plain text, notes pasted with their own formatting, and pictures. The page is US Letter with
// the margins of the printed documents (left 72, right 72, top 54, bottom 72 points). The same
// content is kept twice: as RTF, the word-processor document, and as HTML, from which a PDF
// layout sets the same document on pages.

#include <string>
#include <string_view>
#include <vector>

#include "files/RtfComposer.h"
#include "report/ChartSource.h"

namespace tolvane {

struct ReportCell {
    double Width = 0;    // points
    std::string Text;    // a '\n' is a line break inside the cell
    bool Whole = false;  // one word on each line (a name, a status), never split
};

class ReportDocument {
  public:
    // Text a document gives no font of its own is in the word processor's default font.
    static constexpr std::string_view BodyFont = "Times New Roman";

    // A bold Arial line.
    void Heading(std::string_view text, double size);
    // One row of a table; rows added one after another form one table. A row kept with the
    // next (a heading row) is never left alone at the foot of a page. A number, or the word of a
    // Whole cell, too wide for its cell is set smaller there (CellFit), so that it is never
    // broken.
    void TableRow(const std::vector<ReportCell>& cells, double size, bool bold,
                  bool keepWithNext = false);
    // Lines of text (separated by CR LF or LF), each a paragraph, not bold.
    void Text(std::string_view text, double size);
    void LineBreak();
    // A note's paragraphs with their own fonts, sizes, colours and alignment.
    void Note(const RtfDocument& note);
    void Picture(const ReportPicture& picture);

    int PictureCount() const { return static_cast<int>(pictures_.size()); }
    // The RTF file.
    std::string Finish() const;

    // The HTML rendition: sizes in pixels at HtmlPixelsPerPoint, picture n as
    // <img src="picture:n">, and a table cell whose characters are narrowed to N per cent of
    // their width beginning with <a name="scale:N">.
    std::string Html() const;
    const std::vector<ReportPicture>& Pictures() const { return pictures_; }
    // The layout reads the HTML at 96 pixels per inch.
    static constexpr double HtmlPixelsPerPoint = 96.0 / 72.0;
    static constexpr std::string_view ScaleAnchor = "scale:";

  private:
    void EndTable();

    RtfComposer rtf_;
    std::vector<ReportPicture> pictures_;
    std::string html_;
    bool inTable_ = false;
};

// Points as twips, the unit of RTF's sizes.
int Twips(double points);

}  // namespace tolvane
