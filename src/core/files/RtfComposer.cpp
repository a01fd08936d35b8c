#include "files/RtfComposer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "workspace/TextCodec.h"

namespace tolvane {
namespace {

// Used for a run whose font has no usable name.
constexpr std::string_view FallbackFont = "Arial";

std::string UsableFontName(const std::string& name) {
    std::string clean;
    // Characters that would end or break a font table entry are dropped, as are control bytes.
    // Leading spaces go, and a name left empty gives the fallback font.
    for (char c : name)
        if (c != ';' && c != '{' && c != '}' && c != '\\' && static_cast<unsigned char>(c) >= 0x20)
            clean += c;
    size_t first = clean.find_first_not_of(' ');
    if (first == std::string::npos) return std::string(FallbackFont);
    return clean.substr(first);
}

void AppendHexByte(std::string& out, unsigned char b) {
    char buf[5];
    // For example 0xE9 gives \'e9; the buffer holds those four characters and the terminator.
    std::snprintf(buf, sizeof buf, "\\'%02x", b);
    out += buf;
}

void AppendUnicode(std::string& out, char32_t c) {
    auto one = [&out](unsigned v) {
        out +=
            "\\u" + std::to_string(v > 32767 ? static_cast<int>(v) - 65536 : static_cast<int>(v));
        out += '?';
    };
    // Beyond U+FFFF a character goes out as a UTF-16 surrogate pair: U+1F600 gives 0xD83D and then
    // 0xDE00.
    if (c >= 0x10000) {
        c -= 0x10000;
        one(0xD800 + (c >> 10));
        one(0xDC00 + (c & 0x3FF));
    } else {
        one(c);
    }
}

// Text of the program (UTF-8) as RTF text: the three special characters escaped, tabs and line
// breaks as control words, other control characters dropped.
void AppendText(std::string& out, std::string_view text) {
    size_t pos = 0;
    while (pos < text.size()) {
        char32_t c = NextCodePoint(text, pos);
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\t') {
            out += "\\tab ";
        } else if (c == '\n') {
            out += "\\line ";
        } else if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
            // C0 and C1 control characters other than tab and line feed are skipped, CR included.
            continue;
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (unsigned char b = Cp1252ByteOf(c); b != 0) {
            AppendHexByte(out, b);
        } else {
            AppendUnicode(out, c);
        }
    }
}

template <class T>
int IndexOf(std::vector<T>& list, const T& item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) return static_cast<int>(it - list.begin());
    list.push_back(item);
    return static_cast<int>(list.size()) - 1;
}

std::string_view AlignWord(RtfAlign align) {
    switch (align) {
        case RtfAlign::Center:
            return "\\qc";
        case RtfAlign::Right:
            return "\\qr";
        case RtfAlign::Justify:
            return "\\qj";
        default:
            return "\\ql";
    }
}

int HalfPoints(double size) {
    // A size that is not finite gives 24 half-points (12 pt). Others are rounded and clamped to
    // 2..3276, so 10.25 pt gives 21.
    if (!std::isfinite(size)) return 24;
    return static_cast<int>(std::clamp(std::lround(size * 2), 2L, 3276L));
}

int Component(int v) {
    return std::clamp(v, 0, 255);
}

constexpr int ListIndent = 360;  // twips per level, and the label's hanging indent

constexpr std::string_view BulletLabel = "\xe2\x80\xa2";  // •

