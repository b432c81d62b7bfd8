/*
 * Does ten-digit decimal arithmetic in 128-bit integers. The operations turn their operands into
 * one integer, exact or truncated, times a power of ten and pass it to a single rounding step,
 * which normalises the digits, rounds on the eleventh and clamps the exponent. Truncating early
 * does no harm because digits after the eleventh never count. The register form converts to and
 * from the same mantissa and exponent, so results can be compared directly with calculator RAM.
 */
#include "DecimalReference.h"

#include <cmath>

namespace {

using Wide = __int128;

constexpr std::int64_t kTen10 = 10'000'000'000;

Wide power10(int k) {
    Wide value = 1;
    while (k-- > 0) {
        value *= 10;
    }
    return value;
}

// value * 10^exponent rounded to ten digits, then to the number range.
Decimal rounded(bool negative, Wide value, int exponent) {
    if (value == 0) {
        return {};
    }
    int dropped = 0;
    while (value >= Wide(kTen10) * 10) { // keep eleven digits, exactly truncated
        value /= 10;
        ++dropped;
    }
    if (value >= kTen10) {
        const int eleventh = static_cast<int>(value % 10);
        value /= 10;
        ++dropped;
        if (eleventh >= 5) {
            ++value;
            // A carry out of 9,999,999,999 gives an eleventh digit, so the value becomes
            // 1,000,000,000 and the exponent goes up by one.
            if (value == kTen10) {
                value /= 10;
                ++dropped;
            }
        }
    } else {
        while (value < kTen10 / 10) { // fewer than ten digits: exact
            value *= 10;
            --dropped;
        }
    }
    // The 9 turns the integer's power of ten into the exponent of its first digit. 1 / 3 arrives
    // as 333333333333 with exponent -12, loses two digits and gets -12 + 2 + 9 = -1.
    Decimal result{negative, static_cast<std::int64_t>(value), exponent + dropped + 9};
    if (result.exponent > 99) {
        return {negative, kTen10 - 1, 99};
    }
    if (result.exponent < -99) {
        return {};
    }
    return result;
}

// The floating-point estimate can be slightly off in either direction, so the two loops step it to
// the largest root whose square does not exceed n.
Wide squareRootOf(Wide n) {
    Wide root = static_cast<Wide>(std::sqrt(static_cast<long double>(n)));
    while (root * root > n) {
        --root;
    }
    while ((root + 1) * (root + 1) <= n) {
        ++root;
    }
    return root;
}

} // namespace

std::string Decimal::text() const {
    if (mantissa == 0) {
        return "0";
    }
    std::string digits = std::to_string(mantissa);
    return std::string(negative ? "-" : "") + digits.substr(0, 1) + "." + digits.substr(1) + "E" +
           std::to_string(exponent);
}

ACT::Packed Decimal::packed() const {
    ACT::Digits digits{};
    digits[13] = negative ? 9 : 0;
    std::int64_t m = mantissa;
    for (int i = 3; i <= 12; ++i) {
        digits[i] = static_cast<std::uint8_t>(m % 10);
        m /= 10;
    }
    // A negative exponent is stored as its complement to 1000: -1 becomes 999 and -99 becomes 901.
    // fromPacked reverses this by reading 500 and above as negative.
    const int e = mantissa == 0 ? 0 : (exponent < 0 ? 1000 + exponent : exponent);
    digits[0] = static_cast<std::uint8_t>(e % 10);
    digits[1] = static_cast<std::uint8_t>(e / 10 % 10);
    digits[2] = static_cast<std::uint8_t>(e / 100);
    return ACT::compress(digits);
}

Decimal Decimal::fromPacked(const ACT::Packed& packed) {
    ACT::Digits digits{};
    ACT::decompress(packed, digits);
    Decimal d;
    d.negative = digits[13] != 0;
    for (int i = 12; i >= 3; --i) {
        d.mantissa = d.mantissa * 10 + digits[i];
    }
    const int e = digits[0] + 10 * digits[1] + 100 * digits[2];
    d.exponent = e >= 500 ? e - 1000 : e;
    return d;
}

namespace DecimalReference {

Decimal add(const Decimal& y, const Decimal& x) {
    if (x.mantissa == 0) {
        return y;
    }
    if (y.mantissa == 0) {
        return x;
    }
    const Decimal& big = y.exponent >= x.exponent ? y : x;
    const Decimal& small = y.exponent >= x.exponent ? x : y;
    const int gap = big.exponent - small.exponent;
    if (gap > 25) { // the smaller one changes neither the eleventh digit nor anything above
        return big;
    }
    // With a gap of at most 25 the scaled mantissa stays below 10^35, which leaves room in 128
    // bits for the sum.
    const Wide a = Wide(big.mantissa) * power10(gap) * (big.negative ? -1 : 1);
    const Wide b = Wide(small.mantissa) * (small.negative ? -1 : 1);
    const Wide sum = a + b;
    return rounded(sum < 0, sum < 0 ? -sum : sum, small.exponent - 9);
}

Decimal subtract(const Decimal& y, const Decimal& x) {
    Decimal negated = x;
    // A zero x becomes a negative zero here, but add tests x first and returns y, so that zero
    // never reaches the result.
    negated.negative = !x.negative;
    return add(y, negated);
}

Decimal multiply(const Decimal& y, const Decimal& x) {
    if (x.mantissa == 0 || y.mantissa == 0) {
        return {};
    }
    return rounded(x.negative != y.negative, Wide(y.mantissa) * x.mantissa, y.exponent + x.exponent - 18);
}

Decimal divide(const Decimal& y, const Decimal& x) {
    if (y.mantissa == 0) {
        return {};
    }
    const Wide quotient = Wide(y.mantissa) * power10(12) / x.mantissa; // at least 12 digits
    return rounded(x.negative != y.negative, quotient, y.exponent - x.exponent - 12);
}

Decimal squareRoot(const Decimal& x) {
    if (x.mantissa == 0) {
        return {};
    }
    Wide n = x.mantissa;
    int exponent = x.exponent - 9; // value = n * 10^exponent
    // The exponent must be even to be halved. 2 starts as 2,000,000,000 with exponent -9 and
    // becomes 20,000,000,000 with -10. A negative odd number leaves the remainder -1, hence the
    // test against 0.
    if (exponent % 2 != 0) {
        n *= 10;
        exponent -= 1;
    }
    n *= power10(16); // the root then has at least 13 digits
    exponent -= 16;
    return rounded(false, squareRootOf(n), exponent / 2);
}

} // namespace DecimalReference
