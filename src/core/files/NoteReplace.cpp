#include "files/NoteReplace.h"

#include <string>

namespace tolvane {

namespace {

// The plain text writes a paragraph's line break as CR LF: one byte of the run, two of the text.
size_t PlainLength(const RtfParagraph& p) {
    size_t n = 0;
    for (const RtfRun& r : p.Runs)
        for (char c : r.Text) n += c == '\n' ? 2 : 1;
    return n;
}

// The byte of the paragraph's joined run text at plain offset `plain`, or npos when the offset
// falls inside a line break's CR LF.
size_t ByteAt(const RtfParagraph& p, size_t plain) {
    size_t seen = 0, byte = 0;
    for (const RtfRun& r : p.Runs)
        for (char c : r.Text) {
            if (seen == plain) return byte;
            seen += c == '\n' ? 2 : 1;
            ++byte;
            if (seen > plain) return std::string::npos;
        }
    return seen == plain ? byte : std::string::npos;
}

void ReplaceBytes(RtfParagraph& p, size_t from, size_t count, std::string_view with) {
    size_t start = 0;
    bool inserted = false;
    for (RtfRun& r : p.Runs) {
        const size_t end = start + r.Text.size();
        const size_t cutFrom = std::max(from, start);
        const size_t cutTo = std::min(from + count, end);
        if (!inserted && from >= start && (from < end || (count == 0 && from == end))) {
            r.Text.replace(from - start, cutTo - cutFrom, with);
            inserted = true;
        } else if (cutFrom < cutTo) {
            r.Text.erase(cutFrom - start, cutTo - cutFrom);
        }
        start = end;
    }
    std::erase_if(p.Runs, [](const RtfRun& r) { return r.Text.empty(); });
}

}  // namespace

bool ReplaceInNote(RtfDocument& note, size_t plainPos, size_t length, std::string_view with) {
    size_t start = 0;
    for (RtfParagraph& p : note.Paragraphs) {
        const size_t plainLength = PlainLength(p);
        if (plainPos < start + plainLength || (length == 0 && plainPos == start + plainLength)) {
            if (plainPos + length > start + plainLength) return false;
            const size_t from = ByteAt(p, plainPos - start);
            const size_t to = ByteAt(p, plainPos - start + length);
            if (from == std::string::npos || to == std::string::npos) return false;
            ReplaceBytes(p, from, to - from, with);
            return true;
        }
        start += plainLength + 2;  // the CR LF between paragraphs
    }
    return false;
}

}  // namespace tolvane
