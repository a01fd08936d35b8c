#include "formula/Round15.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define TOLVANE_ROUND15_AVX512 1
#endif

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

void Round15ClassesPlain(const double* in, size_t n, double* rounded, uint8_t* classes) {
    for (size_t i = 0; i < n; ++i) classes[i] = Round15Class(in[i], rounded[i]);
}

#ifdef TOLVANE_ROUND15_AVX512

// GCC 12 takes the undefined vectors inside its own AVX-512 shift and compare intrinsics for
// uninitialized values.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace {

// The tables padded to 48 entries, to be held in six registers each.
template <size_t N>
constexpr std::array<double, 48> Padded(const double (&values)[N]) {
    std::array<double, 48> t{};
    for (size_t i = 0; i < N; ++i) t[i] = values[i];
    return t;
}
constexpr std::array<double, 48> PaddedDecades = Padded(Decades);
constexpr std::array<double, 48> PaddedPowers = Padded(ExactPowersOfTen);

// A table of up to 48 entries held in registers, looked up by index lane by lane.
struct WideTable {
    __m512d Part[6];
    __attribute__((target("avx512f"))) explicit WideTable(const std::array<double, 48>& t) {
        for (size_t p = 0; p < 6; ++p) Part[p] = _mm512_loadu_pd(t.data() + 8 * p);
    }
    __attribute__((target("avx512f"))) __m512d At(__m512i i) const {
        __m512d low = _mm512_permutex2var_pd(Part[0], i, Part[1]);
        __m512d middle = _mm512_permutex2var_pd(Part[2], i, Part[3]);
        __m512d high = _mm512_permutex2var_pd(Part[4], i, Part[5]);
        __m512d r =
            _mm512_mask_blend_pd(_mm512_cmpge_epi64_mask(i, _mm512_set1_epi64(16)), low, middle);
        return _mm512_mask_blend_pd(_mm512_cmpge_epi64_mask(i, _mm512_set1_epi64(32)), r, high);
    }
};

// Eight values at a time, the way round15::Common works one, and values scaled exactly onto a
// half the way the exact routine does: lanes outside the usual magnitudes or scaled into the
// wrong decade are left to Round15 (Settled leaves them out of its mask).
struct WideRounder {
    WideTable Decades{PaddedDecades};
    WideTable Powers{PaddedPowers};

    struct Result {
        __m512d Rounded;
        __mmask8 Settled;
        int LastScale;  // the scaling of the last live lane, when it is settled
    };

    __attribute__((target("avx512f,avx512dq"))) Result Round(__m512d x, __mmask8 live) const {
        const __m512i lowest = _mm512_set1_epi64(-26), highest = _mm512_set1_epi64(119);
        const __m512d signBit = _mm512_set1_pd(-0.0);
        __m512d a = _mm512_andnot_pd(signBit, x);
        __m512i binary =
            _mm512_sub_epi64(_mm512_and_si512(_mm512_srli_epi64(_mm512_castpd_si512(x), 52),
                                              _mm512_set1_epi64(0x7ff)),
                             _mm512_set1_epi64(1023));
        __mmask8 ok = live & _mm512_cmpge_epi64_mask(binary, lowest) &
                      _mm512_cmple_epi64_mask(binary, highest);
        binary = _mm512_min_epi64(_mm512_max_epi64(binary, lowest), highest);
        __m512i decade =
            _mm512_srai_epi64(_mm512_mullo_epi64(binary, _mm512_set1_epi64(78913)), 18);
        __m512d next = Decades.At(_mm512_add_epi64(decade, _mm512_set1_epi64(1 - FirstDecade)));
        decade = _mm512_mask_add_epi64(decade, _mm512_cmp_pd_mask(a, next, _CMP_GE_OQ), decade,
                                       _mm512_set1_epi64(1));
        __m512i k = _mm512_sub_epi64(_mm512_set1_epi64(14), decade);
        __mmask8 down = _mm512_cmplt_epi64_mask(k, _mm512_setzero_si512());
        __m512d s = Powers.At(_mm512_abs_epi64(k));
        __m512d y = _mm512_mul_pd(a, s);
        if (down) y = _mm512_mask_div_pd(y, down, a, s);
        Result r = Unscale(x, a, s, down, y, ok);
        alignas(64) int64_t scales[8];
        _mm512_store_si512(scales, k);
        const int last = 31 - __builtin_clz(live);
        r.LastScale = (r.Settled >> last) & 1 ? static_cast<int>(scales[last]) : NoScale;
        return r;
    }

    // The same for lanes that all take the scaling 10^k, without looking up each lane's decade:
    // k is a guess (the scaling of the values before them), and any scaling that puts a value
    // into [1E14, 1E15) gives its rounding, as in round15::Common. Lanes it does not are left
    // out of Settled.
    __attribute__((target("avx512f,avx512dq"))) Result RoundAt(__m512d x, __mmask8 live,
                                                               int k) const {
        __m512d a = _mm512_andnot_pd(_mm512_set1_pd(-0.0), x);
        __m512d s = _mm512_set1_pd(ExactPowersOfTen[k >= 0 ? k : -k]);
        __m512d y = k >= 0 ? _mm512_mul_pd(a, s) : _mm512_div_pd(a, s);
        Result r = Unscale(x, a, s, k >= 0 ? 0 : 0xff, y, live);
        r.LastScale = k;
        return r;
    }

    static constexpr int NoScale = 99;

