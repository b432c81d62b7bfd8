#pragma once
// FunctionArguments: random arguments for the sweeps of the transcendental functions, drawn
// over each function's whole range with a share of the hard spots: LN near 1 (from both
// sides, down to the last digit), e^x near the overflow and underflow ends and for tiny x.

#include "DecimalReference.h"
#include "MpfrReference.h"

#include <cmath>
#include <cstdint>
#include <random>

class FunctionArguments {
public:
    explicit FunctionArguments(unsigned seed) : rng_(seed) {}

    Decimal next(Function fn) {
        switch (fn) {
        case Function::ln:
            return lnArgument();
        case Function::exp:
            return expArgument();
        case Function::log10:
            return lnArgument();
        case Function::exp10:
            return exp10Argument();
        case Function::power:
            return powerExponent();
        case Function::atanDeg:
        case Function::atanRad:
        case Function::atanGrd:
            return atanArgument();
        case Function::asinDeg:
        case Function::asinRad:
        case Function::asinGrd:
        case Function::acosDeg:
        case Function::acosRad:
        case Function::acosGrd:
            return asinArgument();
        default:
            return trigArgument(MpfrReference::angleMode(fn),
                                fn == Function::tanDeg || fn == Function::tanGrd);
        }
        return {};
    }

    // y for y^x: any positive number, near 1 a quarter of the time, and negative (with an
    // integer x from powerExponent's draw) a tenth of the time.
    Decimal powerBase() {
        Decimal y = pick(4) == 0 ? nearOne() : Decimal{false, mantissa(), pick(41) - 20};
        lastBaseNegative_ = pick(10) == 0;
        y.negative = lastBaseNegative_;
        return y;
    }

    // x for y^x (after powerBase): an integer for a negative y, else any size, with large
    // exponents a third of the time.
    Decimal powerExponent() {
        if (lastBaseNegative_) {
            return integer(1 + pick(60), pick(2) == 1);
        }
        switch (pick(3)) {
        case 0:
            return {pick(2) == 1, mantissa(), pick(4)};
        default:
            return {pick(2) == 1, mantissa(), pick(5) - 3};
        }
    }

    int pick(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }
    // Ten random digits, the first not 0.
    std::int64_t mantissa() { return 1'000'000'000 + static_cast<std::int64_t>(rng_() % 9'000'000'000ULL); }

