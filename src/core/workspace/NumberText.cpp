/*
 * Converts between doubles and the texts that hold them. NumberTextTo has to_chars print 15
 * significant digits, pulls the digits and the exponent back out of that text, and lays them out
 * either fixed or with an exponent. NumberValue has ScanNumber gather the leading number, with its
 * sign kept apart, into a stack buffer that switches to a string past 64 characters, and parses it
 * with from_chars.
 */
#include "workspace/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace tolvane {

size_t NumberTextTo(char* buf, double x) {
    if (std::isnan(x)) {
        std::memcpy(buf, "NaN", 3);
        return 3;
    }
    if (std::isinf(x)) {
        if (x < 0) {
            std::memcpy(buf, "-Inf", 4);
            return 4;
        }
        std::memcpy(buf, "Inf", 3);
        return 3;
    }
    // Both zeros end here, so -0 is written as "0" with no sign.
    if (x == 0) {
        buf[0] = '0';
        return 1;
    }
    // "d.dddddddddddddde+XXX": 15 significant digits, correctly rounded.
    char sci[40];
    auto res =
        std::to_chars(sci, sci + sizeof sci, std::fabs(x), std::chars_format::scientific, 14);
    const char* end = res.ptr;
    char digits[15];
    int nd = 0;
    const char* p = sci;
    for (; p < end && *p != 'e'; ++p) {
        if (*p != '.') digits[nd++] = *p;
    }
    int exponent = 0;
    // p sits on the 'e'. A '+' is stepped over because from_chars does not accept one, while a '-'
    // is read as part of the number.
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent);
    while (nd > 1 && digits[nd - 1] == '0') --nd;

    size_t n = 0;
    if (x < 0) buf[n++] = '-';
    // Continuing the example, exponent -4 takes the fixed branch and gives a point, three zeros
    // and "15", that is ".00015"; 1E20 has exponent 20 and takes the other branch, giving "1E+20".
    if (exponent >= -4 && exponent < 15) {
        if (exponent >= 0) {
            // Positions past the kept digits are filled with zeros, so 1E14 is written out as
            // fifteen characters, "100000000000000".
            for (int i = 0; i <= exponent; ++i) buf[n++] = i < nd ? digits[i] : '0';
            if (nd > exponent + 1) {
                buf[n++] = '.';
                for (int i = exponent + 1; i < nd; ++i) buf[n++] = digits[i];
            }
        } else {
            buf[n++] = '.';
            for (int i = 0; i < -exponent - 1; ++i) buf[n++] = '0';
            for (int i = 0; i < nd; ++i) buf[n++] = digits[i];
        }
    } else {
        buf[n++] = digits[0];
        if (nd > 1) {
            buf[n++] = '.';
            for (int i = 1; i < nd; ++i) buf[n++] = digits[i];
        }
        buf[n++] = 'E';
        buf[n++] = exponent < 0 ? '-' : '+';
        int e = std::abs(exponent);
        // The exponent always has at least two digits, so 1.5E-7 is written "1.5E-07"; a third
        // digit appears only from 100 up.
        if (e >= 100) buf[n++] = static_cast<char>('0' + e / 100);
        buf[n++] = static_cast<char>('0' + (e / 10) % 10);
        buf[n++] = static_cast<char>('0' + e % 10);
    }
    return n;
}

std::string NumberText(double x) {
    char buf[NumberTextMax];
    return std::string(buf, NumberTextTo(buf, x));
}

namespace {

bool IsDropped(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Collects the longest leading number of t (dropped characters skipped) into out, with "D"
// exponents written as "e" and a leading "+" left out. Returns false when there is no number.
template <class Sink>
bool ScanNumber(std::string_view t, Sink&& put, bool& negative) {
    size_t i = 0;
    auto peek = [&]() -> char {
        while (i < t.size() && IsDropped(t[i])) ++i;
        return i < t.size() ? t[i] : '\0';
    };
    negative = false;
    char c = peek();
    if (c == '+' || c == '-') {
        negative = c == '-';
        ++i;
    }
    bool anyDigit = false;
    bool point = false;
    // A second point ends the number, so "1.2.3" reads as 1.2.
    for (c = peek(); IsDigit(c) || (c == '.' && !point); c = peek()) {
        if (c == '.') point = true;
        anyDigit = anyDigit || IsDigit(c);
        put(c);
        ++i;
    }
    // A lone sign or point has no digit, and NumberValue then returns 0.
    if (!anyDigit) return false;
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
        size_t save = i;
        ++i;
        char s = peek();
        char sign = 0;
        if (s == '+' || s == '-') {
            sign = s;
            ++i;
        }
        if (IsDigit(peek())) {
            put('e');
            if (sign == '-') put('-');
            for (c = peek(); IsDigit(c); c = peek()) {
                put(c);
                ++i;
            }
        } else {
            i = save;  // "1E+" reads as 1
        }
    }
    return true;
}

}  // namespace

double NumberValue(std::string_view t) {
    char small[64];
    size_t n = 0;
    bool overflowed = false;
    std::string large;
    bool negative = false;
    auto put = [&](char c) {
        if (n < sizeof small) {
            small[n++] = c;
        } else {
            // On the first overflow the 64 characters already in small are copied into large once;
            // after that, characters are only appended.
            if (!overflowed) large.assign(small, n);
            overflowed = true;
            large.push_back(c);
        }
    };
    if (!ScanNumber(t, put, negative)) return 0;
    const char* first = overflowed ? large.data() : small;
    const char* last = overflowed ? large.data() + large.size() : small + n;
    double value = 0;
    auto res = std::from_chars(first, last, value);
    // On this error from_chars leaves value unchanged, so strtod is asked again: it gives HUGE_VAL
    // for an exponent too large and 0 for one too small.
    if (res.ec == std::errc::result_out_of_range) {
        // Too large gives infinity, too small gives zero; strtod tells which.
        std::string text(first, last);
        value = std::strtod(text.c_str(), nullptr);
    }
    return negative ? -value : value;
}

}  // namespace tolvane