// One level of a list definition: what it numbers with and how deep it is indented.
std::string ListLevel(RtfListKind kind, int level) {
    std::string out = "{\\listlevel";
    if (kind == RtfListKind::Numbered) {
        out += "\\levelnfc0\\levelnfcn0\\leveljc0\\leveljcn0\\levelfollow0\\levelstartat1";
        char text[64];
        // The level text is a length byte of 2, a placeholder for this level's number and a point.
        std::snprintf(text, sizeof text, "{\\leveltext\\'02\\'%02x.;}{\\levelnumbers\\'01;}",
                      level);
        out += text;
    } else {
        out += "\\levelnfc23\\levelnfcn23\\leveljc0\\leveljcn0\\levelfollow0\\levelstartat1";
        out += "{\\leveltext\\'01\\u8226 ?;}{\\levelnumbers;}";
    }
    // Each level indents one step further: level 0 starts at 720 twips and level 1 at 1080, with
    // the label hanging 360 to the left.
    const int indent = ListIndent * (level + 2);
    out += "\\fi-" + std::to_string(ListIndent) + "\\li" + std::to_string(indent) + "\\lin" +
           std::to_string(indent) + "}";
    return out;
}

}  // namespace

void RtfComposer::Paragraph(const RtfParagraph& paragraph) {
    if (paragraph.IsRow()) {
        // A table row ends any running list, so the next list item opens a new list.
        inList_ = false;
        Row(paragraph);
        return;
    }
    body_ += "\\pard";
    if (paragraph.RightToLeft) body_ += "\\rtlpar";
    body_ += AlignWord(paragraph.Align);
    if (paragraph.List != RtfListKind::None) {
        ListItem(paragraph);
    } else {
        inList_ = false;
        body_ += ' ';
    }
    Runs(paragraph);
    body_ += "\\par\r\n";
}

// The item's list and level, its indent, and its label for readers that know no lists.
void RtfComposer::ListItem(const RtfParagraph& paragraph) {
    const int level = std::clamp(paragraph.ListLevel, 0, 8);
    // A new list opens after a non-list paragraph, or when this level was already used by the
    // other kind. For example, a bullet item at level 0 after numbered level-0 items opens the
    // next list.
    if (!inList_ || (lists_.back().Levels[level] != RtfListKind::None &&
                     lists_.back().Levels[level] != paragraph.List))
        lists_.emplace_back();
    inList_ = true;
    List& list = lists_.back();
    list.Levels[level] = paragraph.List;
    // Counts this level's items and resets the deeper levels, so a sub-list restarts at 1 under
    // each parent item.
    const int number = ++list.Numbers[level];
    std::fill(list.Numbers.begin() + level + 1, list.Numbers.end(), 0);

    const int indent = ListIndent * (level + 2);
    // \ls takes the list's 1-based position in lists_, the same number that ListTables gives its
    // override.
    body_ += "\\ls" + std::to_string(lists_.size()) + "\\ilvl" + std::to_string(level) + "\\fi-" +
             std::to_string(ListIndent) + "\\li" + std::to_string(indent) + " {\\listtext ";
    if (paragraph.List == RtfListKind::Numbered) {
        // The label comes from this composer's own count, so the third item at a level gives "3.".
        body_ += std::to_string(number) + ".";
    } else {
        AppendText(body_, BulletLabel);
    }
    body_ += "\\tab}";
}

void RtfComposer::Row(const RtfParagraph& row) {
    body_ += "\\trowd\\trgaph108";
    int edge = 0;
    for (const RtfCell& cell : row.Cells) {
        // \cellx takes each cell's right edge, so widths add up: cells of 2000 and 0 give edges
        // 2000 and 2000 plus DefaultWidth. Widths above MaxWidth are capped.
        edge += cell.Width > 0 ? std::min(cell.Width, RtfCell::MaxWidth) : RtfCell::DefaultWidth;
        body_ += "\\cellx" + std::to_string(edge);
    }
    body_ += "\r\n";
    for (const RtfCell& cell : row.Cells) {
        // Cells are written left aligned.
        body_ += "\\pard\\intbl\\ql ";
        RunsOf(cell.Runs);
        body_ += "\\cell";
    }
    body_ += "\\row\r\n";
}

void RtfComposer::Runs(const RtfParagraph& paragraph) {
    RunsOf(paragraph.Runs);
}

int RtfComposer::FontIndex(const std::string& name) {
    return IndexOf(fonts_, UsableFontName(name));
}

