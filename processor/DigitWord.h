#pragma once
// DigitWord: the sixteen digit bytes of a working register as one 128-bit number (byte i =
// digit i, little-endian), kept in two 64-bit halves so that it needs nothing but the host's
// ordinary integer instructions on every target.
//
// Field arithmetic uses the host's adder for the digit carries: a digit byte biased so that it
// overflows exactly when the digit carries (or borrows) passes the carry on to the next byte.
//
//     DigitWord a = DigitWord::load(act.a);
//     DigitWord low = a & DigitWord::bytes(0x0F);    // every digit's low nibble
//     (a.up() & field).store(act.a);                 // byte i = byte i - 1 within the field
//
// Addition and subtraction carry from the low half into the high half, as one 128-bit number.

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

struct DigitWord {
    std::uint64_t lo = 0; // bytes 0..7
    std::uint64_t hi = 0; // bytes 8..15

    static constexpr std::uint64_t everyByte = 0x0101010101010101ull;

    // The same byte value in all sixteen bytes.
    static constexpr DigitWord bytes(std::uint8_t value) { return {everyByte * value, everyByte * value}; }

    static DigitWord load(const std::array<std::uint8_t, 16>& digits) {
        return {loadHalf(digits.data()), loadHalf(digits.data() + 8)};
    }
    void store(std::array<std::uint8_t, 16>& digits) const {
        storeHalf(lo, digits.data());
        storeHalf(hi, digits.data() + 8);
    }

    // Byte i of the result is byte i - 1 (byte 0 becomes 0).
    constexpr DigitWord up() const { return {lo << 8, (hi << 8) | (lo >> 56)}; }
    // Byte i of the result is byte i + 1 (byte 15 becomes 0).
    constexpr DigitWord down() const { return {(lo >> 8) | (hi << 56), hi >> 8}; }

    // Bit 7 of byte i.
    constexpr bool topBit(int i) const { return (((i < 8 ? lo : hi) >> (8 * (i & 7) + 7)) & 1) != 0; }
    constexpr bool any() const { return (lo | hi) != 0; }

    friend constexpr DigitWord operator&(DigitWord x, DigitWord y) { return {x.lo & y.lo, x.hi & y.hi}; }
    friend constexpr DigitWord operator|(DigitWord x, DigitWord y) { return {x.lo | y.lo, x.hi | y.hi}; }
    friend constexpr DigitWord operator~(DigitWord x) { return {~x.lo, ~x.hi}; }
    // 128-bit sum and difference: carries and borrows cross from byte to byte and half to half.
    friend constexpr DigitWord operator+(DigitWord x, DigitWord y) {
        const std::uint64_t lo = x.lo + y.lo;
        return {lo, x.hi + y.hi + (lo < x.lo ? 1 : 0)};
    }
    friend constexpr DigitWord operator-(DigitWord x, DigitWord y) {
        return {x.lo - y.lo, x.hi - y.hi - (x.lo < y.lo ? 1 : 0)};
    }
    friend constexpr bool operator==(DigitWord x, DigitWord y) = default;

private:
    static std::uint64_t loadHalf(const std::uint8_t* p) {
        std::uint64_t v = 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&v, p, 8);
        } else {
            for (int i = 0; i < 8; ++i) {
                v |= static_cast<std::uint64_t>(p[i]) << (8 * i);
            }
        }
        return v;
    }
    static void storeHalf(std::uint64_t v, std::uint8_t* p) {
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(p, &v, 8);
        } else {
            for (int i = 0; i < 8; ++i) {
                p[i] = static_cast<std::uint8_t>(v >> (8 * i));
            }
        }
    }
};
