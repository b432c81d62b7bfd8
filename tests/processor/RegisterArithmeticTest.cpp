// Digit arithmetic, packing and the processor's lifecycle.

#include "Bench.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

// One row per operation; digits outside 0 to 9 are allowed as inputs, since decimal mode has to
// handle them too.
struct DigitCase {
    const char* name;
    int op;      // arithmetic operation code
    bool binary; // base 16
    int a, b, c; // digit 0 of each register before
    int digit;   // resulting digit 0 of the destination
    char dest;   // 'a' or 'c'
    bool carry;  // carry out, seen through a conditional jump
};

// Each case runs: [binary] op on field P with p = 0, then a conditional jump to 0x80.
// The jump is taken when the operation produced no carry.
const DigitCase digitCases[] = {
    {"decimal 9 + 1 carries", 9, false, 9, 1, 0, 0, 'a', true},
    {"binary 15 + 1 carries", 9, true, 15, 1, 0, 0, 'a', true},
    {"binary 9 + 1 is A without carry", 9, true, 9, 1, 0, 0xA, 'a', false},
    {"decimal 12 + 0 gives 2 with carry", 9, false, 12, 0, 0, 2, 'a', true},
    {"decimal 0 - 1 borrows to 9", 16, false, 0, 1, 0, 9, 'a', true},
    {"binary 0 - 1 borrows to 15", 16, true, 0, 1, 0, 15, 'a', true},
    {"decimal 5 - 3", 16, false, 5, 3, 0, 2, 'a', false},
    {"binary 5 - 3", 16, true, 5, 3, 0, 2, 'a', false},
    {"a + 1 from 9 carries", 13, false, 9, 0, 0, 0, 'a', true},
    {"c - 1 from 0 borrows", 19, false, 0, 0, 0, 9, 'c', true},
    {"0 - c", 20, false, 0, 0, 3, 7, 'c', true},
    {"0 - c - 1", 21, false, 0, 0, 3, 6, 'c', true},
    {"0 - 0 no borrow", 20, false, 0, 0, 0, 0, 'c', false},
    {"c + c", 11, false, 0, 0, 7, 4, 'c', true},
    {"a plus c into c", 12, false, 4, 0, 5, 9, 'c', false},
    {"a minus c into c", 17, false, 4, 0, 5, 9, 'c', true},
    {"a minus c into a", 28, false, 8, 0, 5, 3, 'a', false},
};

class DigitArithmetic : public ::testing::TestWithParam<DigitCase> {};

// Carry is read indirectly. The jump sits at address 2, so a carry lets execution fall through to
// 3, while no carry leads to 0x80.
TEST_P(DigitArithmetic, DigitAndCarry) {
    const DigitCase& k = GetParam();
    Bench bench;
    // Decimal cases get a no-operation word in place of the base switch, so that the program is
    // three words long either way and the expected pc is the same.
    bench.at(0, {k.binary ? control(4, 4) : control(0, 0), arith(k.op, P), jump(0x80)});
    ACT act = bench.make();
    act.a[0] = static_cast<std::uint8_t>(k.a);
    act.b[0] = static_cast<std::uint8_t>(k.b);
    act.c[0] = static_cast<std::uint8_t>(k.c);
    run(act, 3);
    EXPECT_EQ((k.dest == 'a' ? act.a : act.c)[0], k.digit);
    EXPECT_EQ(act.pc, k.carry ? 3 : 0x80) << "carry out expected: " << k.carry;
    // Field P with p = 0 covers digit 0 alone, so a carry out must not ripple into digit 1.
    EXPECT_EQ(act.a[1], 0);
    EXPECT_EQ(act.c[1], 0);
}

// GoogleTest wants unique names of letters, digits and underscores. "0 - c" becomes "0___c", so
// two case names differing only in punctuation would collide.
INSTANTIATE_TEST_SUITE_P(Cases, DigitArithmetic, ::testing::ValuesIn(digitCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name) {
        // std::isalnum is undefined for negative values, which a plain char may hold.
        if (!std::isalnum(static_cast<unsigned char>(ch))) {
            ch = '_';
        }
    }
    return name;
});

