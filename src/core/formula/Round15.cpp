#include "formula/Round15.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "workspace/NumberText.h"

namespace tolvane {

namespace {

using round15::Decades;
using round15::ExactPowersOfTen;
using round15::FirstDecade;
using round15::LargestExactPower;
constexpr int LastDecade = FirstDecade + static_cast<int>(std::size(Decades)) - 1;

// The 15 significant digits of a > 0 as a whole number in [1E14, 1E15] times 10^-k, rounded as
// the text rounds the exact binary value: to nearest, an exact tie to the even digit. The
// scaling is one multiplication or division by an exact power of ten; fma gives its exact
// error, which decides the rounding whenever the rounded product sits exactly on a half. That
// is rare, and fma is a library call on most machines, so the error is only worked out then.
bool ScaledDigits(double a, int k, double& digits, bool& wrongDecade, bool& tooLow) {
    double s = ExactPowersOfTen[k >= 0 ? k : -k];
    double y = k >= 0 ? a * s : a / s;
    tooLow = y < 1e14;
    wrongDecade = tooLow || y >= 1e15;
    if (wrongDecade) return false;
    // Here the spacing of doubles is 1/64 to 1/8, so a fraction that is not exactly one half
    // is at least one spacing away from it, more than the error can move it.
    int64_t whole = static_cast<int64_t>(y);  // y > 0: truncation is the floor
    double fromHalf = (y - static_cast<double>(whole)) - 0.5;
    bool up = fromHalf > 0;
    if (fromHalf == 0) {
        // a*s - y exactly; for a quotient a - y*s, which has the sign of a/s - y.
        double error = k >= 0 ? std::fma(a, s, -y) : std::fma(-y, s, a);
        up = error > 0 || (error == 0 && (whole & 1) != 0);
    }
    digits = static_cast<double>(whole + (up ? 1 : 0));
    return true;
}

bool FastRound(double a, double& out) {
    // floor(log10(a)) is floor(log10(2) * binary exponent) or one more; subnormals give an
    // exponent far outside the exact range.
    int binary = static_cast<int>(std::bit_cast<uint64_t>(a) >> 52) - 1023;
    int decade = (binary * 78913) >> 18;  // floor(binary * log10(2)) for |binary| < 2000
    if (decade < FirstDecade || decade >= LastDecade) return false;
    if (a >= Decades[decade + 1 - FirstDecade]) ++decade;
    for (int attempt = 0; attempt < 3; ++attempt) {
        int k = 14 - decade;
        if (k < -LargestExactPower || k > LargestExactPower) return false;
        double digits = 0;
        bool wrongDecade = false, tooLow = false;
        if (ScaledDigits(a, k, digits, wrongDecade, tooLow)) {
            // One correctly rounded operation on exact operands: the nearest double to the
            // decimal digits * 10^-k, which is what reading the text gives.
            out = k >= 0 ? digits / ExactPowersOfTen[k] : digits * ExactPowersOfTen[-k];
            return true;
        }
        decade += tooLow ? -1 : 1;
    }
    return false;
}

}  // namespace

double Round15ByText(double x) {
    char buf[NumberTextMax];
    return NumberValue(std::string_view(buf, NumberTextTo(buf, x)));
}

bool Round15IsFast(double x) {
    double out = 0;
    return std::isfinite(x) && (x == 0 || FastRound(std::fabs(x), out));
}

double round15::Rare(double x) {
    if (x == 0) return 0.0;
    if (std::isfinite(x)) {
        double out = 0;
        if (FastRound(std::fabs(x), out)) return x < 0 ? -out : out;
    }
    return Round15ByText(x);
}

}  // namespace tolvane
