// Random ROM images, random starting state: the processor never leaves its value ranges and
// never touches memory it does not own (the sanitizer build checks the latter).

#include "Bench.h"

#include <gtest/gtest.h>

#include <random>

namespace {

void expectInRange(const ACT& act, unsigned seed, int cycle) {
    ASSERT_LE(act.pc, 0xFFF) << "seed " << seed << " cycle " << cycle;
    ASSERT_GE(act.p, 0);
    ASSERT_LE(act.p, 14);
    ASSERT_TRUE(act.sp == 0 || act.sp == 1);
    ASSERT_TRUE(act.base == 10 || act.base == 16);
    ASSERT_LE(act.delRom, 15);
    ASSERT_LE(act.stack[0], 0xFFF);
    ASSERT_LE(act.stack[1], 0xFFF);
    for (int i = 0; i < 16; ++i) {
        ASSERT_LE(act.a[static_cast<std::size_t>(i)], 15);
        ASSERT_LE(act.b[static_cast<std::size_t>(i)], 15);
        ASSERT_LE(act.c[static_cast<std::size_t>(i)], 15);
    }
    ASSERT_LE(act.f, 15);
    ASSERT_EQ(static_cast<int>(act.ram.size()), act.ramSize);
}

TEST(RandomImages, StateStaysInRange) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 random(seed);
        Bench bench;
        const bool wide = seed % 4 == 0; // every fourth image uses all 16 bits of a word
        for (auto& word : bench.rom) {
            word = static_cast<std::uint16_t>(random() & (wide ? 0xFFFF : 0x3FF));
        }
        const int ramSizes[] = {16, 32, 48, 64};
        ACT act = bench.make(ramSizes[seed % 4], seed % 3 == 0);
        act.keyBuf = static_cast<std::uint8_t>(random());
        for (int cycle = 0; cycle < 20000; ++cycle) {
            if (cycle % 97 == 0) {
                act.s |= 0x8008;
            }
            act.executeCycle();
            if (cycle % 500 == 0) {
                expectInRange(act, seed, cycle);
            }
        }
        expectInRange(act, seed, 20000);
    }
}

} // namespace
