/*
 * Applies RTF control words to one group's state. CharacterWord handles character formatting and
 * passes any word it does not know to ScriptWord, which handles the script selectors and the
 * associated-font words. ParagraphWord handles alignment, direction, the table flag and list
 * numbers. Each returns false for a word it does not handle, so the reader can try the next
 * handler in turn.
 */
#include "files/RtfGroupState.h"

#include <algorithm>

namespace tolvane {

namespace {

// \fs and \afs count half-points. A missing, zero or negative parameter gives unset. Any other
// value is clamped to 2..3276 half-points: \fs24 gives 12 points and \fs1 gives 1 point.
double HalfPointSize(bool hasParam, int param, double unset) {
    return hasParam && param > 0 ? std::clamp(param, 2, 3276) / 2.0 : unset;
}

}  // namespace

bool RtfGroupState::CharacterWord(std::string_view word, bool hasParam, int param) {
    // A toggle with no number or a nonzero one turns the format on; \b0 turns it off.
    bool on = !hasParam || param != 0;
    if (word == "b") {
        Bold = on;
    } else if (word == "i") {
        Italic = on;
    } else if (word == "ul" || word == "uld" || word == "uldb" || word == "ulw" ||
               word == "uldash" || word == "ulth" || word == "ulwave") {
        Underline = on;
    } else if (word == "ulnone") {
        Underline = false;
    } else if (word == "strike" || word == "striked") {
        Strike = on;
    } else if (word == "f") {
        // A \f with no number selects font 0. The reader falls back to \deff only while Font is
        // -1.
        Font = hasParam ? param : 0;
    } else if (word == "fs") {
        Size = HalfPointSize(hasParam, param, DefaultSize);
    } else if (word == "cf") {
        // A negative \cf becomes index 0, which CurrentFormat reads as the automatic colour.
        Color = std::max(param, 0);
    } else if (word == "super") {
        Baseline = RtfBaseline::Super;
    } else if (word == "sub") {
        Baseline = RtfBaseline::Sub;
    } else if (word == "nosupersub") {
        Baseline = RtfBaseline::Normal;
    } else if (word == "up" || word == "dn") {
        // A raise or drop by some half-points, which is how LibreOffice writes raised text; with
        // no number it is RTF's default of 6.
        RtfBaseline moved = word == "up" ? RtfBaseline::Super : RtfBaseline::Sub;
        Baseline = !hasParam || param > 0 ? moved : RtfBaseline::Normal;
    } else if (word == "plain") {
        RtfGroupState reset;
        reset.Dest = Dest;
        reset.FallbackChars = FallbackChars;
        reset.Align = Align;
        reset.RightToLeftParagraph = RightToLeftParagraph;
        reset.InTable = InTable;
        reset.ListOverride = ListOverride, reset.ListLevel = ListLevel;
        reset.OldList = OldList, reset.OldListLevel = OldListLevel;
        *this = reset;
    } else if (word == "uc") {
        FallbackChars = std::clamp(param, 0, 16);
    } else {
        return ScriptWord(word, hasParam, param);
    }
    return true;
}

bool RtfGroupState::ScriptWord(std::string_view word, bool hasParam, int param) {
    bool on = !hasParam || param != 0;
    // The target is taken from the state before this word applies. In \rtlch\af2, \rtlch has
    // already chosen the right-to-left font by the time \af2 is read.
    RtfScriptFontState* script = AssociatedTo == RtfAssociated::RightToLeft ? &RightToLeftFont
                                 : AssociatedTo == RtfAssociated::Asian     ? &AsianFont
                                                                            : nullptr;
    if (word == "rtlch") {
        RightToLeftText = true, AssociatedTo = RtfAssociated::RightToLeft;
    } else if (word == "ltrch") {
        RightToLeftText = false, AssociatedTo = RtfAssociated::None;
    } else if (word == "dbch") {
        DoubleByte = true, AssociatedTo = RtfAssociated::Asian;
    } else if (word == "loch" || word == "hich") {
        DoubleByte = false, AssociatedTo = RtfAssociated::None;
    } else if (word == "af" || word == "afs" || word == "ab" || word == "ai") {
        // With no script selected (at the start, or after \ltrch, \loch or \hich), the associated
        // words are read but change nothing.
        if (!script) return true;
        // CurrentFormat attaches a ScriptFont only when Set is true, so any associated word marks
        // the font as given.
        script->Set = true;
        if (word == "af") script->Font = std::max(param, 0);
        // \afs0 or a \afs with no number stores 0, which means the run's own size.
        if (word == "afs") script->Size = HalfPointSize(hasParam, param, 0);
        if (word == "ab") script->Bold = on;
        if (word == "ai") script->Italic = on;
    } else {
        return false;
    }
    return true;
}

bool RtfGroupState::ParagraphWord(std::string_view word, int param) {
    // \pard resets every paragraph property, including the table flag and both kinds of list.
    // Character formatting is left alone.
    if (word == "pard") {
        Align = RtfAlign::Left;
        RightToLeftParagraph = InTable = false;
        ListOverride = ListLevel = OldListLevel = 0;
        OldList = RtfListKind::None;
    } else if (word == "ql") {
        Align = RtfAlign::Left;
    } else if (word == "qc") {
        Align = RtfAlign::Center;
    } else if (word == "qr") {
        Align = RtfAlign::Right;
    } else if (word == "qj" || word == "qd") {
        Align = RtfAlign::Justify;
    } else if (word == "rtlpar" || word == "ltrpar") {
        RightToLeftParagraph = word == "rtlpar";
    } else if (word == "intbl") {
        InTable = true;
    } else if (word == "ls") {
        // A negative \ls becomes 0, which ResolveList reads as no list.
        ListOverride = std::max(param, 0);
    } else if (word == "ilvl") {
        // Stored unclamped; ResolveList clamps it to 0..MaxListLevel when the paragraph ends.
        ListLevel = param;
    } else {
        return false;
    }
    return true;
}

}  // namespace tolvane
