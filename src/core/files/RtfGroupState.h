#pragma once
// What an RTF group says about the text inside it: where its text goes, the character format
// and the paragraph properties. A group starts as a copy of the one around it; the control words
// of formatting change it.

#include <string_view>

#include "files/RtfDocument.h"

namespace tolvane {

enum class RtfDestination {
    Text,
    Skip,
    FontTable,
    ColorTable,
    ListTable,
    ListOverrides,
    OldListProperties,  // \pn
    ListLabel           // \listtext, \pntext: the label a reader without lists shows
};

// Which font the associated-font controls (\af, \afs, \ab, \ai) set: the last of \rtlch,
// \ltrch, \loch, \hich and \dbch decides.
enum class RtfAssociated { None, RightToLeft, Asian };

struct RtfScriptFontState {
    int Font = -1;
    double Size = 0;
    bool Bold = false, Italic = false;
    bool Set = false;
};

struct RtfGroupState {
    static constexpr double DefaultSize = 12;
    static constexpr int MaxListLevel = 8;

    RtfDestination Dest = RtfDestination::Text;
    int Font = -1;  // font number; -1 until a \f or the default font applies
    double Size = DefaultSize;
    bool Bold = false, Italic = false, Underline = false, Strike = false;
    int Color = 0;
    int FallbackChars = 1;  // \uc: characters that follow \u for readers without Unicode
    RtfBaseline Baseline = RtfBaseline::Normal;
    bool RightToLeftText = false, DoubleByte = false;
    RtfAssociated AssociatedTo = RtfAssociated::None;
    RtfScriptFontState RightToLeftFont, AsianFont;
    // Paragraph properties, reset by \pard.
    RtfAlign Align = RtfAlign::Left;
    bool RightToLeftParagraph = false;
    bool InTable = false;
    int ListOverride = 0;  // \ls
    int ListLevel = 0;     // \ilvl
    RtfListKind OldList = RtfListKind::None;
    int OldListLevel = 0;

    // Each returns false for a word that is not of its kind.
    bool CharacterWord(std::string_view word, bool hasParam, int param);
    bool ParagraphWord(std::string_view word, int param);

  private:
    bool ScriptWord(std::string_view word, bool hasParam, int param);
};

}  // namespace tolvane
