#pragma once
// A tiny bench for the processor: a ROM image built word by word in memory.

#include "ACT.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

struct Bench {
    std::vector<std::uint16_t> rom = std::vector<std::uint16_t>(ACT::romSize, 0);

    // Places words from a ROM index on.
    Bench& at(int index, std::initializer_list<std::uint16_t> words) {
        for (std::uint16_t w : words) {
            rom[static_cast<std::size_t>(index++)] = w;
        }
        return *this;
    }

    ACT make(int ramSize = 16, bool continuous = false) const { return ACT(rom, ramSize, continuous); }
};

// Runs n cycles.
inline void run(ACT& act, int n) {
    for (int i = 0; i < n; ++i) {
        act.executeCycle();
    }
}

// Arithmetic word: operation code, field code.
constexpr std::uint16_t arith(int op, int field) {
    return static_cast<std::uint16_t>(op << 5 | field << 2 | 2);
}
// Control word: group, operand.
constexpr std::uint16_t control(int group, int n) {
    return static_cast<std::uint16_t>(n << 6 | group << 2);
}
constexpr std::uint16_t call(int offset) {
    return static_cast<std::uint16_t>(offset << 2 | 1);
}
constexpr std::uint16_t jump(int offset) {
    return static_cast<std::uint16_t>(offset << 2 | 3);
}

// Field codes.
enum Field { P = 0, WP = 1, XS = 2, X = 3, S = 4, M = 5, W = 6, MS = 7 };

inline ACT::Digits digitsOf(std::initializer_list<int> highToLow) {
    ACT::Digits d{};
    int i = static_cast<int>(highToLow.size()) - 1;
    for (int v : highToLow) {
        d[static_cast<std::size_t>(i--)] = static_cast<std::uint8_t>(v);
    }
    return d;
}
