#include "files/RtfReader.h"

#include <algorithm>
#include <map>
#include <vector>

#include "workspace/TextCodec.h"

namespace tolvane {
namespace {

// Deeper groups than this are read as skipped content, so hostile nesting costs no memory.
constexpr size_t MaxDepth = 256;
constexpr double DefaultSize = 12;

enum class Destination { Text, Skip, FontTable, ColorTable };

struct GroupState {
    Destination Dest = Destination::Text;
    int Font = -1;  // font number; -1 until a \f or the default font applies
    double Size = DefaultSize;
    bool Bold = false, Italic = false, Underline = false, Strike = false;
    int Color = 0;
    int FallbackChars = 1;  // \uc: characters that follow \u for readers without Unicode
    RtfAlign Align = RtfAlign::Left;
};

// Destinations whose contents are not note text.
constexpr std::string_view SkippedDestinations =
    " stylesheet info pict object header headerl headerr headerf footer footerl"
    " footerr footerf footnote annotation fldinst themedata colorschememapping"
    " latentstyles datastore listtable listoverridetable rsidtbl xmlnstbl generator"
    " mmathPr pgdsctbl revtbl nonshppict shpinst pn atnid atnauthor bkmkstart bkmkend ";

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
constexpr WordCharacter WordCharacters[] = {
    {"line", '\n'},        {"tab", '\t'},         {"cell", '\t'},     {"emdash", 0x2014},
    {"endash", 0x2013},    {"bullet", 0x2022},    {"lquote", 0x2018}, {"rquote", 0x2019},
    {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"emspace", ' '},   {"enspace", ' '},
    {"qmspace", ' '}};

char32_t CharacterOfWord(std::string_view word) {
    for (const WordCharacter& w : WordCharacters)
        if (w.Word == word) return w.Character;
    return 0;
}

// The characters a note can hold: no control characters but the tab and the line break.
bool IsNoteCharacter(char32_t c) {
    return (c >= 0x20 && c < 0x7F) || c >= 0xA0 || c == '\t' || c == '\n';
}

class Reader {
  public:
    explicit Reader(std::string_view in) : in_(in) {}

    RtfDocument Run();

  private:
    GroupState& State() { return stack_.back(); }
    bool Skipping() const { return overflow_ > 0 || stack_.back().Dest == Destination::Skip; }

    void OpenGroup();
    bool CloseGroup();  // false when the outermost group closed
    void ControlWord();
    void ControlSymbol(char c);
    void Word(std::string_view word, bool hasParam, int param);
    bool CharacterWord(std::string_view word, bool hasParam, int param);
    void Text(char32_t c);
    void EndParagraph();
    void FontTableText(char32_t c);
    void ColorTableText(char c);
    bool ConsumeFallback();
    RtfFormat CurrentFormat();

    std::string_view in_;
    size_t pos_ = 0;
    std::vector<GroupState> stack_;
    size_t overflow_ = 0;
    int fallbackLeft_ = 0;
    char32_t pendingHigh_ = 0;  // high surrogate of a \u pair waiting for its low half

    int defaultFont_ = 0;
    std::map<int, std::string> fonts_;
    std::string fontName_;
    int fontNumber_ = 0;
    std::vector<std::optional<RtfColor>> colors_;
    RtfColor color_;
    bool colorSet_ = false;

