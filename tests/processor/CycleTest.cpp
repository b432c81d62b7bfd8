// The cycle: fetch and bank logic, calls, conditional jumps, fields, tests and the checksum run.

#include "Bench.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint16_t returnWord = control(4, 8);     // 0x210
constexpr std::uint16_t selftestWord = control(12, 12); // 0x330
constexpr std::uint16_t bankToggle = control(12, 8);    // 0x230
constexpr std::uint16_t delayedPage(int n) {
    return control(13, n);
}

TEST(Calls, CallAtEndOfPageTargetsNextPage) {
    Bench bench;
    bench.at(0x0FF, {call(0x10)});
    ACT act = bench.make();
    act.pc = 0x0FF;
    run(act, 1);
    EXPECT_EQ(act.pc, 0x110);
    EXPECT_EQ(act.stack[0], 0x100);
    EXPECT_EQ(act.sp, 1);
}

TEST(Calls, TwoNestedCallsReturnToBothCallersAThirdLosesTheOldest) {
    Bench bench;
    // 000 call 10; 001 (back from first)  010 call 20; 011 return  020 call 30; 021 return  030 return
    bench.at(0x000, {call(0x10), control(0, 0)});
    bench.at(0x010, {call(0x20), returnWord});
    bench.at(0x020, {call(0x30), returnWord});
    bench.at(0x030, {returnWord});
    bench.rom[0x020] = returnWord; // only two levels deep
    ACT act = bench.make();
    run(act, 4); // call, call, return, return
    EXPECT_EQ(act.pc, 0x001);

    bench.rom[0x020] = call(0x30);
    ACT three = bench.make();
    run(three, 6); // three calls, three returns
    // the third call overwrote the return address 001; the last return reuses 021's slot
    EXPECT_NE(three.pc, 0x001);
    EXPECT_EQ(three.pc, 0x021);
}

TEST(ConditionalJump, TakenOnlyWithoutCarryFromThePreviousWord) {
    Bench bench;
    bench.at(0, {arith(9, W), jump(0x40)}); // a + b -> a, then jump
    ACT noCarry = bench.make();
    noCarry.a[0] = 1;
    run(noCarry, 2);
    EXPECT_EQ(noCarry.pc, 0x040);

    ACT withCarry = bench.make();
    withCarry.a[13] = 9;
    withCarry.b[13] = 1;
    run(withCarry, 2);
    EXPECT_EQ(withCarry.pc, 0x002);
}

TEST(ConditionalJump, PendingPageSurvivesAJumpNotTakenAndGoesWithTheNextTaken) {
    Bench bench;
    bench.at(0, {delayedPage(7), arith(13, P), jump(0x20), arith(0, P), jump(0x30)});
    ACT act = bench.make();
    act.a[0] = 9; // a + 1 carries
    run(act, 3);
    EXPECT_EQ(act.pc, 3);
    EXPECT_TRUE(act.delRomPending);
    run(act, 2);
    EXPECT_EQ(act.pc, 0x730);
    EXPECT_FALSE(act.delRomPending);
}

TEST(Tests, FailedTestSkipsBranchWordAndLeavesCarryClear) {
    Bench bench;
    // if c[w] = 0 (c is not zero): fails; next word is the branch address; then a jump
    bench.at(0, {arith(23, W), 0x050, jump(0x60)});
    ACT act = bench.make();
    act.c[4] = 1;
    run(act, 1);
    EXPECT_EQ(act.pc, 2);
    EXPECT_FALSE(act.carry);
    EXPECT_FALSE(act.branch);
    run(act, 1);
    EXPECT_EQ(act.pc, 0x060);
}

TEST(Tests, SucceedingTestJumpsWithinTheBlockOfTheBranchWord) {
    Bench bench;
    // test at the last word of block 0, its branch word at the start of block 1
    bench.at(0x3FF, {arith(23, W)});
    bench.at(0x400, {0x123});
    ACT act = bench.make();
    act.pc = 0x3FF;
    run(act, 1);
    EXPECT_EQ(act.pc, 0x523);
}

