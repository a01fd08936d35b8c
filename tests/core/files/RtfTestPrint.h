/*
 * Prints notes as indented text so that failed comparisons show what differs. Each paragraph gives
 * its alignment, direction and list, then its runs or its cells. Each run gives its bracketed
 * text, followed by its format. gtest finds these PrintTo overloads for these types when it prints
 * values in EXPECT_EQ, and the robustness test calls them directly.
 */
#pragma once
// Readable failure messages for notes compared in tests.

#include <ostream>

#include "files/RtfDocument.h"

namespace tolvane {

// Flags appear only when set, and colour, baseline, script and script font only when they are not
// the default, so a plain run prints just its font and size.
inline void PrintTo(const RtfFormat& f, std::ostream* os) {
    *os << "'" << f.Font << "' " << f.Size << (f.Bold ? " b" : "") << (f.Italic ? " i" : "")
        << (f.Underline ? " u" : "") << (f.Strike ? " s" : "");
    if (f.Color)
        *os << " rgb(" << f.Color->Red << "," << f.Color->Green << "," << f.Color->Blue << ")";
    if (f.Baseline != RtfBaseline::Normal)
        *os << (f.Baseline == RtfBaseline::Super ? " super" : " sub");
    if (f.Script != RtfScript::Western) *os << (f.Script == RtfScript::Asian ? " asian" : " rtl");
    if (f.ScriptFont)
        *os << " ['" << f.ScriptFont->Font << "' " << f.ScriptFont->Size
            << (f.ScriptFont->Bold ? " b" : "") << (f.ScriptFont->Italic ? " i" : "") << "]";
}

inline void PrintTo(const RtfDocument& doc, std::ostream* os) {
    for (const RtfParagraph& p : doc.Paragraphs) {
        *os << "\n  paragraph align " << static_cast<int>(p.Align) << (p.RightToLeft ? " rtl" : "");
        if (p.List != RtfListKind::None)
            *os << " list " << static_cast<int>(p.List) << " level " << p.ListLevel;
        for (const RtfRun& r : p.Runs) {
            *os << "\n    [" << r.Text << "] ";
            PrintTo(r.Format, os);
        }
        for (const RtfCell& c : p.Cells) {
            *os << "\n    cell " << c.Width;
            for (const RtfRun& r : c.Runs) {
                *os << "\n      [" << r.Text << "] ";
                PrintTo(r.Format, os);
            }
        }
    }
}

}  // namespace tolvane
