/*
 * Parses RTF into an RtfDocument in one pass. Run reads characters and dispatches braces, control
 * words, control symbols and plain bytes, keeping a stack of group states in which each opened
 * group copies the one around it. Word routes each control word to destination, font, colour,
 * list, table or formatting handling. Text sends each character to the font table, the colour
 * table, the list label or the current paragraph. Paragraph, cell and row ends move paragraph_ and
 * rowCells_ into doc_, and ResolveList settles each paragraph's list. Input that does not start
 * with {\rtf is read as plain text instead.
 */
#include "files/RtfReader.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "files/RtfGroupState.h"
#include "files/RtfListTable.h"
#include "workspace/TextCodec.h"

namespace tolvane {
namespace {

// Deeper groups than this are read as skipped content, so hostile nesting costs no memory.
constexpr size_t MaxDepth = 256;

// A file cannot make a table row or a list label grow without bound.
constexpr size_t MaxCells = 256;
constexpr size_t MaxLabel = 64;

// Destinations whose contents are not note text.
constexpr std::string_view SkippedDestinations =
    " stylesheet info pict object header headerl headerr headerf footer footerl"
    " footerr footerf footnote annotation fldinst themedata colorschememapping"
    " latentstyles datastore rsidtbl xmlnstbl generator"
    " mmathPr pgdsctbl revtbl nonshppict shpinst atnid atnauthor bkmkstart bkmkend ";

// The list is padded with spaces, so a match counts only when spaces surround it. "foot" is found
// inside "footer", rejected there, and the search goes on.
bool IsSkippedDestination(std::string_view word) {
    if (word.empty()) return false;
    size_t at = SkippedDestinations.find(word);
    while (at != std::string_view::npos) {
        if (SkippedDestinations[at - 1] == ' ' && SkippedDestinations[at + word.size()] == ' ')
            return true;
        at = SkippedDestinations.find(word, at + 1);
    }
    return false;
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// -1 for a non-hex character lets \' drop a bad pair.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Control words that stand for one character.
struct WordCharacter {
    std::string_view Word;
    char32_t Character;
};
// CharacterOfWord returns 0 for "not such a word", so no entry here may map to 0. Nested-table
// cell and row ends become a tab and a line break inside the outer cell, and the wide spaces
// become plain spaces.
constexpr WordCharacter WordCharacters[] = {
    {"line", '\n'},     {"tab", '\t'},         {"nestcell", '\t'},    {"nestrow", '\n'},
    {"emdash", 0x2014}, {"endash", 0x2013},    {"bullet", 0x2022},    {"lquote", 0x2018},
    {"rquote", 0x2019}, {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"emspace", ' '},
    {"enspace", ' '},   {"qmspace", ' '}};

char32_t CharacterOfWord(std::string_view word) {
    for (const WordCharacter& w : WordCharacters)
        if (w.Word == word) return w.Character;
    return 0;
}

// The characters a note can hold: no control characters but the tab and the line break.
bool IsNoteCharacter(char32_t c) {
    // Drops the C0 controls, DEL and 0x80..0x9F. Every code point from 0xA0 up is kept, including
    // those above 0xFFFF.
    return (c >= 0x20 && c < 0x7F) || c >= 0xA0 || c == '\t' || c == '\n';
}

class Reader {
  public:
    // The reader keeps only a view of the input, so the text must outlive it.
    explicit Reader(std::string_view in) : in_(in) {}

    RtfDocument Run();

  private:
    // Run keeps at least two states on the stack, so back() always exists.
    RtfGroupState& State() { return stack_.back(); }
    // Text is dropped in groups past MaxDepth and under a Skip destination.
    bool Skipping() const { return overflow_ > 0 || stack_.back().Dest == RtfDestination::Skip; }

    void OpenGroup();
    bool CloseGroup();  // false when the outermost group closed
    void ControlWord();
    void ControlSymbol(char c);
    void Word(std::string_view word, bool hasParam, int param);
    bool DestinationWord(std::string_view word);
    void TableWord(std::string_view word, int param);
    void ListDefinitionWord(std::string_view word, int param);
    void Text(char32_t c);
    void EndParagraph();
    void EndCell();
    void EndRow();
    void ResolveList(RtfParagraph& paragraph);
    void FontTableText(char32_t c);
    void ColorTableText(char c);
    bool ConsumeFallback();
    std::string FontName(int number) const;
    RtfFormat CurrentFormat();

    std::string_view in_;
    size_t pos_ = 0;
    std::vector<RtfGroupState> stack_;
    // The count of groups opened past MaxDepth and not yet closed. While it is above 0, no state
    // is pushed and no word but \bin has any effect.
    size_t overflow_ = 0;
    int fallbackLeft_ = 0;
    char32_t pendingHigh_ = 0;  // high surrogate of a \u pair waiting for its low half
    bool starred_ = false;      // a \* waits for its destination's name

    int defaultFont_ = 0;
    std::map<int, std::string> fonts_;
    // The font-table entry being read. It is stored at its ';', at the next \f, or when its group
    // closes.
    std::string fontName_;
    int fontNumber_ = 0;
    // Indexed by colour number. An entry with no \red, \green or \blue is nullopt, the automatic
    // colour.
    std::vector<std::optional<RtfColor>> colors_;
    RtfColor color_;
    bool colorSet_ = false;

    RtfListTable lists_;
    // Stack size when \pn was read: the \pn group's state is at index oldListDepth_-1, and the
    // group around it is at -2.
    size_t oldListDepth_ = 0;  // the group that holds the \pn being read
    std::string listLabel_;

    // Each \cellx is an absolute right edge. Widths come from differences between neighbouring
    // edges, starting at rowLeft_.
    std::vector<int> cellEdges_;  // \cellx of the row being defined
    int rowLeft_ = 0;
    std::vector<RtfCell> rowCells_;

    RtfDocument doc_;
    RtfParagraph paragraph_;
};

std::string Reader::FontName(int number) const {
    auto it = fonts_.find(number);
    return it != fonts_.end() ? it->second : std::string();
}

// Builds the format of the next character from the top state. The font is found by number, or by
// \deff when no \f was given. A colour is taken only for an index above 0 inside the table. The
// script comes from \rtlch or \dbch.
RtfFormat Reader::CurrentFormat() {
    const RtfGroupState& s = State();
    RtfFormat f;
    std::string name = FontName(s.Font >= 0 ? s.Font : defaultFont_);
    // A font number missing from the table, or stored with an empty name, keeps RtfFormat's
    // default font name.
    if (!name.empty()) f.Font = name;
    f.Size = s.Size;
    f.Bold = s.Bold;
    f.Italic = s.Italic;
    f.Underline = s.Underline;
    f.Strike = s.Strike;
    // Index 0, an index past the table and a nullopt entry all give the automatic colour.
    if (s.Color > 0 && static_cast<size_t>(s.Color) < colors_.size()) f.Color = colors_[s.Color];
    f.Baseline = s.Baseline;
    // Only the text's own script keeps its associated font: a Western run does not carry the
    // Asian and right-to-left fonts its paragraph's style repeats.
    f.Script = s.RightToLeftText ? RtfScript::RightToLeft
               : s.DoubleByte    ? RtfScript::Asian
                                 : RtfScript::Western;
    const RtfScriptFontState* script = f.Script == RtfScript::RightToLeft ? &s.RightToLeftFont
                                       : f.Script == RtfScript::Asian     ? &s.AsianFont
                                                                          : nullptr;
    if (script && script->Set) {
        RtfScriptFont font{script->Font >= 0 ? FontName(script->Font) : std::string(), script->Size,
                           script->Bold, script->Italic};
        // A font holding only defaults (no name, size 0, neither bold nor italic) attaches
        // nothing. Such runs stay equal to plain runs and merge with them in AppendRun.
        if (font != RtfScriptFont{}) f.ScriptFont = font;
    }
    return f;
}

void Reader::OpenGroup() {
    fallbackLeft_ = 0;
    starred_ = false;
    // Past MaxDepth, groups are only counted, so deeper nesting costs no memory and its content is
    // skipped.
    if (overflow_ > 0 || stack_.size() >= MaxDepth) {
        ++overflow_;
        return;
    }
    // The new group copies the enclosing state, so formatting is inherited inside it and reverts
    // when it closes.
    stack_.push_back(stack_.back());
}

bool Reader::CloseGroup() {
    fallbackLeft_ = 0;
    starred_ = false;
    if (overflow_ > 0) {
        --overflow_;
        return true;
    }
    // A font entry written without a closing ';' is stored when its group closes.
    if (State().Dest == RtfDestination::FontTable && !fontName_.empty()) {
        fonts_[fontNumber_] = fontName_;
        fontName_.clear();
    }
    // The two base states are never popped. A closing brace that reaches them ends reading, and
    // the document's group keeps its formatting for a trailing paragraph.
    if (stack_.size() <= 2) return false;  // the document's own group stays for its last paragraph
    stack_.pop_back();
    return true;
}

// A \ls wins over old \pn properties, which win over a label on its own. The label is consumed in
// every case.
void Reader::ResolveList(RtfParagraph& paragraph) {
    const RtfGroupState& s = State();
    if (s.ListOverride > 0) {
        // The level is clamped before the lookup, so \ilvl99 asks about level 8.
        paragraph.ListLevel = std::clamp(s.ListLevel, 0, RtfGroupState::MaxListLevel);
        std::optional<RtfListKind> kind = lists_.Kind(s.ListOverride, paragraph.ListLevel);
        // Without a list table the label tells: "1." or "a)" number, anything else is a bullet.
        bool numberedLabel = std::any_of(listLabel_.begin(), listLabel_.end(),
                                         [](char c) { return IsDigit(c) || IsLetter(c); });
        // The table's answer overrides the label, even when that answer is None for a level that
        // shows no label.
        paragraph.List =
            kind ? *kind : (numberedLabel ? RtfListKind::Numbered : RtfListKind::Bullet);
    } else if (s.OldList != RtfListKind::None) {
        paragraph.List = s.OldList;
        paragraph.ListLevel = s.OldListLevel;
    } else if (!listLabel_.empty()) {
        // A label without a list: the reader shows it as text, as it was written.
        std::vector<RtfRun> runs;
        // The label takes the current format and goes before the paragraph's runs. It merges with
        // the first run when the formats are equal.
        AppendRun(runs, listLabel_, CurrentFormat());
        for (const RtfRun& run : paragraph.Runs) AppendRun(runs, run.Text, run.Format);
        paragraph.Runs = std::move(runs);
    }
    // When the table says a level shows no label, the level clamped above is cleared so the
    // paragraph carries level 0.
    if (paragraph.List == RtfListKind::None) paragraph.ListLevel = 0;
    listLabel_.clear();
}

void Reader::EndParagraph() {
    if (State().InTable) {
        // A paragraph mark inside a cell: the cell holds one text, so it becomes a line break.
        paragraph_.Append("\n", CurrentFormat());
        return;
    }
    if (!rowCells_.empty()) {
        // A row left open ends before this paragraph, whose text is not the row's.
        RtfParagraph kept = std::exchange(paragraph_, RtfParagraph{});
        // EndRow resets paragraph_ and would turn its runs into one more cell, so the paragraph is
        // moved out before the call and put back after.
        EndRow();
        paragraph_ = std::move(kept);
    }
    // Alignment and direction are read at the paragraph mark, so the properties in force at \par
    // apply to the whole paragraph.
    paragraph_.Align = State().Align;
    paragraph_.RightToLeft = State().RightToLeftParagraph;
    ResolveList(paragraph_);
    doc_.Paragraphs.push_back(std::move(paragraph_));
    paragraph_ = RtfParagraph{};
}

void Reader::EndCell() {
    // A list label read inside a cell is discarded; cells hold no list.
    listLabel_.clear();
    if (rowCells_.size() < MaxCells) {
        // Only the runs move into the cell; the paragraph's alignment and list are dropped.
        rowCells_.push_back(RtfCell{std::move(paragraph_.Runs)});
    } else {
        // Past MaxCells, each further cell's text joins the last cell after a tab, so the text is
        // kept.
        AppendRun(rowCells_.back().Runs, "\t", CurrentFormat());
        for (const RtfRun& run : paragraph_.Runs)
            AppendRun(rowCells_.back().Runs, run.Text, run.Format);
    }
    paragraph_ = RtfParagraph{};
}

void Reader::EndRow() {
    // Text after the last \cell becomes one more cell. A row whose text all ended with \cell adds
    // nothing here.
    if (!paragraph_.Runs.empty()) EndCell();
    // A \row with no cells adds no paragraph.
    if (rowCells_.empty()) return;
    RtfParagraph row;
    int left = rowLeft_;
    // Cells past the \cellx count keep DefaultWidth; edges past the cell count go unused.
    for (size_t i = 0; i < rowCells_.size() && i < cellEdges_.size(); ++i) {
        // Edges that do not go rightwards give no width; the cell gets the usual one.
        const long long width = static_cast<long long>(cellEdges_[i]) - left;
        rowCells_[i].Width = width > 0
                                 ? static_cast<int>(std::min<long long>(width, RtfCell::MaxWidth))
                                 : RtfCell::DefaultWidth;
        left = cellEdges_[i];
    }
    row.Cells = std::move(rowCells_);
    rowCells_.clear();
    doc_.Paragraphs.push_back(std::move(row));
    paragraph_ = RtfParagraph{};
}

void Reader::Text(char32_t c) {
    // The order matters: skipped text never uses up fallback, while fallback is dropped whatever
    // the destination.
    if (Skipping()) return;
    if (ConsumeFallback()) return;
    switch (State().Dest) {
        case RtfDestination::FontTable:
            FontTableText(c);
            return;
        case RtfDestination::ColorTable:
            // Only ';' matters in the colour table; ColorTableText ignores every other character.
            if (c < 0x80) ColorTableText(static_cast<char>(c));
            return;
        case RtfDestination::ListLabel:
            // Appending stops once the label reaches MaxLabel bytes.
            if (IsNoteCharacter(c) && listLabel_.size() < MaxLabel) AppendUtf8(listLabel_, c);
            return;
        case RtfDestination::Text:
            break;
        default:
            return;
    }
    if (!IsNoteCharacter(c)) return;
    std::string utf8;
    AppendUtf8(utf8, c);
    paragraph_.Append(utf8, CurrentFormat());
}

void Reader::FontTableText(char32_t c) {
    if (c == ';') {
        // ';' ends an entry, even one with an empty name.
        fonts_[fontNumber_] = fontName_;
        fontName_.clear();
    } else if (IsNoteCharacter(c) && c >= 0x20 && c != '{' && c != '}' && c != '\\' &&
               fontName_.size() < 256) {
        // Leading spaces are dropped; spaces inside the name are kept.
        if (c == ' ' && fontName_.empty()) return;
        AppendUtf8(fontName_, c);
    }
}

void Reader::ColorTableText(char c) {
    if (c != ';') return;
    // Past 4096 entries, further ';' add nothing, and higher indices read as the automatic colour.
    if (colors_.size() < 4096) {
        colors_.push_back(colorSet_ ? std::optional<RtfColor>(color_) : std::nullopt);
    }
    // Cleared for the next entry, so an entry with no colour words stays nullopt.
    color_ = RtfColor{};
    colorSet_ = false;
}

// Characters that stand in for a \u character are dropped.
bool Reader::ConsumeFallback() {
    if (fallbackLeft_ <= 0) return false;
    --fallbackLeft_;
    return true;
}

void Reader::ControlSymbol(char c) {
    switch (c) {
        case '\\':
        case '{':
        case '}':
            // Escaped braces and backslashes are text.
            Text(static_cast<unsigned char>(c));
            return;
        case '~':
            // \~ is a non-breaking space and \_ a non-breaking hyphen.
            Text(0xA0);
            return;
        case '_':
            Text(0x2011);
            return;
        case '\r':
        case '\n':
            if (!Skipping() && !ConsumeFallback() && State().Dest == RtfDestination::Text)
                EndParagraph();
            return;
        case '*':
            // An ignorable destination: skipped unless it is one of the list destinations.
            if (overflow_ == 0) {
                State().Dest = RtfDestination::Skip;
                starred_ = true;
            }
            return;
        case '\'': {
            // A \' too near the end consumes the rest of the input.
            if (pos_ + 2 > in_.size()) {
                pos_ = in_.size();
                return;
            }
            int hi = HexValue(in_[pos_]);
            int lo = HexValue(in_[pos_ + 1]);
            pos_ += 2;
            // An invalid pair is dropped, and both of its characters are consumed.
            if (hi < 0 || lo < 0) return;
            Text(Cp1252CodePoint(static_cast<unsigned char>(hi * 16 + lo)));
            return;
        }
        default:
            ConsumeFallback();  // \- and the other symbols carry no text
            return;
    }
}

void Reader::ControlWord() {
    size_t start = pos_;
    while (pos_ < in_.size() && IsLetter(in_[pos_])) ++pos_;
    // Words longer than 32 letters are cut to 32 for matching, but all their letters are consumed.
    std::string_view word = in_.substr(start, std::min<size_t>(pos_ - start, 32));
    // A '-' is a sign only when a digit follows it.
    bool negative =
        pos_ < in_.size() && in_[pos_] == '-' && pos_ + 1 < in_.size() && IsDigit(in_[pos_ + 1]);
    if (negative) ++pos_;
    bool hasParam = pos_ < in_.size() && IsDigit(in_[pos_]);
    long long value = 0;
    while (pos_ < in_.size() && IsDigit(in_[pos_])) {
        // All digits are read, but the value stops growing at 2^32 and is then clamped to the int
        // range: \fs99999999999 gives 2147483647.
        value = std::min<long long>(value * 10 + (in_[pos_] - '0'), 1LL << 32);
        ++pos_;
    }
    // One space after a word is its delimiter, not text.
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
    if (negative) value = -value;
    int param = static_cast<int>(std::clamp<long long>(value, -2147483647LL, 2147483647LL));
    Word(word, hasParam, param);
}

void Reader::TableWord(std::string_view word, int param) {
    // \trowd starts a new row definition: the edges and the left indent reset, but cell text
    // already read is kept.
    if (word == "trowd") {
        cellEdges_.clear();
        rowLeft_ = 0;
    } else if (word == "trleft") {
        rowLeft_ = param;
    } else if (word == "cellx") {
        if (cellEdges_.size() < MaxCells) cellEdges_.push_back(param);
    } else if (word == "cell") {
        EndCell();
    } else if (word == "row") {
        EndRow();
    }
}

// The list definitions and the old-style list properties of a \pn group.
void Reader::ListDefinitionWord(std::string_view word, int param) {
    // The destination of the current group decides which table the word feeds.
    if (State().Dest == RtfDestination::ListTable) {
        if (word == "list") lists_.BeginList();
        if (word == "listlevel") lists_.BeginLevel();
        if (word == "levelnfc" || word == "levelnfcn") lists_.LevelFormat(param);
        if (word == "listid") lists_.EndList(param);
    } else if (State().Dest == RtfDestination::ListOverrides) {
        if (word == "listid") lists_.OverrideOf(param);
        if (word == "ls") lists_.Override(param);
    } else if (State().Dest == RtfDestination::OldListProperties && oldListDepth_ >= 2 &&
               oldListDepth_ <= stack_.size()) {
        // The owner is the group around \pn, so the properties outlast the \pn group's close.
        RtfGroupState& owner = stack_[oldListDepth_ - 2];
        if (word == "pnlvlblt") {
            owner.OldList = RtfListKind::Bullet, owner.OldListLevel = 0;
        } else if (word == "pnlvlbody") {
            owner.OldList = RtfListKind::Numbered, owner.OldListLevel = 0;
        } else if (word == "pnlvl") {
            owner.OldList = RtfListKind::Numbered;
            // \pnlvl counts from 1: \pnlvl3 gives level 2, clamped into 0..8.
            owner.OldListLevel = std::clamp(param - 1, 0, RtfGroupState::MaxListLevel);
        }
    }
}

bool Reader::DestinationWord(std::string_view word) {
    RtfDestination dest;
    if (word == "listtable") {
        dest = RtfDestination::ListTable;
    } else if (word == "listoverridetable") {
        dest = RtfDestination::ListOverrides;
    } else if (word == "pn") {
        dest = RtfDestination::OldListProperties;
        oldListDepth_ = stack_.size();
    } else if (word == "listtext" || word == "pntext") {
        dest = RtfDestination::ListLabel;
        // A new label replaces any previous one.
        listLabel_.clear();
    } else {
        return false;
    }
    State().Dest = dest;
    return true;
}

void Reader::Word(std::string_view word, bool hasParam, int param) {
    if (word == "bin") {
        // Binary data: the count of bytes that follow, whatever they are.
        size_t n = hasParam && param > 0 ? static_cast<size_t>(param) : 0;
        pos_ += std::min(n, in_.size() - pos_);
        return;
    }
    // Every word clears starred_, so \* affects only the word right after it.
    bool starred = std::exchange(starred_, false);
    if (overflow_ > 0) return;
    // After \*, only a list destination lifts the Skip; other starred destinations stay skipped.
    if (starred && State().Dest == RtfDestination::Skip && DestinationWord(word)) return;
    if (State().Dest == RtfDestination::Skip) return;
    if (word == "u") {
        if (ConsumeFallback()) return;
        char32_t c = static_cast<char32_t>(param < 0 ? param + 65536 : param) & 0xFFFF;
        int fallback = State().FallbackChars;
        if (c >= 0xD800 && c <= 0xDBFF) {
            pendingHigh_ = c;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            if (pendingHigh_ != 0) Text(0x10000 + ((pendingHigh_ - 0xD800) << 10) + (c - 0xDC00));
            pendingHigh_ = 0;
        } else {
            // Any non-surrogate drops a waiting high half. A low half with no high half before it
            // adds nothing.
            pendingHigh_ = 0;
            Text(c);
        }
        fallbackLeft_ = fallback;
        return;
    }
    if (ConsumeFallback()) return;
    // The destination is taken before the words below can change it.
    const RtfDestination dest = State().Dest;
    if (word == "fonttbl") {
        State().Dest = RtfDestination::FontTable;
    } else if (word == "colortbl") {
        State().Dest = RtfDestination::ColorTable;
        // A second colour table replaces the first.
        colors_.clear();
    } else if (IsSkippedDestination(word)) {
        State().Dest = RtfDestination::Skip;
    } else if (DestinationWord(word)) {
        return;
    } else if (dest == RtfDestination::FontTable) {
        if (word == "f") {
            // The previous entry is stored when its name has text, so a \f with no name keeps no
            // entry.
            if (!fontName_.empty()) fonts_[fontNumber_] = fontName_;
            fontName_.clear();
            fontNumber_ = param;
        }
    } else if (dest == RtfDestination::ColorTable) {
        // Colour components are clamped to 0..255.
        int v = std::clamp(param, 0, 255);
        if (word == "red") color_.Red = v, colorSet_ = true;
        if (word == "green") color_.Green = v, colorSet_ = true;
        if (word == "blue") color_.Blue = v, colorSet_ = true;
    } else if (dest == RtfDestination::ListTable || dest == RtfDestination::ListOverrides ||
               dest == RtfDestination::OldListProperties) {
        ListDefinitionWord(word, param);
    } else if (word == "deff") {
        defaultFont_ = param;
    } else if (word == "par" || word == "sect" || word == "page") {
        // \sect and \page end a paragraph like \par, but only in note text.
        if (dest == RtfDestination::Text) EndParagraph();
    } else if (char32_t c = CharacterOfWord(word); c != 0) {
        Text(c);
    } else if (!State().CharacterWord(word, hasParam, param) &&
               !State().ParagraphWord(word, param) && dest == RtfDestination::Text) {
        TableWord(word, param);
    }
}

RtfDocument Reader::Run() {
    stack_.push_back(RtfGroupState{});
    // ReadRtf strips the opening brace, so this state stands for the document's group. The first
    // state is the floor CloseGroup never pops.
    stack_.push_back(RtfGroupState{});  // the document's own group
    while (pos_ < in_.size()) {
        char c = in_[pos_++];
        if (c == '{') {
            OpenGroup();
        } else if (c == '}') {
            // The closing brace of the document's group ends reading, even when text follows.
            if (!CloseGroup()) break;
        } else if (c == '\\') {
            // A final lone backslash ends reading.
            if (pos_ >= in_.size()) break;
            if (IsLetter(in_[pos_])) {
                ControlWord();
            } else {
                ControlSymbol(in_[pos_++]);
            }
        } else if (c == '\r' || c == '\n') {
            // Raw line breaks in RTF source are not text.
            continue;
        } else {
            // Plain bytes are read through Cp1252CodePoint.
            Text(Cp1252CodePoint(static_cast<unsigned char>(c)));
        }
    }
    // At the end, an open row is finished first. Trailing text then becomes a paragraph even
    // without \par; InTable is cleared so EndParagraph does not turn that text into a line break.
    if (!rowCells_.empty()) EndRow();
    if (!paragraph_.Runs.empty()) {
        State().InTable = false;
        EndParagraph();
    }
    return std::move(doc_);
}

RtfDocument ReadPlainText(std::string_view text) {
    // Text that is not valid UTF-8 goes through Cp1252ToUtf8 first.
    std::string utf8 = IsValidUtf8(text) ? std::string(text) : Cp1252ToUtf8(text);
    RtfDocument doc;
    RtfParagraph paragraph;
    std::string line;
    auto finish = [&] {
        paragraph.Append(line, RtfFormat{});
        line.clear();
        doc.Paragraphs.push_back(std::move(paragraph));
        paragraph = RtfParagraph{};
    };
    size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t c = NextCodePoint(utf8, pos);
        if (c == '\r' || c == '\n') {
            // CR LF is one break; a lone CR or a lone LF is one break each.
            if (c == '\r' && pos < utf8.size() && utf8[pos] == '\n') ++pos;
            finish();
        } else if (IsNoteCharacter(c)) {
            AppendUtf8(line, c);
        }
    }
    // A last line without a break still becomes a paragraph. A trailing break adds no empty
    // paragraph, and empty text gives no paragraphs.
    if (!line.empty()) finish();
    return doc;
}

bool StartsAsRtf(std::string_view in) {
    size_t i = in.find_first_not_of(" \t\r\n");
    // Leading whitespace is allowed before {\rtf.
    return i != std::string_view::npos && in.substr(i, 5) == "{\\rtf";
}

}  // namespace

RtfDocument ReadRtf(std::string_view rtf) {
    // Some editors put a UTF-8 byte-order mark before the text.
    if (rtf.substr(0, 3) == "\xEF\xBB\xBF") rtf.remove_prefix(3);
    if (!StartsAsRtf(rtf)) return ReadPlainText(rtf);
    // StartsAsRtf proved a '{' exists. The reader starts just after it, so its own second state
    // stands for this group.
    size_t start = rtf.find('{');
    Reader reader(rtf.substr(start + 1));
    return reader.Run();
}

}  // namespace tolvane
