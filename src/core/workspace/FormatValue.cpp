#include "workspace/FormatValue.h"

#include <algorithm>
#include <cstring>

#include "workspace/NumberText.h"
#include "workspace/Workspace.h"

namespace tolvane {
namespace {

// Digits kept from the text. Rounding never looks further than the 15th significant digit.
constexpr int KeptDigits = 15;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view Trim(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    return t;
}

// A number text taken apart: value = 0.d1d2d3... * 10^(exp + 1), i.e. d1.d2d3... * 10^exp.
struct Decimal {
    bool negative = false;
    char digits[KeptDigits + 1];
    int count = 0;  // significant digits kept, no leading zero; 0 for zero
    long exp = 0;
};

// Rounds the digits to `keep` significant digits, halves away from zero. keep >= 1.
void RoundTo(Decimal& d, int keep) {
    if (d.count <= keep) return;
    bool up = d.digits[keep] >= '5';
    d.count = keep;
    if (!up) return;
    int i = keep - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i >= 0) {
        ++d.digits[i];
    } else {
        d.digits[0] = '1';
        ++d.exp;
    }
}

bool Parse(std::string_view t, Decimal& d) {
    t = Trim(t);
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) d.negative = t[i++] == '-';
    bool seenPoint = false, anyDigit = false;
    long pointShift = 0;  // digits after the point that were kept or skipped as significant
    long intDigits = 0;   // significant digits before the point
    bool dropped = false;
    char firstDropped = '0';
    for (; i < t.size(); ++i) {
        char c = t[i];
        if (c == '.') {
            if (seenPoint) return false;
            seenPoint = true;
            continue;
        }
        if (!IsDigit(c)) break;
        anyDigit = true;
        if (d.count == 0 && c == '0') {
            if (seenPoint) ++pointShift;
            continue;
        }
        if (d.count < KeptDigits) {
            d.digits[d.count++] = c;
        } else if (!dropped) {
            dropped = true;
            firstDropped = c;
        }
        if (!seenPoint) ++intDigits;
    }
    if (!anyDigit) return false;
    long exponent = 0;
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
        ++i;
        bool expNegative = false;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) expNegative = t[i++] == '-';
        if (i >= t.size()) return false;
        for (; i < t.size() && IsDigit(t[i]); ++i)
            exponent = std::min(exponent * 10 + (t[i] - '0'), 1000000L);
        if (expNegative) exponent = -exponent;
    }
    if (i != t.size()) return false;
    if (d.count == 0) return true;
    d.exp = (intDigits > 0 ? intDigits - 1 : -pointShift - 1) + exponent;
    if (dropped) {
        // Past the 15th digit the text is rounded as a 15-digit text would have been written.
        d.digits[d.count] = firstDropped;
        ++d.count;
        RoundTo(d, KeptDigits);
    }
    return true;
}

char DigitAt(const Decimal& d, long index) {
    return index >= 0 && index < d.count ? d.digits[index] : '0';
}

// Writes the digits after the point for positions first..last (indexes into the digits),
// dropping trailing zeros but keeping one digit.
size_t WriteFraction(char* buf, size_t n, const Decimal& d, long first, long last) {
    buf[n++] = '.';
    size_t start = n;
    for (long k = first; k <= last; ++k) buf[n++] = DigitAt(d, k);
    while (n > start + 1 && buf[n - 1] == '0') --n;
    return n;
}

size_t WriteFixed(char* buf, Decimal d, int decimals) {
    RoundTo(d, static_cast<int>(d.exp + 1 + decimals));
    size_t n = 0;
    if (d.negative) buf[n++] = '-';
    if (d.exp < 0) {
        buf[n++] = '0';
    } else {
        for (long k = 0; k <= d.exp; ++k) buf[n++] = DigitAt(d, k);
    }
    return WriteFraction(buf, n, d, d.exp + 1, d.exp + decimals);
}

size_t WriteExponent(char* buf, Decimal d, int decimals) {
    RoundTo(d, 1 + decimals);
    size_t n = 0;
    if (d.negative) buf[n++] = '-';
    buf[n++] = d.digits[0];
    n = WriteFraction(buf, n, d, 1, decimals);
    buf[n++] = 'E';
    buf[n++] = d.exp < 0 ? '-' : '+';
    char expDigits[12];
    int m = 0;
    for (long e = d.exp < 0 ? -d.exp : d.exp; e > 0 || m == 0; e /= 10)
        expDigits[m++] = static_cast<char>('0' + e % 10);
    while (m > 0) buf[n++] = expDigits[--m];
    return n;
}

}  // namespace

int DisplayDecimals(double displayPrecision) {
    if (displayPrecision == Precision3) return 3;
    if (displayPrecision == Precision9) return 9;
    return 5;
}

double KnownPrecision(double displayPrecision) {
    if (displayPrecision == Precision3 || displayPrecision == Precision9) return displayPrecision;
    return Precision5;
}

bool IsNumberText(std::string_view text) {
    Decimal d;
    return Parse(text, d);
}

size_t FormatValueTo(char* buf, std::string_view text, double displayPrecision) {
    int decimals = DisplayDecimals(displayPrecision);
    Decimal d;
    if (!Parse(text, d)) return 0;
    if (d.count == 0) {
        std::memcpy(buf, "-0-", 3);
        return 3;
    }
    // 0.001 <= |x| < 100000 is shown fixed; the text's own digits decide, not a binary value.
    if (d.exp >= -3 && d.exp <= 4) return WriteFixed(buf, d, decimals);
    return WriteExponent(buf, d, decimals);
}

std::string FormatValue(std::string_view text, double displayPrecision) {
    char buf[FormatValueMax];
    size_t n = FormatValueTo(buf, text, displayPrecision);
    if (n == 0) return std::string(text);
    return std::string(buf, n);
}

std::string FormatValue(std::string_view text, Workspace& ws) {
    return FormatValue(text, ws.DisplayPrecision);
}

std::string FormatNumber(double x, double displayPrecision) {
    char text[NumberTextMax];
    size_t len = NumberTextTo(text, x);
    return FormatValue(std::string_view(text, len), displayPrecision);
}

}  // namespace tolvane