    RtfDocument doc_;
    RtfParagraph paragraph_;
};

RtfFormat Reader::CurrentFormat() {
    const GroupState& s = State();
    RtfFormat f;
    int font = s.Font >= 0 ? s.Font : defaultFont_;
    auto it = fonts_.find(font);
    if (it != fonts_.end() && !it->second.empty()) f.Font = it->second;
    f.Size = s.Size;
    f.Bold = s.Bold;
    f.Italic = s.Italic;
    f.Underline = s.Underline;
    f.Strike = s.Strike;
    if (s.Color > 0 && static_cast<size_t>(s.Color) < colors_.size()) f.Color = colors_[s.Color];
    return f;
}

void Reader::OpenGroup() {
    fallbackLeft_ = 0;
    if (overflow_ > 0 || stack_.size() >= MaxDepth) {
        ++overflow_;
        return;
    }
    stack_.push_back(stack_.back());
}

bool Reader::CloseGroup() {
    fallbackLeft_ = 0;
    if (overflow_ > 0) {
        --overflow_;
        return true;
    }
    if (State().Dest == Destination::FontTable && !fontName_.empty()) {
        fonts_[fontNumber_] = fontName_;
        fontName_.clear();
    }
    if (stack_.size() <= 2) return false;  // the document's own group stays for its last paragraph
    stack_.pop_back();
    return true;
}

void Reader::EndParagraph() {
    paragraph_.Align = State().Align;
    doc_.Paragraphs.push_back(std::move(paragraph_));
    paragraph_ = RtfParagraph{};
}

void Reader::Text(char32_t c) {
    if (Skipping()) return;
    if (ConsumeFallback()) return;
    switch (State().Dest) {
        case Destination::FontTable:
            FontTableText(c);
            return;
        case Destination::ColorTable:
            if (c < 0x80) ColorTableText(static_cast<char>(c));
            return;
        default:
            break;
    }
    if (!IsNoteCharacter(c)) return;
    std::string utf8;
    AppendUtf8(utf8, c);
    paragraph_.Append(utf8, CurrentFormat());
}

void Reader::FontTableText(char32_t c) {
    if (c == ';') {
        fonts_[fontNumber_] = fontName_;
        fontName_.clear();
    } else if (IsNoteCharacter(c) && c >= 0x20 && c != '{' && c != '}' && c != '\\' &&
               fontName_.size() < 256) {
        if (c == ' ' && fontName_.empty()) return;
        AppendUtf8(fontName_, c);
    }
}

void Reader::ColorTableText(char c) {
    if (c != ';') return;
    if (colors_.size() < 4096) {
        colors_.push_back(colorSet_ ? std::optional<RtfColor>(color_) : std::nullopt);
    }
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
            Text(static_cast<unsigned char>(c));
            return;
        case '~':
            Text(0xA0);
            return;
        case '_':
            Text(0x2011);
            return;
        case '\r':
        case '\n':
            if (!Skipping() && !ConsumeFallback() && State().Dest == Destination::Text)
                EndParagraph();
            return;
        case '*':
            // An ignorable destination: none of them holds note text.
            if (overflow_ == 0) State().Dest = Destination::Skip;
            return;
        case '\'': {
            if (pos_ + 2 > in_.size()) {
                pos_ = in_.size();
                return;
            }
            int hi = HexValue(in_[pos_]);
            int lo = HexValue(in_[pos_ + 1]);
            pos_ += 2;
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
    std::string_view word = in_.substr(start, std::min<size_t>(pos_ - start, 32));
    bool negative =
        pos_ < in_.size() && in_[pos_] == '-' && pos_ + 1 < in_.size() && IsDigit(in_[pos_ + 1]);
    if (negative) ++pos_;
    bool hasParam = pos_ < in_.size() && IsDigit(in_[pos_]);
    long long value = 0;
    while (pos_ < in_.size() && IsDigit(in_[pos_])) {
        value = std::min<long long>(value * 10 + (in_[pos_] - '0'), 1LL << 32);
        ++pos_;
    }
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
    if (negative) value = -value;
    int param = static_cast<int>(std::clamp<long long>(value, -2147483647LL, 2147483647LL));
    Word(word, hasParam, param);
}

bool Reader::CharacterWord(std::string_view word, bool hasParam, int param) {
    GroupState& s = State();
    bool on = !hasParam || param != 0;
    if (word == "b") {
        s.Bold = on;
    } else if (word == "i") {
        s.Italic = on;
    } else if (word == "ul" || word == "uld" || word == "uldb" || word == "ulw" ||
               word == "uldash" || word == "ulth" || word == "ulwave") {
        s.Underline = on;
    } else if (word == "ulnone") {
        s.Underline = false;
    } else if (word == "strike" || word == "striked") {
        s.Strike = on;
    } else if (word == "f") {
        s.Font = hasParam ? param : 0;
    } else if (word == "fs") {
        s.Size = hasParam && param > 0 ? std::clamp(param, 2, 3276) / 2.0 : DefaultSize;
    } else if (word == "cf") {
        s.Color = std::max(param, 0);
    } else if (word == "plain") {
        s.Font = -1, s.Size = DefaultSize, s.Color = 0;
        s.Bold = s.Italic = s.Underline = s.Strike = false;
    } else if (word == "pard") {
        s.Align = RtfAlign::Left;
    } else if (word == "ql") {
        s.Align = RtfAlign::Left;
    } else if (word == "qc") {
        s.Align = RtfAlign::Center;
    } else if (word == "qr") {
        s.Align = RtfAlign::Right;
    } else if (word == "qj" || word == "qd") {
        s.Align = RtfAlign::Justify;
    } else if (word == "uc") {
        s.FallbackChars = std::clamp(param, 0, 16);
    } else {
        return false;
    }
    return true;
}

void Reader::Word(std::string_view word, bool hasParam, int param) {
    if (word == "bin") {
        // Binary data: the count of bytes that follow, whatever they are.
        size_t n = hasParam && param > 0 ? static_cast<size_t>(param) : 0;
        pos_ += std::min(n, in_.size() - pos_);
        return;
    }
    if (overflow_ > 0 || State().Dest == Destination::Skip) return;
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
            pendingHigh_ = 0;
            Text(c);
        }
        fallbackLeft_ = fallback;
        return;
    }
    if (ConsumeFallback()) return;
    if (word == "fonttbl") {
        State().Dest = Destination::FontTable;
    } else if (word == "colortbl") {
        State().Dest = Destination::ColorTable;
        colors_.clear();
    } else if (IsSkippedDestination(word)) {
        State().Dest = Destination::Skip;
    } else if (State().Dest == Destination::FontTable) {
        if (word == "f") {
            if (!fontName_.empty()) fonts_[fontNumber_] = fontName_;
            fontName_.clear();
            fontNumber_ = param;
        }
    } else if (State().Dest == Destination::ColorTable) {
        int v = std::clamp(param, 0, 255);
        if (word == "red") color_.Red = v, colorSet_ = true;
        if (word == "green") color_.Green = v, colorSet_ = true;
        if (word == "blue") color_.Blue = v, colorSet_ = true;
    } else if (word == "deff") {
        defaultFont_ = param;
    } else if (word == "par" || word == "sect" || word == "page" || word == "row") {
        EndParagraph();
    } else if (char32_t c = CharacterOfWord(word); c != 0) {
        Text(c);
    } else {
        CharacterWord(word, hasParam, param);
    }
}

RtfDocument Reader::Run() {
    stack_.push_back(GroupState{});
    stack_.push_back(GroupState{});  // the document's own group
    while (pos_ < in_.size()) {
        char c = in_[pos_++];
        if (c == '{') {
            OpenGroup();
        } else if (c == '}') {
            if (!CloseGroup()) break;
        } else if (c == '\\') {
            if (pos_ >= in_.size()) break;
            if (IsLetter(in_[pos_])) {
                ControlWord();
            } else {
                ControlSymbol(in_[pos_++]);
            }
        } else if (c == '\r' || c == '\n') {
            continue;
        } else {
            Text(Cp1252CodePoint(static_cast<unsigned char>(c)));
        }
    }
    if (!paragraph_.Runs.empty()) EndParagraph();
    return std::move(doc_);
}

RtfDocument ReadPlainText(std::string_view text) {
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
            if (c == '\r' && pos < utf8.size() && utf8[pos] == '\n') ++pos;
            finish();
        } else if (IsNoteCharacter(c)) {
            AppendUtf8(line, c);
        }
    }
    if (!line.empty()) finish();
    return doc;
}

bool StartsAsRtf(std::string_view in) {
    size_t i = in.find_first_not_of(" \t\r\n");
    return i != std::string_view::npos && in.substr(i, 5) == "{\\rtf";
}

}  // namespace

RtfDocument ReadRtf(std::string_view rtf) {
    // Some editors put a UTF-8 byte-order mark before the text.
    if (rtf.substr(0, 3) == "\xEF\xBB\xBF") rtf.remove_prefix(3);
    if (!StartsAsRtf(rtf)) return ReadPlainText(rtf);
    size_t start = rtf.find('{');
    Reader reader(rtf.substr(start + 1));
    return reader.Run();
}

}  // namespace tolvane
