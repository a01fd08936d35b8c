/*
 * Splits a document's bytes into fields and converts them to text or numbers. RawField finds a
 * field's extent, quoted or bare, and EndField consumes trailing blanks and one separator, so each
 * read leaves pos_ at the next field. Text, Number, WholeNumber and Skip all build on RawField.
 * Numbers are checked by LooksLikeNumber before NumberValue converts them, so malformed text is a
 * fault rather than a partial value.
 */
#include "files/FieldReader.h"

#include <cctype>
#include <cmath>
#include <limits>

#include "workspace/NumberText.h"
#include "workspace/TextCodec.h"

namespace tolvane {

namespace {

// Only space and tab count as blanks; other control characters belong to the field.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Sign, digits with at most one point (at least one digit), optional exponent with digits.
bool LooksLikeNumber(std::string_view s) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t digits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        size_t expDigits = 0;
        while (i < s.size() && IsDigit(s[i])) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    return i == s.size();
}

}  // namespace

bool ParseNumberField(std::string_view field, double& value) {
    field = TrimBlanks(field);
    // An empty field between two commas reads as 0.
    if (field.empty()) {
        value = 0;
        return true;
    }
    if (!LooksLikeNumber(field)) return false;
    value = NumberValue(field);
    return true;
}

void FieldReader::SkipBlanks() {
    while (pos_ < data_.size() && IsBlank(data_[pos_])) ++pos_;
}

// After a field: trailing blanks, then one separator (a comma or one line end).
void FieldReader::EndField() {
    SkipBlanks();
    if (pos_ >= data_.size()) return;
    char c = data_[pos_];
    if (c == ',') {
        ++pos_;
    } else if (c == '\r') {
        ++pos_;
        if (pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
    } else if (c == '\n') {
        ++pos_;
    }
}

std::string FieldReader::RawField() {
    SkipBlanks();
    // Reading beyond the last field throws, so a cut-off file faults rather than giving empty
    // fields.
    if (pos_ >= data_.size()) throw FileFault{FileErrorKind::ReadPastEnd};
    std::string field;
    if (data_[pos_] == '"') {
        // There is no escape: the first following quote closes the field, even lines later.
        size_t close = data_.find('"', pos_ + 1);
        if (close == std::string_view::npos) throw FileFault{FileErrorKind::ReadPastEnd};
        field.assign(data_.substr(pos_ + 1, close - pos_ - 1));
        pos_ = close + 1;
        // Anything between the closing quote and the separator is not part of the text.
        while (pos_ < data_.size() && data_[pos_] != ',' && !IsLineEnd(data_[pos_])) ++pos_;
    } else {
        size_t start = pos_;
        while (pos_ < data_.size() && data_[pos_] != ',' && !IsLineEnd(data_[pos_])) ++pos_;
        // Bare fields are trimmed; quoted fields keep their blanks.
        field.assign(TrimBlanks(data_.substr(start, pos_ - start)));
    }
    EndField();
    return field;
}

std::string FieldReader::Text() {
    return Cp1252ToUtf8(RawField());
}

double FieldReader::Number() {
    std::string field = RawField();
    double value = 0;
    if (!ParseNumberField(field, value)) throw FileFault{FileErrorKind::Other};
    // "1E400" fits the pattern but is not finite, so it is reported as an overflow.
    if (!std::isfinite(value)) throw FileFault{FileErrorKind::Overflow};
    return value;
}

int FieldReader::WholeNumber() {
    double value = Number();
    // Under the default rounding mode, ties go to even (2.5 gives 2). The range is checked in
    // double, before the cast.
    double rounded = std::nearbyint(value);
    if (rounded > std::numeric_limits<int>::max() || rounded < std::numeric_limits<int>::min())
        throw FileFault{FileErrorKind::Overflow};
    return static_cast<int>(rounded);
}

void FieldReader::Skip(int fields) {
    for (int i = 0; i < fields; ++i) RawField();
}

bool FieldReader::AtEnd() const {
    // pos_ is not moved. The 0x1A end-of-file mark and NUL padding count as nothing left.
    for (size_t i = pos_; i < data_.size(); ++i) {
        char c = data_[i];
        if (!IsBlank(c) && !IsLineEnd(c) && c != '\x1a' && c != '\0') return false;
    }
    return true;
}

}  // namespace tolvane
