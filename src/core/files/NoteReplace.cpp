#include "files/NoteReplace.h"

#include <string>
#include <vector>

namespace tolvane {

namespace {

using Runs = std::vector<RtfRun>;

// The plain text writes a paragraph's line break as CR LF: one byte of the run, two of the text.
size_t PlainLength(const Runs& runs) {
    size_t n = 0;
    for (const RtfRun& r : runs)
        for (char c : r.Text) n += c == '\n' ? 2 : 1;
    return n;
}

// The byte of the joined run text at plain offset `plain`, or npos when the offset falls inside
// a line break's CR LF.
size_t ByteAt(const Runs& runs, size_t plain) {
    size_t seen = 0, byte = 0;
    for (const RtfRun& r : runs)
        for (char c : r.Text) {
            if (seen == plain) return byte;
            seen += c == '\n' ? 2 : 1;
            ++byte;
            if (seen > plain) return std::string::npos;
        }
    return seen == plain ? byte : std::string::npos;
}

void ReplaceBytes(Runs& runs, size_t from, size_t count, std::string_view with) {
    size_t start = 0;
    bool inserted = false;
    for (RtfRun& r : runs) {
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
    std::erase_if(runs, [](const RtfRun& r) { return r.Text.empty(); });
}

// The texts a paragraph's plain text is made of: its runs, or a row's cells, which the plain
// text joins by one tab each.
std::vector<Runs*> Pieces(RtfParagraph& p) {
    if (!p.IsRow()) return {&p.Runs};
    std::vector<Runs*> pieces;
    for (RtfCell& cell : p.Cells) pieces.push_back(&cell.Runs);
    return pieces;
}

}  // namespace

bool ReplaceInNote(RtfDocument& note, size_t plainPos, size_t length, std::string_view with) {
    size_t start = 0;
    for (RtfParagraph& p : note.Paragraphs) {
        const std::vector<Runs*> pieces = Pieces(p);
        for (size_t i = 0; i < pieces.size(); ++i) {
            Runs& runs = *pieces[i];
            const size_t plainLength = PlainLength(runs);
            const bool last = i + 1 == pieces.size();
            if (plainPos < start + plainLength ||
                (plainPos == start + plainLength && (length == 0 || !last))) {
                // A stretch that runs on into the next cell or paragraph is not replaced.
                if (plainPos + length > start + plainLength) return false;
                const size_t from = ByteAt(runs, plainPos - start);
                const size_t to = ByteAt(runs, plainPos - start + length);
                if (from == std::string::npos || to == std::string::npos) return false;
                ReplaceBytes(runs, from, to - from, with);
                return true;
            }
            start += plainLength + (last ? 2 : 1);  // the CR LF between paragraphs, the tab
        }
    }
    return false;
}

}  // namespace tolvane
