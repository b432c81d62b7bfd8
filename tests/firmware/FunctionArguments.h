#pragma once
// FunctionArguments: random arguments for the sweeps of the transcendental functions, drawn
// over each function's whole range with a share of the hard spots: LN near 1 (from both
// sides, down to the last digit), e^x near the overflow and underflow ends and for tiny x.

#include "DecimalReference.h"
#include "MpfrReference.h"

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

private:
    // n = 1..99 as a Decimal.
    static Decimal integer(int n, bool negative) {
        return n < 10 ? Decimal{negative, n * 1'000'000'000LL, 0} : Decimal{negative, n * 100'000'000LL, 1};
    }

    std::int64_t mantissa() { return 1'000'000'000 + static_cast<std::int64_t>(rng_() % 9'000'000'000ULL); }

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

    std::mt19937_64 rng_;
    bool lastBaseNegative_ = false;
};
