/*
 * Writes JSON text straight to a stream through a string writer, a number writer and JsonObject.
 * JsonObject writes its opening brace when constructed, writes each member through Key so that a
 * comma comes before all but the first, and writes its closing brace when destroyed.
 */
#include "JsonObject.h"

#include <charconv>
#include <cmath>
#include <ostream>

namespace tolvane::cli {

void WriteJsonString(std::ostream& out, std::string_view s) {
    out << '"';
    // Reading the bytes as unsigned keeps UTF-8 bytes above 0x7f out of the control-character
    // branch, so they pass through unchanged.
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out << "\\\"";
                break;
            case '\\':
                out << "\\\\";
                break;
            case '\n':
                out << "\\n";
                break;
            case '\r':
                out << "\\r";
                break;
            case '\t':
                out << "\\t";
                break;
            default:
                if (c < 0x20) {
                    static constexpr char Hex[] = "0123456789abcdef";
                    out << "\\u00" << Hex[c >> 4] << Hex[c & 15];
                } else {
                    out << static_cast<char>(c);
                }
        }
    }
    out << '"';
}

void WriteJsonNumber(std::ostream& out, std::optional<double> x) {
    if (!x || !std::isfinite(*x)) {
        out << "null";
        return;
    }
    char buf[32];
    // to_chars with no format gives the shortest form that reads back as the same double; 32
    // characters hold the longest such form.
    auto res = std::to_chars(buf, buf + sizeof buf, *x);
    out << std::string_view(buf, static_cast<size_t>(res.ptr - buf));
}

JsonObject::JsonObject(std::ostream& out) : out_(out) {
    out_ << '{';
}

JsonObject::~JsonObject() {
    out_ << '}';
}

JsonObject& JsonObject::Text(std::string_view key, std::string_view value) {
    Key(key);
    WriteJsonString(out_, value);
    return *this;
}

JsonObject& JsonObject::Number(std::string_view key, std::optional<double> value) {
    Key(key);
    WriteJsonNumber(out_, value);
    return *this;
}

void JsonObject::Key(std::string_view key) {
    if (!first_) out_ << ',';
    first_ = false;
    WriteJsonString(out_, key);
    out_ << ':';
}

}  // namespace tolvane::cli