private:
    // n = 1..99 as a Decimal.
    static Decimal integer(int n, bool negative) {
        return n < 10 ? Decimal{negative, n * 1'000'000'000LL, 0} : Decimal{negative, n * 100'000'000LL, 1};
    }

    // 1 + d 10^-9 or 1 - d 10^-10 with d below 10^k, k = 1..8: from the last digit on to
    // a deviation of 0.1.
    Decimal nearOne() {
        std::int64_t limit = 10;
        for (int k = pick(8); k > 0; --k) {
            limit *= 10;
        }
        const std::int64_t d = 1 + static_cast<std::int64_t>(rng_() % static_cast<std::uint64_t>(limit - 1));
        if (pick(2) == 0) {
            return {false, 1'000'000'000 + d, 0};
        }
        return {false, 10'000'000'000 - d, -1};
    }

    Decimal lnArgument() {
        switch (pick(4)) {
        case 0:
            return nearOne();
        case 1:
            return {false, mantissa(), pick(3) - 1};
        default:
            return {false, mantissa(), pick(199) - 99};
        }
    }

    Decimal expArgument() {
        switch (pick(5)) {
        case 0: // tiny
            return {pick(2) == 1, mantissa(), -1 - pick(99)};
        case 1: // near the ends: 225 .. 231
            return {pick(2) == 1, 2'250'000'000 + static_cast<std::int64_t>(rng_() % 60'000'000), 2};
        default: { // |x| up to about 231
            Decimal d{pick(2) == 1, mantissa(), pick(3)};
            if (d.exponent == 2 && d.mantissa > 2'310'000'000) {
                d.mantissa = 1'000'000'000 + d.mantissa % 1'310'000'000;
            }
            return d;
        }
        }
    }

    // x for TAN⁻¹: any size, a quarter of the time near 1 (where 1 / x takes over) and a
    // quarter of the time below 1E-6 (where the angle is x itself).
    Decimal atanArgument() {
        const bool negative = pick(2) == 1;
        switch (pick(4)) {
        case 0:
            return {negative, mantissa(), pick(199) - 99};
        case 1: {
            Decimal d = nearOne();
            d.negative = negative;
            return d;
        }
        case 2:
            return {negative, mantissa(), -6 - pick(6)};
        default:
            return {negative, mantissa(), pick(7) - 4};
        }
    }

    // x for SIN⁻¹ and COS⁻¹: -1..1, a quarter of the time near 1 or -1 (from the last digit
    // on), a quarter near 1/sqrt 2 (where the vector turns round), a tenth below 1E-5.
    Decimal asinArgument() {
        const bool negative = pick(2) == 1;
        switch (pick(10)) {
        case 0:
            return {negative, mantissa(), -6 - pick(94)};
        case 1:
        case 2:
        case 3: { // 1 - d 10^-10, d below 10^k
            const std::int64_t d =
                1 + static_cast<std::int64_t>(rng_() % static_cast<unsigned>(powi(1 + pick(9))));
            return {negative, 10'000'000'000 - d, -1};
        }
        case 4:
        case 5: {
            const std::int64_t off = static_cast<std::int64_t>(rng_() % 2'000'000) - 1'000'000;
            return {negative, 7'071'067'812 + off, -1};
        }
        default:
            return {negative, mantissa(), -1 - pick(3)};
        }
    }

    Decimal exp10Argument() {
        switch (pick(4)) {
        case 0: // integers
            return integer(1 + pick(99), pick(2) == 1);
        case 1:
            return {pick(2) == 1, mantissa(), -1 - pick(99)};
        default:
            return {pick(2) == 1, mantissa(), pick(2)};
        }
    }

    // An angle: any size a quarter of the time, else up to a few turns (RAD: up to 1E10), and
    // a quarter of the time next to a multiple of the quarter turn (RAD: k pi/2 rounded to
    // ten digits; DEG and GRD: k 90 or k 100 exactly, or a few units of the last digit off;
    // never an odd multiple for TAN).
    Decimal trigArgument(int mode, bool tan) {
        const bool negative = pick(2) == 1;
        switch (pick(4)) {
        case 0: // RAD: up to 1E12, where pi/4 to 27 digits still leaves ten
            return {negative, mantissa(), mode == 1 ? pick(112) - 99 : pick(199) - 99};
        case 1: {
            const int k = 1 + pick(40);
            if (mode == 1) {
                static const long double halfPi = 1.5707963267948966192313216916397514L;
                const long double v = k * halfPi;
                int e = 0;
                while (v >= powl(10.0L, e + 1)) {
                    ++e;
                }
                const auto m = static_cast<std::int64_t>(llroundl(v / powl(10.0L, e - 9)));
                return {negative, m, e};
            }
            const std::int64_t quarter = mode == 0 ? 90 : 100;
            const std::int64_t value = (tan && k % 2 == 1 ? k + 1 : k) * quarter; // below 10^4
            int e = 0;
            for (std::int64_t n = value; n >= 10; n /= 10) {
                ++e;
            }
            Decimal d{negative, value * powi(9 - e), e};
            if (pick(2) == 0) {
                const int off = 1 + pick(50);
                d.mantissa += pick(2) == 0 || d.mantissa - off < 1'000'000'000 ? off : -off;
            }
            return d;
        }
        default:
            return {negative, mantissa(), mode == 1 ? pick(11) - 1 : pick(4)};
        }
    }

    static std::int64_t powi(int n) {
        std::int64_t p = 1;
        while (n-- > 0) {
            p *= 10;
        }
        return p;
    }

    std::mt19937_64 rng_;
    bool lastBaseNegative_ = false;
};

// TAN of an exact odd multiple of the quarter turn (a large integer in DEG or GRD).
inline bool isPole(Function fn, const Decimal& arg) {
    const Decimal want = MpfrReference::expected(fn, arg);
    return (fn == Function::tanDeg || fn == Function::tanGrd) && want.exponent == 99 &&
           want.mantissa == 9'999'999'999;
}

// The angle mode (digit 4 of the mode register, 0 DEG 1 RAD 2 GRD) for the trigonometric
// functions.
inline void setAngleMode(ACT& act, int x, Function fn) {
    const int mode = MpfrReference::angleMode(fn);
    if (mode >= 0) {
        std::uint8_t& byte = act.ram[x + 5][2]; // digit 4: the low nibble of byte 2
        byte = static_cast<std::uint8_t>((byte & 0xF0) | mode);
    }
}