TEST(Tests, BranchWordAboveTenBitsStaysInsideTheAddressSpace) {
    Bench bench;
    bench.at(0xC00, {arith(23, W), 0xFFFF});
    ACT act = bench.make();
    act.pc = 0xC00;
    run(act, 1);
    EXPECT_EQ(act.pc, 0xFFF);
}

TEST(Banks, Bank1IsReadAboveBlock0AndBlock0EndsIt) {
    Bench bench;
    bench.rom[0x1400] = control(1, 4); // set s4 in bank 1
    bench.rom[0x0400] = control(1, 5); // set s5 in bank 0
    ACT act = bench.make();
    act.bank = true;
    act.pc = 0x400;
    run(act, 1);
    EXPECT_EQ(act.s, 0x10);
    EXPECT_TRUE(act.bank);
    act.pc = 0x3FF;
    run(act, 1);
    EXPECT_FALSE(act.bank);
}

TEST(Banks, ToggleSwitchesTheFollowingFetches) {
    Bench bench;
    bench.at(0x400, {bankToggle});
    bench.rom[0x1401] = control(1, 6);
    bench.rom[0x0401] = control(1, 7);
    ACT act = bench.make();
    act.pc = 0x400;
    run(act, 2);
    EXPECT_EQ(act.s, 0x40);
}

struct FieldCase {
    const char* name;
    int field;
    int p;
    int first, last;
};

TEST(Fields, EveryFieldSelectsItsDigits) {
    const FieldCase cases[] = {
        {"pointer", P, 5, 5, 5},
        {"pointer at 14", P, 14, 14, 14},
        {"word to pointer", WP, 0, 0, 0},
        {"word to pointer 7", WP, 7, 0, 7},
        {"exponent sign", XS, 3, 2, 2},
        {"exponent", X, 3, 0, 2},
        {"sign", S, 3, 13, 13},
        {"mantissa", M, 3, 3, 12},
        {"word", W, 3, 0, 13},
        {"mantissa and sign", MS, 3, 3, 13},
    };
    for (const FieldCase& k : cases) {
        Bench bench;
        bench.at(0, {arith(15, k.field)}); // c + 1 -> c: adds 1 to digit first only, carries no further
        ACT act = bench.make();
        act.p = k.p;
        for (auto& d : act.c) {
            d = 9;
        }
        run(act, 1);
        EXPECT_EQ(act.first, k.first) << k.name;
        EXPECT_EQ(act.last, k.last) << k.name;
        for (int i = 0; i < 16; ++i) {
            const bool inField = i >= k.first && i <= k.last;
            EXPECT_EQ(act.c[static_cast<std::size_t>(i)], inField ? 0 : 9) << k.name << " digit " << i;
        }
    }
}

TEST(Shifts, ShiftLeftOverTheWordDropsDigit13) {
    Bench bench;
    bench.at(0, {arith(14, W)});
    ACT act = bench.make();
    for (int i = 0; i < 14; ++i) {
        act.a[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i + 1);
    }
    run(act, 1);
    EXPECT_EQ(act.a[0], 0);
    EXPECT_EQ(act.a[1], 1);
    EXPECT_EQ(act.a[13], 13);
    EXPECT_FALSE(act.carry);
}

TEST(Shifts, ShiftRightOverTheMantissaZeroesDigit12) {
    Bench bench;
    bench.at(0, {arith(31, M)});
    ACT act = bench.make();
    for (int i = 0; i < 14; ++i) {
        act.c[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i + 1);
    }
    run(act, 1);
    EXPECT_EQ(act.c[2], 3); // outside the field
    EXPECT_EQ(act.c[3], 5);
    EXPECT_EQ(act.c[11], 13);
    EXPECT_EQ(act.c[12], 0);
    EXPECT_EQ(act.c[13], 14); // outside the field
}

TEST(Checksum, OneStepOnZeroAndOnAllOnes) {
    for (auto [word, expected] : {std::pair<std::uint16_t, std::uint16_t>{0x000, 0x11F}, {0x3FF, 0x000}}) {
        Bench bench;
        bench.at(0x400, {word});
        ACT act = bench.make();
        act.selftest = true;
        act.crc = 0x3FF;
        act.pc = 0x400;
        run(act, 1);
        EXPECT_EQ(act.crc, expected) << "word " << word;
        EXPECT_TRUE(act.selftest);
    }
}