  private:
    // Rounds y = a scaled by s (a*s, or a/s in the lanes of `down`) to whole digits, as reading
    // the 15-digit text does, and scales back with the sign of x; the lanes of `ok` whose y is
    // in [1E14, 1E15) are settled.
    __attribute__((target("avx512f,avx512dq"))) static Result Unscale(__m512d x, __m512d a,
                                                                      __m512d s, __mmask8 down,
                                                                      __m512d y, __mmask8 ok) {
        ok &= _mm512_cmp_pd_mask(y, _mm512_set1_pd(1e14), _CMP_GE_OQ) &
              _mm512_cmp_pd_mask(y, _mm512_set1_pd(1e15), _CMP_LT_OQ);
        __m512d whole = _mm512_roundscale_pd(y, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
        __m512d fraction = _mm512_sub_pd(y, whole);
        const __m512d half = _mm512_set1_pd(0.5);
        __mmask8 up = _mm512_cmp_pd_mask(fraction, half, _CMP_GT_OQ);
        if (__mmask8 tie = ok & _mm512_cmp_pd_mask(fraction, half, _CMP_EQ_OQ)) {
            // Exactly on a half after the scaling: the exact error of the scaling decides, and
            // an exact half goes to the even digit (as ScaledDigits settles it).
            __m512d error = _mm512_fmsub_pd(a, s, y);
            if (down) error = _mm512_mask_mov_pd(error, down, _mm512_fnmadd_pd(y, s, a));
            const __m512d zero = _mm512_setzero_pd();
            __mmask8 odd = _mm512_test_epi64_mask(_mm512_cvttpd_epi64(whole), _mm512_set1_epi64(1));
            __mmask8 above = _mm512_cmp_pd_mask(error, zero, _CMP_GT_OQ) |
                             (_mm512_cmp_pd_mask(error, zero, _CMP_EQ_OQ) & odd);
            up |= tie & above;
        }
        __m512d digits = _mm512_mask_add_pd(whole, up, whole, _mm512_set1_pd(1.0));
        __m512d r = _mm512_div_pd(digits, s);
        if (down) r = _mm512_mask_mul_pd(r, down, digits, s);
        return {_mm512_or_pd(r, _mm512_and_pd(x, _mm512_set1_pd(-0.0))), ok, 0};
    }
};

__attribute__((target("avx512f,avx512dq,bmi2"))) void Round15ClassesWide(const double* in, size_t n,
                                                                         double* rounded,
                                                                         uint8_t* classes) {
    const WideRounder rounder;
    const __m512d zero = _mm512_setzero_pd();
    const __m512d signBit = _mm512_set1_pd(-0.0);
    const uint64_t ones = 0x0101010101010101u;
    int hint = WideRounder::NoScale;
    for (size_t i = 0; i < n; i += 8) {
        const size_t lanes = n - i < 8 ? n - i : 8;
        const auto live = static_cast<__mmask8>((1u << lanes) - 1);
        const __m512d x = _mm512_maskz_loadu_pd(live, in + i);
        // Neighbouring rows mostly share their decade: the scaling of the values before is
        // tried first, and each lane's own decade is looked up only when that fails a lane.
        WideRounder::Result r{};
        if (hint != WideRounder::NoScale) r = rounder.RoundAt(x, live, hint);
        if (r.Settled != live) {
            r = rounder.Round(x, live);
            hint = r.LastScale;
        }
        _mm512_mask_storeu_pd(rounded + i, r.Settled, r.Rounded);
        __m512d a = _mm512_andnot_pd(signBit, r.Rounded);
        __mmask8 negative = _mm512_cmp_pd_mask(r.Rounded, zero, _CMP_LT_OQ);
        __mmask8 isZero = _mm512_cmp_pd_mask(r.Rounded, zero, _CMP_EQ_OQ);
        __mmask8 written = static_cast<__mmask8>(
            ~isZero & (_mm512_cmp_pd_mask(a, _mm512_set1_pd(1e-4), _CMP_LT_OQ) |
                       _mm512_cmp_pd_mask(a, _mm512_set1_pd(1e15), _CMP_GE_OQ)));
        // ValueClass a byte per lane: 2 for positive, less 2 when negative, less 1 for zero,
        // plus 4 when written with an exponent.
        uint64_t bytes = 2 * ones + _pdep_u64(written, 4 * ones) - _pdep_u64(negative, 2 * ones) -
                         _pdep_u64(isZero, ones);
        std::memcpy(classes + i, &bytes, lanes);
        for (unsigned rest = live & ~r.Settled; rest != 0; rest &= rest - 1) {
            size_t j = i + static_cast<size_t>(__builtin_ctz(rest));
            classes[j] = Round15Class(in[j], rounded[j]);
        }
    }
}

bool HasWide() {
    static const bool has = __builtin_cpu_supports("avx512f") &&
                            __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("bmi2");
    return has;
}

}  // namespace

void Round15Classes(const double* in, size_t n, double* rounded, uint8_t* classes) {
    if (n > 2 && HasWide())
        Round15ClassesWide(in, n, rounded, classes);
    else
        Round15ClassesPlain(in, n, rounded, classes);
}

#pragma GCC diagnostic pop

#else

void Round15Classes(const double* in, size_t n, double* rounded, uint8_t* classes) {
    Round15ClassesPlain(in, n, rounded, classes);
}

#endif

}  // namespace tolvane
