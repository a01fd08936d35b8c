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
    for (char c : name)
        if (c != ';' && c != '{' && c != '}' && c != '\\' && static_cast<unsigned char>(c) >= 0x20)
            clean += c;
    size_t first = clean.find_first_not_of(' ');
    if (first == std::string::npos) return std::string(FallbackFont);
    return clean.substr(first);
}

void AppendHexByte(std::string& out, unsigned char b) {
    char buf[5];
    std::snprintf(buf, sizeof buf, "\\'%02x", b);
    out += buf;
}

void AppendUnicode(std::string& out, char32_t c) {
    auto one = [&out](unsigned v) {
        out +=
            "\\u" + std::to_string(v > 32767 ? static_cast<int>(v) - 65536 : static_cast<int>(v));
        out += '?';
    };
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
    if (!std::isfinite(size)) return 24;
    return static_cast<int>(std::clamp(std::lround(size * 2), 2L, 3276L));
}

int Component(int v) {
    return std::clamp(v, 0, 255);
}

}  // namespace

void RtfComposer::Paragraph(const RtfParagraph& paragraph) {
    body_ += "\\pard";
    body_ += AlignWord(paragraph.Align);
    body_ += ' ';
    Runs(paragraph);
    body_ += "\\par\r\n";
}

void RtfComposer::Runs(const RtfParagraph& paragraph) {
    for (const RtfRun& run : paragraph.Runs) {
        const RtfFormat& f = run.Format;
        body_ += "{\\f" + std::to_string(IndexOf(fonts_, UsableFontName(f.Font)));
        body_ += "\\fs" + std::to_string(HalfPoints(f.Size));
        if (f.Bold) body_ += "\\b";
        if (f.Italic) body_ += "\\i";
        if (f.Underline) body_ += "\\ul";
        if (f.Strike) body_ += "\\strike";
        if (f.Color) {
            RtfColor c{Component(f.Color->Red), Component(f.Color->Green),
                       Component(f.Color->Blue)};
            body_ += "\\cf" + std::to_string(IndexOf(colors_, c) + 1);
        }
        body_ += ' ';
        AppendText(body_, run.Text);
        body_ += '}';
    }
}

std::string RtfComposer::Finish(std::string_view documentControls) const {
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
    out += documentControls;
    out += body_;
    out += "}\r\n";
    return out;
}

}  // namespace tolvane