void RtfComposer::RunsOf(const std::vector<RtfRun>& runs) {
    for (const RtfRun& run : runs) {
        const RtfFormat& f = run.Format;
        body_ += "{\\f" + std::to_string(FontIndex(f.Font));
        body_ += "\\fs" + std::to_string(HalfPoints(f.Size));
        if (f.Bold) body_ += "\\b";
        if (f.Italic) body_ += "\\i";
        if (f.Underline) body_ += "\\ul";
        if (f.Strike) body_ += "\\strike";
        if (f.Color) {
            RtfColor c{Component(f.Color->Red), Component(f.Color->Green),
                       Component(f.Color->Blue)};
            // Colour indexes start at 1 because Finish writes an empty first entry in the colour
            // table.
            body_ += "\\cf" + std::to_string(IndexOf(colors_, c) + 1);
        }
        if (f.Baseline != RtfBaseline::Normal)
            body_ += f.Baseline == RtfBaseline::Super ? "\\super" : "\\sub";
        if (f.Script != RtfScript::Western) {
            // The associated font follows the script word that it belongs to.
            body_ += f.Script == RtfScript::Asian ? "\\dbch" : "\\rtlch";
            if (const auto& s = f.ScriptFont) {
                // An empty script font name writes no \af and adds no font to the table.
                if (!s->Font.empty()) body_ += "\\af" + std::to_string(FontIndex(s->Font));
                if (s->Size > 0) body_ += "\\afs" + std::to_string(HalfPoints(s->Size));
                if (s->Bold) body_ += "\\ab";
                if (s->Italic) body_ += "\\ai";
            }
        }
        // The space ends the last control word, so text that starts with a letter or digit is not
        // read as part of it.
        body_ += ' ';
        AppendText(body_, run.Text);
        body_ += '}';
    }
}

std::string RtfComposer::ListTables() const {
    if (lists_.empty()) return {};
    std::string out = "{\\*\\listtable";
    for (size_t i = 0; i < lists_.size(); ++i) {
        const std::string id = std::to_string(i + 1);
        out += "\r\n{\\list\\listtemplateid" + id + "\\listhybrid";
        // Each list writes nine levels; a level its items never used has None there and is written
        // as a bullet level.
        for (int level = 0; level < 9; ++level) out += ListLevel(lists_[i].Levels[level], level);
        out += "{\\listname ;}\\listid" + id + "}";
    }
    out += "}\r\n{\\*\\listoverridetable";
    for (size_t i = 0; i < lists_.size(); ++i) {
        const std::string id = std::to_string(i + 1);
        // Each list gets an override with the same number, which is what \ls in the body refers
        // to.
        out += "{\\listoverride\\listid" + id + "\\listoverridecount0\\ls" + id + "}";
    }
    out += "}\r\n";
    return out;
}

std::string RtfComposer::Finish(std::string_view documentControls) const {
    // Works on a copy so Finish stays const. A document without runs still gets one font, since
    // \deff0 names font 0.
    std::vector<std::string> fonts = fonts_;
    if (fonts.empty()) fonts.emplace_back(FallbackFont);

    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n{\\fonttbl";
    for (size_t i = 0; i < fonts.size(); ++i) {
        out += "{\\f" + std::to_string(i) + "\\fnil\\fcharset0 ";
        AppendText(out, fonts[i]);
        out += ";}";
    }
    out += "}\r\n{\\colortbl ;";
    for (const RtfColor& c : colors_) {
        out += "\\red" + std::to_string(c.Red) + "\\green" + std::to_string(c.Green) + "\\blue" +
               std::to_string(c.Blue) + ";";
    }
    out += "}\r\n";
    out += ListTables();
    // The caller's document controls go after the tables and before the first paragraph.
    out += documentControls;
    out += body_;
    out += "}\r\n";
    return out;
}

}  // namespace tolvane