// Calls a routine in block 1 that starts the checksum run over its own block.
ACT runChecksum(Bench bench) {
    bench.at(0x000, {call(0x10)});
    bench.rom[0x010] = control(8, 4); // page select now: continue at 0x411
    bench.rom[0x411] = selftestWord;
    ACT act = bench.make();
    run(act, 3 + 1024);
    return act;
}

TEST(Checksum, AllZeroBlockPassesAndReturnsToTheCaller) {
    Bench bench;
    ACT act = runChecksum(bench);
    // the block holds the page select target and the start word, so it is not all zero
    EXPECT_FALSE(act.selftest);
    EXPECT_EQ(act.pc, 0x001);
    EXPECT_EQ(act.crc == 0x078, (act.s & 0x20) == 0);
}

TEST(Checksum, BlockWithChecksum078LeavesBit5AndOtherBlocksSetIt) {
    // Search a fix-up word in the last slot of block 1 that brings the run to 0x078.
    int fixup = -1;
    for (int w = 0; w < 1024 && fixup < 0; ++w) {
        Bench bench;
        bench.rom[0x7FF] = static_cast<std::uint16_t>(w);
        if (runChecksum(bench).crc == 0x078) {
            fixup = w;
        }
    }
    ASSERT_GE(fixup, 0);
    Bench good;
    good.rom[0x7FF] = static_cast<std::uint16_t>(fixup);
    ACT pass = runChecksum(good);
    EXPECT_EQ(pass.s & 0x20, 0);
    EXPECT_EQ(pass.pc, 0x001);

    Bench bad;
    bad.rom[0x7FF] = static_cast<std::uint16_t>(fixup ^ 1);
    ACT fail = runChecksum(bad);
    EXPECT_EQ(fail.s & 0x20, 0x20);
    EXPECT_EQ(fail.pc, 0x001);
}

TEST(Checksum, WholeZeroBlockEndsAt078) {
    Bench bench;
    ACT act = bench.make();
    act.selftest = true;
    act.crc = 0x3FF;
    act.pc = 0x800;
    act.stack = {0x005, 0x005};
    run(act, 1024);
    EXPECT_EQ(act.crc, 0x078);
    EXPECT_FALSE(act.selftest);
    EXPECT_EQ(act.s & 0x20, 0);
    EXPECT_EQ(act.pc, 0x005);
}

TEST(Decoding, BitsAboveBit9AreIgnored) {
    Bench bench;
    bench.at(0, {static_cast<std::uint16_t>(0xFC00 | control(1, 3))});
    ACT act = bench.make();
    run(act, 1);
    EXPECT_EQ(act.s, 0x08);
    EXPECT_EQ(act.opcode, 0xFC00 | control(1, 3));
}

// A counting loop: the caller increments a[p] and loops until it carries; each pass calls a
// subroutine that counts in c[p], skipping the count in b via a test when c[p] reaches 5.
TEST(MicroPrograms, LoopWithCallReturnAndConditionalJump) {
    Bench bench;
    bench.at(0x000, {control(15, 12),      // 000 p = 0
                     call(0x20),           // 001 call count
                     arith(13, P),         // 002 a + 1 -> a[p]
                     jump(0x01),           // 003 no carry: loop
                     control(1, 1),        // 004 s1 = 1
                     jump(0x05)});         // 005 stay
    bench.at(0x020, {arith(15, P),         // 020 c + 1 -> c[p]
                     arith(26, P),         // 021 if a[p] != 0 goto 024
                     0x024, control(1, 2), // 023 s2 = 1 (only on the first pass, a = 0)
                     returnWord});         // 024 return (022 is the branch word)
    ACT act = bench.make();
    run(act, 200);
    EXPECT_EQ(act.c[0], 0); // ten passes: 0..9 then 9 + 1 wraps
    EXPECT_EQ(act.a[0], 0);
    EXPECT_EQ(act.s, 0x06);
    EXPECT_EQ(act.pc, 0x005);
    EXPECT_EQ(act.sp, 0);
}

} // namespace
