/*
 * Builds and flattens the note model. AppendRun merges new text into the last run when the formats
 * are equal. Text joins runs, and a row's cells with tabs between them. PlainText joins the
 * paragraphs with CR LF and writes each '\n' inside a run as CR LF too.
 */
#include "files/RtfDocument.h"

namespace tolvane {

namespace {

std::string JoinedText(const std::vector<RtfRun>& runs) {
    std::string text;
    for (const RtfRun& run : runs) text += run.Text;
    return text;
}

}  // namespace

void AppendRun(std::vector<RtfRun>& runs, std::string_view text, const RtfFormat& format) {
    // Empty text adds nothing, so this function never creates an empty run.
    if (text.empty()) return;
    // Equal formats merge: appending "b" to a run "a" of the same format gives one run "ab".
    if (!runs.empty() && runs.back().Format == format) {
        runs.back().Text += text;
    } else {
        runs.push_back(RtfRun{std::string(text), format});
    }
}

std::string RtfCell::Text() const {
    return JoinedText(Runs);
}

std::string RtfParagraph::Text() const {
    if (!IsRow()) return JoinedText(Runs);
    std::string text;
    for (size_t i = 0; i < Cells.size(); ++i) {
        if (i > 0) text += '\t';
        text += Cells[i].Text();
    }
    return text;
}

std::string RtfDocument::PlainText() const {
    std::string text;
    for (size_t i = 0; i < Paragraphs.size(); ++i) {
        // The separator goes only between paragraphs: paragraphs "a" and "b" give "a\r\nb", with
        // no CR LF at the end.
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
