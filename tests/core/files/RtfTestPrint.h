#pragma once
// Readable failure messages for notes compared in tests.

#include <ostream>

#include "files/RtfDocument.h"

namespace tolvane {

inline void PrintTo(const RtfFormat& f, std::ostream* os) {
    *os << "'" << f.Font << "' " << f.Size << (f.Bold ? " b" : "") << (f.Italic ? " i" : "")
        << (f.Underline ? " u" : "") << (f.Strike ? " s" : "");
    if (f.Color)
        *os << " rgb(" << f.Color->Red << "," << f.Color->Green << "," << f.Color->Blue << ")";
}

inline void PrintTo(const RtfDocument& doc, std::ostream* os) {
    for (const RtfParagraph& p : doc.Paragraphs) {
        *os << "\n  paragraph align " << static_cast<int>(p.Align);
        for (const RtfRun& r : p.Runs) {
            *os << "\n    [" << r.Text << "] ";
            PrintTo(r.Format, os);
        }
    }
}

}  // namespace tolvane
