/*
 * Computes elementary functions at 512 bits with MPFR and measures how far a ten-digit decimal
 * result lies from the true value. An input Decimal becomes a Real through its text, evaluate
 * picks the MPFR call, and roundTen turns the result back into ten digits. Calls that only want
 * the rounded answer stop there, while check also scales the difference by the exponent of the
 * true value. Nothing is kept between calls apart from what MPFR caches itself.
 */
#include "MpfrReference.h"

#include <mpfr.h>

#include <cmath>
#include <string>

namespace {

constexpr mpfr_prec_t kBits = 512; // every x of the calculator exactly, beyond 1E99 as well

// Owns one mpfr_t, whose digits live on the heap. Copying is deleted because two copies would
// clear the same memory. A new Real holds NaN until something is stored in it.
class Real {
public:
    Real() { mpfr_init2(v, kBits); }
    ~Real() { mpfr_clear(v); }
    Real(const Real&) = delete;
    Real& operator=(const Real&) = delete;
    mpfr_t v;
};

// Exactly where the value is representable (integers): from its decimal text.
void set(Real& r, const Decimal& d) {
    // The mantissa is an integer of ten digits, so its point moves nine places: mantissa
    // 2000000000 with exponent 0 gives "2000000000e-9", which is 2.
    const std::string text =
        (d.negative ? "-" : "") + std::to_string(d.mantissa) + "e" + std::to_string(d.exponent - 9);
    mpfr_set_str(r.v, text.c_str(), 10, MPFR_RNDN);
}

// sin, cos or tan of a in the function's angle mode. Degrees and grads are reduced modulo
// the turn exactly first (a is exact: its mantissa times a power of ten fits in kBits).
void trigonometry(Function fn, Real& a, Real& out) {
    const int mode = MpfrReference::angleMode(fn);
    if (mode != 1) {
        Real turn;
        mpfr_set_si(turn.v, mode == 0 ? 360 : 400, MPFR_RNDN);
        // fmod keeps the sign and is exact, so 725 degrees becomes 5. Reducing after the
        // multiplication by pi would magnify the rounding error of pi with the size of the angle.
        mpfr_fmod(a.v, a.v, turn.v, MPFR_RNDN);
        Real pi;
        mpfr_const_pi(pi.v, MPFR_RNDN);
        mpfr_mul(a.v, a.v, pi.v, MPFR_RNDN);
        mpfr_div_si(a.v, a.v, mode == 0 ? 180 : 200, MPFR_RNDN);
    }
    switch (fn) {
    case Function::sinDeg:
    case Function::sinRad:
    case Function::sinGrd:
        mpfr_sin(out.v, a.v, MPFR_RNDN);
        break;
    case Function::cosDeg:
    case Function::cosRad:
    case Function::cosGrd:
        mpfr_cos(out.v, a.v, MPFR_RNDN);
        break;
    default:
        mpfr_tan(out.v, a.v, MPFR_RNDN);
        break;
    }
    // Exact multiples of the quarter turn: sin, cos and tan exactly 0 there.
    if (!mpfr_zero_p(out.v) && mpfr_get_exp(out.v) < -400) {
        // The rounded pi leaves about 2^-510 where the true result is 0. A genuine result stays
        // well above the 2^-400 limit: even the sine of 1E-99 degrees is near 2^-335.
        mpfr_set_zero(out.v, 1);
    }
}

void evaluate(Function fn, const Decimal& x, const Decimal& y, Real& out) {
    Real a;
    set(a, x);
    switch (fn) {
    case Function::ln:
        mpfr_log(out.v, a.v, MPFR_RNDN);
        break;
    case Function::exp:
        mpfr_exp(out.v, a.v, MPFR_RNDN);
        break;
    case Function::ln1p:
        mpfr_log1p(out.v, a.v, MPFR_RNDN);
        break;
    case Function::atanDeg:
    case Function::atanRad:
    case Function::atanGrd:
    case Function::asinDeg:
    case Function::asinRad:
    case Function::asinGrd:
    case Function::acosDeg:
    case Function::acosRad:
    case Function::acosGrd: {
        if (fn == Function::asinDeg || fn == Function::asinRad || fn == Function::asinGrd) {
            mpfr_asin(out.v, a.v, MPFR_RNDN);
        } else if (fn == Function::acosDeg || fn == Function::acosRad || fn == Function::acosGrd) {
            mpfr_acos(out.v, a.v, MPFR_RNDN);
        } else {
            mpfr_atan(out.v, a.v, MPFR_RNDN);
        }
        const int mode = MpfrReference::angleMode(fn);
        if (mode != 1) {
            Real pi;
            mpfr_const_pi(pi.v, MPFR_RNDN);
            mpfr_mul_si(out.v, out.v, mode == 0 ? 180 : 200, MPFR_RNDN);
            mpfr_div(out.v, out.v, pi.v, MPFR_RNDN);
        }
        break;
    }
    case Function::log10:
        mpfr_log10(out.v, a.v, MPFR_RNDN);
        break;
    case Function::exp10:
        mpfr_exp10(out.v, a.v, MPFR_RNDN);
        break;
    case Function::power: {
        Real b;
        set(b, y);
        // The base is y and the exponent x, hence b before a.
        mpfr_pow(out.v, b.v, a.v, MPFR_RNDN);
        break;
    }
    default:
        trigonometry(fn, a, out);
        break;
    }
}

// The decimal exponent E of a non-zero value: 10^E <= |v| < 10^(E+1).
long decimalExponent(const Real& value) {
    Real t;
    mpfr_abs(t.v, value.v, MPFR_RNDN);
    mpfr_log10(t.v, t.v, MPFR_RNDN);
    mpfr_floor(t.v, t.v);
    return mpfr_get_si(t.v, MPFR_RNDN);
}

// |value| / 10^(E - 9).
void scaled(const Real& value, long exponent, Real& out) {
    Real scale;
    mpfr_set_si(scale.v, 10, MPFR_RNDN);
    mpfr_pow_si(scale.v, scale.v, exponent - 9, MPFR_RNDN);
    mpfr_abs(out.v, value.v, MPFR_RNDN);
    mpfr_div(out.v, out.v, scale.v, MPFR_RNDN);
}

// Rounds the magnitude half up and puts the sign back at the end, which makes it half away from
// zero.
Decimal roundTen(const Real& value) {
    if (mpfr_zero_p(value.v)) {
        return {};
    }
    long e = decimalExponent(value);
    Real m;
    scaled(value, e, m);
    mpfr_add_d(m.v, m.v, 0.5, MPFR_RNDN);
    mpfr_floor(m.v, m.v);
    std::int64_t mantissa = mpfr_get_si(m.v, MPFR_RNDN);
    // Rounding can carry into an eleventh digit: 9.99999999996 scales to 9999999999.96, rounds to
    // 10000000000, and becomes 1000000000 with the exponent one higher. The range tests come after
    // this, so a carry to 1E100 counts as overflow.
    if (mantissa >= 10'000'000'000) {
        mantissa /= 10;
        ++e;
    } else if (mantissa < 1'000'000'000) { // the exponent estimate was one too high
        --e;
        scaled(value, e, m);
        mpfr_add_d(m.v, m.v, 0.5, MPFR_RNDN);
        mpfr_floor(m.v, m.v);
        mantissa = mpfr_get_si(m.v, MPFR_RNDN);
    }
    const bool negative = mpfr_sgn(value.v) < 0;
    if (e > 99) {
        return {negative, 9'999'999'999, 99};
    }
    if (e < -99) {
        return {};
    }
    return {negative, mantissa, static_cast<int>(e)};
}

} // namespace

namespace MpfrReference {

int angleMode(Function fn) {
    switch (fn) {
    case Function::sinDeg:
    case Function::cosDeg:
    case Function::tanDeg:
    case Function::atanDeg:
    case Function::asinDeg:
    case Function::acosDeg:
        return 0;
    case Function::sinRad:
    case Function::cosRad:
    case Function::tanRad:
    case Function::atanRad:
    case Function::asinRad:
    case Function::acosRad:
        return 1;
    case Function::sinGrd:
    case Function::cosGrd:
    case Function::tanGrd:
    case Function::atanGrd:
    case Function::asinGrd:
    case Function::acosGrd:
        return 2;
    default:
        return -1;
    }
}

Decimal expected(Function fn, const Decimal& x, const Decimal& y) {
    Real value;
    evaluate(fn, x, y, value);
    return roundTen(value);
}

Accuracy check(Function fn, const Decimal& got, const Decimal& x, const Decimal& y) {
    Real value;
    evaluate(fn, x, y, value);
    const Decimal want = roundTen(value);
    Accuracy a;
    a.rounded = got == want;
    if (mpfr_zero_p(value.v) || want.mantissa == 0 ||
        (want.exponent == 99 && want.mantissa == 9'999'999'999)) {
        // Zero, underflow and overflow: only the exact answer will do.
        a.units = a.rounded ? 0 : 1e9;
        return a;
    }
    Real g, diff;
    set(g, got);
    mpfr_sub(diff.v, g.v, value.v, MPFR_RNDN);
    Real units;
    // The scale comes from the true value and not from the difference: 2.000000003 against a true
    // 2 differs by 3E-9, which divided by 10^-9 is 3 units.
    scaled(diff, decimalExponent(value), units);
    a.units = mpfr_get_d(units.v, MPFR_RNDN);
    return a;
}

} // namespace MpfrReference
