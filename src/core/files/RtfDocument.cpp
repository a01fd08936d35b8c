#include "files/RtfDocument.h"

namespace tolvane {

std::string RtfParagraph::Text() const {
    std::string text;
    for (const RtfRun& run : Runs) text += run.Text;
    return text;
}

void RtfParagraph::Append(std::string_view text, const RtfFormat& format) {
    if (text.empty()) return;
    if (!Runs.empty() && Runs.back().Format == format) {
        Runs.back().Text += text;
    } else {
        Runs.push_back(RtfRun{std::string(text), format});
    }
}

std::string RtfDocument::PlainText() const {
    std::string text;
    for (size_t i = 0; i < Paragraphs.size(); ++i) {
        if (i > 0) text += "\r\n";
        for (char c : Paragraphs[i].Text()) {
            if (c == '\n') {
                text += "\r\n";
            } else {
                text += c;
            }
        }
    }
    return text;
}

}  // namespace tolvane
