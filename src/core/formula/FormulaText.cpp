/*
 * Reads pieces of formula text by walking characters and tracking either parenthesis depth or the
 * shape of a number. LeftOperandStart walks left from an operator and ReadRightOperand reads right
 * from it. The right operand's value always comes from NumberValue; the walk decides only how much
 * text it covers.
 */
#include "formula/FormulaText.h"

#include "workspace/NumberText.h"

namespace tolvane {

namespace {

bool IsExponentMarker(char c) {
    return c == 'D' || c == 'E';
}
bool IsSign(char c) {
    return c == '+' || c == '-';
}

}  // namespace

size_t MatchingParenthesis(std::string_view text, size_t open) {
    long depth = 0;
    // Counting starts at `open` itself, so its "(" brings depth to 1: in "(a(b))" from 0, depth
    // goes 1, 2, 1, 0 and 5 is returned.
    for (size_t i = open; i < text.size(); ++i) {
        if (text[i] == '(') {
            ++depth;
        } else if (text[i] == ')') {
            if (--depth == 0) return i;
        }
    }
    return NoPosition;
}

size_t DepthZeroComma(std::string_view inner, size_t from) {
    long depth = 0;
    for (size_t i = 0; i < inner.size(); ++i) {
        char c = inner[i];
        if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (c == ',' && depth == 0 && i >= from) {
            return i;
        }
    }
    return NoPosition;
}

size_t LeftOperandStart(std::string_view text, size_t op) {
    bool signTaken = false;
    bool markerTaken = false;
    size_t start = op;
    // Walks j from op-1 down to 0 without the unsigned index wrapping.
    for (size_t j = op; j-- > 0;) {
        char c = text[j];
        if (IsDigitChar(c) || c == '.') {
            start = j;
        } else if (IsExponentMarker(c) && !markerTaken) {
            markerTaken = true;
            signTaken = false;
            start = j;
        } else if (IsSign(c)) {
            if (signTaken) return j + 1;  // a second sign: this one is an operator
            if (j == 0) return 0;
            char before = text[j - 1];
            if (IsDigitChar(before) || before == '.') return j + 1;  // a binary operator
            signTaken = true;
            start = j;
        } else {
            return j + 1;
        }
    }
    // Reached only when every character down to the text start was taken, so start is 0 here.
    return start;
}

RightOperand ReadRightOperand(std::string_view rest) {
    RightOperand operand;
    operand.Value = NumberValue(rest);
    char buf[NumberTextMax];
    std::string_view written(buf, NumberTextTo(buf, operand.Value));
    // When rest is exactly the written text of its own value, the whole of rest is the operand.
    if (rest == written) {
        operand.Length = rest.size();
        return operand;
    }
    size_t i = 0;
    if (!rest.empty() && IsSign(rest[0])) {
        bool matches = rest[0] == '+' ? operand.Value > 0 : operand.Value < 0;
        if (!matches) {
            operand.Value = 0;  // "+-3" reads as an empty operand
            return operand;
        }
        i = 1;
    }
    bool point = false;
    bool marker = false;
    for (; i < rest.size(); ++i) {
        char c = rest[i];
        if (IsDigitChar(c)) continue;
        if (c == '.' && !point) {
            point = true;
        } else if (IsExponentMarker(c) && !marker) {
            marker = true;
            // A sign right after the marker belongs to the exponent: "2E-3" is covered whole,
            // Length 4.
            if (i + 1 < rest.size() && IsSign(rest[i + 1])) ++i;
        } else {
            break;
        }
    }
    operand.Length = i;
    return operand;
}

bool IsPlainNumber(std::string_view t, double value) {
    char buf[NumberTextMax];
    std::string_view written(buf, NumberTextTo(buf, value));
    if (t == written) return true;
    // A redundant leading "+" is also accepted, so "+5" passes when 5 is written "5".
    return t.size() == written.size() + 1 && t[0] == '+' && t.substr(1) == written;
}

}  // namespace tolvane