// Each digit equals its index, so a swapped pair or a shifted byte shows at once: digits 0 and 1
// give 0x10, digits 12 and 13 give 0xDC.
TEST(Packing, CompressPacksDigitPairsLowNibbleFirst) {
    ACT::Digits d{};
    for (int i = 0; i < 14; ++i) {
        d[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    }
    EXPECT_EQ(ACT::compress(d), (ACT::Packed{0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC}));
}

TEST(Packing, DecompressRestoresWordAndKeepsDigits14And15) {
    ACT::Digits d{};
    for (int i = 0; i < 14; ++i) {
        d[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(15 - i);
    }
    ACT::Digits target{};
    // Marker values outside the 14 packed digits; decompress must leave them alone.
    target[14] = 7;
    target[15] = 9;
    ACT::decompress(ACT::compress(d), target);
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(target[static_cast<std::size_t>(i)], d[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(target[14], 7);
    EXPECT_EQ(target[15], 9);
}

// The checks sit on the borders: word 99 is the last one from the short image and word 100 the
// first padding, while a 9000-word image must stop at 8192.
TEST(Lifecycle, ImageIsPaddedOrCut) {
    std::vector<std::uint16_t> shortImage(100, 0x3FF);
    ACT small(shortImage, 16, false);
    EXPECT_EQ(small.rom.size(), 8192u);
    EXPECT_EQ(small.rom[99], 0x3FF);
    EXPECT_EQ(small.rom[100], 0);
    EXPECT_EQ(small.rom[8191], 0);
    std::vector<std::uint16_t> longImage(9000, 7);
    ACT big(longImage, 16, false);
    EXPECT_EQ(big.rom.size(), 8192u);
    EXPECT_EQ(big.rom[8191], 7);
}

TEST(Lifecycle, ResetKeepsRamAndMemoryRegistersClearMemoryOnlyRam) {
    Bench bench;
    ACT act = bench.make(4);
    act.ram[2] = {1, 2, 3, 4, 5, 6, 7};
    act.m = {9, 9, 9, 9, 9, 9, 9};
    act.n = {8, 8, 8, 8, 8, 8, 8};
    act.a[3] = 5;
    act.y = {1, 1, 1, 1, 1, 1, 1};
    act.s = 0xFFFF;
    act.pc = 0x123;
    // This address lies beyond the four registers of RAM; reset is still expected to keep it.
    act.ramAddr = 0x21;
    act.base = 16;
    act.reset();
    EXPECT_EQ(act.ram[2], (ACT::Packed{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(act.m[0], 9);
    EXPECT_EQ(act.n[0], 8);
    EXPECT_EQ(act.ramAddr, 0x21);
    EXPECT_EQ(act.a[3], 0);
    EXPECT_EQ(act.y, ACT::Packed{});
    EXPECT_EQ(act.s, 0);
    EXPECT_EQ(act.pc, 0);
    EXPECT_EQ(act.base, 10);

    // Set again because reset has just cleared it; this shows that clearMemory leaves the working
    // registers alone.
    act.a[3] = 5;
    act.clearMemory();
    EXPECT_EQ(act.ram.size(), 4u);
    EXPECT_EQ(act.ram[2], ACT::Packed{});
    EXPECT_EQ(act.a[3], 5);
    EXPECT_EQ(act.m[0], 9);
}

TEST(Lifecycle, PressKeySetsOnlyBit15) {
    ACT act = Bench().make();
    // Two bits are set beforehand to show that the key flag is added to the status: 0x0102 becomes
    // 0x8102.
    act.s = 0x0102;
    act.pressKey(0x53);
    EXPECT_EQ(act.keyBuf, 0x53);
    EXPECT_EQ(act.s, 0x8102);
}

} // namespace
