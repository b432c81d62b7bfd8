#pragma once
// DecimalReference: the exact results the firmware's arithmetic must give, computed with
// 128-bit integers on the numbers' decimal mantissas.
//
// A number is sign, a ten-digit mantissa m (1,000,000,000 <= m <= 9,999,999,999, or 0 for
// zero) and an exponent e (-99..99): value = m * 10^(e - 9). A result is rounded to ten
// significant digits half away from zero: the eleventh digit decides (5..9 rounds the
// magnitude up), whatever follows it. Results beyond 9.999999999E99 become that value with
// the sign of the result; results below 1E-99 become zero.
//
//     Decimal x{false, 3000000000, 0}, y{false, 1000000000, 0};   // 3 and 1
//     Decimal q = DecimalReference::divide(y, x);                   // 0.3333333333
#include "ACT.h"

#include <cstdint>
#include <string>

struct Decimal {
    bool negative = false;
    std::int64_t mantissa = 0; // 0, or ten digits
    int exponent = 0;

    bool operator==(const Decimal&) const = default;
    std::string text() const;
    // The firmware's register form: sign in digit 13, mantissa 12..3, exponent 2..0.
    ACT::Packed packed() const;
    static Decimal fromPacked(const ACT::Packed& packed);
};

namespace DecimalReference {
Decimal add(const Decimal& y, const Decimal& x);
Decimal subtract(const Decimal& y, const Decimal& x);
Decimal multiply(const Decimal& y, const Decimal& x);
Decimal divide(const Decimal& y, const Decimal& x); // x not zero
Decimal squareRoot(const Decimal& x);               // x not negative
} // namespace DecimalReference
