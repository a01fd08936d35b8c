/*
 * Passes the document's paragraphs, in order, to one composer and returns the text it finishes.
 */
#include "files/RtfWriter.h"

#include "files/RtfComposer.h"

namespace tolvane {

std::string WriteRtf(const RtfDocument& doc) {
    RtfComposer composer;
    for (const RtfParagraph& paragraph : doc.Paragraphs) composer.Paragraph(paragraph);
    return composer.Finish();
}

}  // namespace tolvane
