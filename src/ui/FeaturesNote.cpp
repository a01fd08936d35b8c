/*
 * Builds one fixed rich-text note that mixes raised and lowered text, bulleted and numbered items
 * with nesting, two table rows, and right-to-left and Asian script runs. Small helpers build each
 * piece from one shared body format, so every run starts from the same font and size and changes
 * only the attribute that piece needs. FeaturesNote joins the pieces into paragraphs in the order
 * they are shown.
 */
#include "ui/FeaturesNote.h"

#include <string>
#include <utility>
#include <vector>

namespace tolvane::ui {

namespace {

// The base format every run in the note copies, so a change here changes the whole note.
RtfFormat Body() {
    RtfFormat f;
    f.Font = "DejaVu Sans";
    f.Size = 10;
    return f;
}

// Keeps the body font and size and changes only the baseline, so raised and lowered runs match the
// text beside them.
RtfFormat Raised(RtfBaseline baseline) {
    RtfFormat f = Body();
    f.Baseline = baseline;
    return f;
}

// A list paragraph with a single body run; level 0 is the outer list, so passing 1 nests the item
// under the one before it.
RtfParagraph Item(const char* text, RtfListKind kind, int level = 0) {
    RtfParagraph p;
    p.List = kind;
    p.ListLevel = level;
    p.Append(text, Body());
    return p;
}

// One paragraph per table row, with one cell per pair in the order given; each cell is 1500 wide,
// holds a single run and is bold when the pair's flag is true.
RtfParagraph Row(std::vector<std::pair<const char*, bool>> cells) {
    RtfParagraph row;
    for (auto [text, bold] : cells) {
        RtfCell cell;
        cell.Width = 1500;
        RtfFormat f = Body();
        f.Bold = bold;
        AppendRun(cell.Runs, text, f);
        row.Cells.push_back(cell);
    }
    return row;
}

}  // namespace

RtfDocument FeaturesNote() {
    RtfDocument note;
    // Body, raised and lowered runs are appended in turn, so one paragraph carries normal,
    // superscript and subscript text together.
    RtfParagraph gain;
    gain.Append("Gain 10", Body());
    gain.Append("3", Raised(RtfBaseline::Super));
    gain.Append(" at V", Body());
    gain.Append("out", Raised(RtfBaseline::Sub));
    gain.Append(", set by R", Body());
    gain.Append("1", Raised(RtfBaseline::Sub));
    gain.Append(" and R", Body());
    gain.Append("2", Raised(RtfBaseline::Sub));
    gain.Append(":", Body());
    note.Paragraphs.push_back(gain);
    note.Paragraphs.push_back(Item("0.1% resistors", RtfListKind::Bullet));
    note.Paragraphs.push_back(
        Item("trimmed at 25 \xc2\xb0"
             "C",
             RtfListKind::Bullet, 1));
    note.Paragraphs.push_back(Item("Measure V", RtfListKind::Numbered));
    // back() is the numbered item just pushed, so the lowered run continues that item instead of
    // starting a new paragraph.
    note.Paragraphs.back().Append("out", Raised(RtfBaseline::Sub));
    note.Paragraphs.push_back(Item("Compare with the limits", RtfListKind::Numbered));
    note.Paragraphs.push_back(Row({{"Part", true}, {"Min", true}, {"Max", true}}));
    note.Paragraphs.push_back(Row({{"R1", false}, {"9.99k", false}, {"10.01k", false}}));

    RtfParagraph arabic;
    // Direction is set twice: the paragraph flag orders the line, while the run's Script and
    // ScriptFont choose how its own text is set.
    arabic.RightToLeft = true;
    RtfFormat arabicFont = Body();
    arabicFont.Script = RtfScript::RightToLeft;
    arabicFont.ScriptFont = RtfScriptFont{"DejaVu Sans", 12, true, false};
    // "Gain of the amplifier"
    arabic.Append("\xd9\x83\xd8\xb3\xd8\xa8 \xd8\xa7\xd9\x84\xd9\x85\xd8\xb6\xd8\xae\xd9\x85",
                  arabicFont);
    note.Paragraphs.push_back(arabic);
    RtfParagraph chinese;
    // The label keeps the body format and only the following run takes the Asian script, so one
    // paragraph mixes two scripts.
    chinese.Append("Chinese: ", Body());
    RtfFormat cjk = Body();
    cjk.Script = RtfScript::Asian;
    cjk.ScriptFont = RtfScriptFont{"Noto Sans CJK SC", 0, false, false};
    // "amplifier gain"
    chinese.Append("\xe6\x94\xbe\xe5\xa4\xa7\xe5\x99\xa8\xe5\xa2\x9e\xe7\x9b\x8a", cjk);
    note.Paragraphs.push_back(chinese);
    return note;
}

}  // namespace tolvane::ui
