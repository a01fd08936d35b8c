/*
 * Appends fields to one byte buffer. Separate puts a comma before every field except a line's
 * first, and EndLine resets that. Texts go through StorableText while still UTF-8, then are
 * converted to Windows-1252.
 */
#include "files/FieldWriter.h"

#include "workspace/NumberText.h"
#include "workspace/TextCodec.h"

namespace tolvane {

std::string StorableText(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (char c : utf8) {
        if (c == '"')
            out += "''";
        else
            out += c;
    }
    return out;
}

void FieldWriter::Separate() {
    if (lineStarted_) bytes_ += ',';
    lineStarted_ = true;
}

FieldWriter& FieldWriter::Text(std::string_view utf8) {
    Separate();
    bytes_ += '"';
    bytes_ += Utf8ToCp1252(StorableText(utf8));
    bytes_ += '"';
    return *this;
}

FieldWriter& FieldWriter::Number(double value) {
    Separate();
    bytes_ += NumberText(value);
    return *this;
}

// An empty field is only its separator, so a text, an Empty and a number make "a",,5.
FieldWriter& FieldWriter::Empty() {
    Separate();
    return *this;
}

FieldWriter& FieldWriter::EndLine() {
    bytes_ += "\r\n";
    lineStarted_ = false;
    return *this;
}

}  // namespace tolvane
