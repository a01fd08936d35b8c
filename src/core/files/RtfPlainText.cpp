/*
 * Converts plain text to RTF by splitting it into paragraphs, all in one format, and writing them
 * with WriteRtf. Converts back by reading the RTF and taking its plain text.
 */
#include "files/RtfPlainText.h"

#include "files/RtfReader.h"
#include "files/RtfWriter.h"

namespace tolvane {

std::string PlainTextToRtf(std::string_view text, std::string_view font, double size) {
    RtfFormat format;
    format.Font = std::string(font);
    format.Size = size;
    RtfDocument doc;
    // Empty text becomes a document with no paragraphs at all.
    if (text.empty()) return WriteRtf(doc);
    RtfParagraph paragraph;
    size_t start = 0;
    // i runs one past the end, so the last line becomes a paragraph even when it is empty: "a\r\n"
    // gives "a" and an empty paragraph.
    for (size_t i = 0; i <= text.size(); ++i) {
        bool end = i == text.size();
        if (!end && text[i] != '\r' && text[i] != '\n') continue;
        paragraph.Append(text.substr(start, i - start), format);
        doc.Paragraphs.push_back(std::move(paragraph));
        paragraph = RtfParagraph{};
        // CR LF counts as one break; a lone CR or a lone LF counts as one break each.
        if (!end && text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    return WriteRtf(doc);
}

std::string RtfToPlainText(std::string_view rtf) {
    return ReadRtf(rtf).PlainText();
}

}  // namespace tolvane
