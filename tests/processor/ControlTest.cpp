// Control instructions: status, pointer, constants, RAM, stack and memory registers, jumps.

#include "Bench.h"

#include <gtest/gtest.h>

namespace {

// Each of the sixteen operands gets its own processor, and a copy taken before the cycle is the
// yardstick. The starting values are nonzero so that a word which clears a, s or p shows up as
// well.
TEST(Control, Group0ChangesNothingButThePc) {
    for (int n = 0; n < 16; ++n) {
        Bench bench;
        bench.at(0, {control(0, n)});
        ACT act = bench.make();
        act.a[3] = 4;
        act.s = 0x1234;
        act.p = 6;
        ACT before = act;
        run(act, 1);
        EXPECT_EQ(act.pc, 1);
        EXPECT_EQ(act.a, before.a);
        EXPECT_EQ(act.s, before.s);
        EXPECT_EQ(act.p, before.p);
    }
}

// A test and the address word behind it are used up in one cycle, so the first three cycles cover
// words 0 to 3: set s9, clear s1 (set at the start), then test s9 and jump to the address in word
// 3.
TEST(Control, StatusBitsSetClearAndTest) {
    Bench bench;
    bench.at(0, {control(1, 9), control(3, 1), control(5, 9), 0x040, control(0, 0)});
    bench.at(0x040, {control(7, 9), 0x060, control(7, 1), 0x070});
    ACT act = bench.make();
    act.s = 0x0002;
    run(act, 3);
    EXPECT_EQ(act.s, 0x0200);
    EXPECT_EQ(act.pc, 0x040); // s9 = 1: taken
    run(act, 1);
    EXPECT_EQ(act.pc, 0x042); // s9 = 0? no: skipped
    run(act, 1);
    EXPECT_EQ(act.pc, 0x070); // s1 = 0: taken
}

// Starting from all ones makes the result the mask itself: 0x8026 = 0x8000 + 0x20 + 0x04 + 0x02,
// which is bits 15, 5, 2 and 1.
TEST(Control, ClearStatusKeepsBits1_2_5And15) {
    Bench bench;
    bench.at(0, {control(2, 1)});
    ACT act = bench.make();
    act.s = 0xFFFF;
    run(act, 1);
    EXPECT_EQ(act.s, 0x8026);
}

// The operand is an index into pSetMap, not the pointer value. The loop takes its expected values
// from that same table, so it proves that the instruction uses the table, not that the entries are
// right.
TEST(Pointer, SetPointerUsesItsMap) {
    for (int n = 0; n < 16; ++n) {
        Bench bench;
        bench.at(0, {control(15, n)});
        ACT act = bench.make();
        run(act, 1);
        EXPECT_EQ(act.p, ACT::pSetMap[static_cast<std::size_t>(n)]) << n;
    }
    // These two entries are pinned by number: operands 0 and 15 both give p = 14, one past the
    // last digit (13) of the word field.
    EXPECT_EQ(ACT::pSetMap[0], 14);
    EXPECT_EQ(ACT::pSetMap[15], 14);
}

// The operand is again looked up in a table: operand 3 stands for p = 2 and operand 0 for p = 4.
// With p = 2 the first test jumps to 0x020, the second fails and steps over its address word to
// 0x022, and the third jumps to 0x040.
TEST(Pointer, PointerTestsCompareWithTheTestMap) {
    Bench bench;
    bench.at(0, {control(9, 3), 0x020});                             // if p = 2
    bench.at(0x020, {control(11, 3), 0x030, control(11, 0), 0x040}); // if p != 2; if p != 4
    ACT act = bench.make();
    act.p = 2;
    run(act, 1);
    EXPECT_EQ(act.pc, 0x020);
    run(act, 1);
    EXPECT_EQ(act.pc, 0x022);
    run(act, 1);
    EXPECT_EQ(act.pc, 0x040);
}

// Each constant goes to c[p] first, and p then moves down by one. From p = 2 the three words fill
// c[2], c[1] and c[0], and the step below 0 ends at 13, not at 14 or 15.
TEST(Pointer, LoadConstantWritesDownwardAndWrapsToThirteen) {
    Bench bench;
    bench.at(0, {control(6, 1), control(6, 2), control(6, 3)});
    ACT act = bench.make();
    act.p = 2;
    run(act, 3);
    EXPECT_EQ(act.c[2], 1);
    EXPECT_EQ(act.c[1], 2);
    EXPECT_EQ(act.c[0], 3);
    EXPECT_EQ(act.p, 13);
}

// The second case is the odd one: two increments from 13 end at 0, not 1, so the increment right
// after a wrap does not advance p. Two increments from 5 give the plain 7. From 14, an increment
// leads to 0 and a decrement to 13.
TEST(Pointer, IncrementAndDecrement) {
    struct Case {
        int start;
        int words;
        std::uint16_t word;
        int expected;
    } cases[] = {
        {13, 1, control(4, 7), 0}, {13, 2, control(4, 7), 0}, {5, 2, control(4, 7), 7},
        {14, 1, control(4, 7), 0}, {0, 1, control(4, 6), 13}, {14, 1, control(4, 6), 13},
    };
    for (const Case& k : cases) {
        Bench bench;
        // The word is placed twice so that the same image serves the cases with one word and with
        // two; the number of cycles decides how many are executed.
        bench.at(0, {k.word, k.word});
        ACT act = bench.make();
        act.p = k.start;
        run(act, k.words);
        EXPECT_EQ(act.p, k.expected) << "from " << k.start << ", " << k.words << " words";
    }
}

// Operand 5 replaces the low four bits of ramAddr and keeps the high ones, so 0x23 becomes 0x25,
// and the new address stays in ramAddr. For the read, operand 0 is special: it uses ramAddr as it
// stands, here 0x23, instead of going to register 0x20.
TEST(Ram, RegisterWithinTheBlockAndReadBack) {
    Bench bench;
    bench.at(0, {control(10, 5), control(14, 0), control(14, 5)});
    ACT act = bench.make(64);
    act.ramAddr = 0x23;
    act.c[0] = 7;
    run(act, 1);
    EXPECT_EQ(act.ram[0x25][0], 7);
    EXPECT_EQ(act.ramAddr, 0x25);

    act.ramAddr = 0x23;
    // A packed byte holds two digits with the lower one in the low four bits, so 0x21 unpacks to
    // c[0] = 1 and c[1] = 2.
    act.ram[0x23] = {0x21, 0, 0, 0, 0, 0, 0};
    run(act, 1);
    EXPECT_EQ(act.c[0], 1);
    EXPECT_EQ(act.c[1], 2);
    EXPECT_EQ(act.ramAddr, 0x23);
    run(act, 1);
    EXPECT_EQ(act.c[0], 7);
    EXPECT_EQ(act.ramAddr, 0x25);
}

// The three words take the address from c, write c to it and read it back. The address itself is
// accepted although no register is there, and the failed read must leave c alone: c[5] stays 3
// instead of becoming 0.
TEST(Ram, AddressBeyondTheRamReadsAndWritesNothing) {
    Bench bench;
    bench.at(0, {control(12, 9), control(12, 11), control(14, 0)});
    ACT act = bench.make(16);
    // c[1] is the high digit of the address and c[0] the low one: 2 * 16 + 0 = 32, while the RAM
    // ends at 15.
    act.c[1] = 2; // address 0x20
    act.c[5] = 3;
    run(act, 3);
    EXPECT_EQ(act.ramAddr, 0x20);
    EXPECT_EQ(act.c[5], 3);
    for (const auto& r : act.ram) {
        EXPECT_EQ(r, ACT::Packed{});
    }
}

// Address 0x25 lies in the block 0x20 to 0x2F, so registers 32 to 47 are cleared. Address 0x35
// belongs to 48 to 63, beyond the 48 registers, and clears nothing. The range -1 to -1 matches no
// index and so means that every register keeps its value.
TEST(Ram, ClearDataRegistersClearsTheBlockUnlessContinuous) {
    const ACT::Packed one = {1, 0, 0, 0, 0, 0, 0};
    struct Case {
        std::uint8_t address;
        bool continuous;
        int firstCleared, lastCleared;
    } cases[] = {{0x25, false, 32, 47}, {0x35, false, -1, -1}, {0x05, true, -1, -1}};
    for (const Case& k : cases) {
        Bench bench;
        bench.at(0, {control(12, 10)});
        ACT act = bench.make(48, k.continuous);
        for (auto& r : act.ram) {
            r = one;
        }
        act.ramAddr = k.address;
        run(act, 1);
        for (int i = 0; i < 48; ++i) {
            const bool cleared = i >= k.firstCleared && i <= k.lastCleared;
            EXPECT_EQ(act.ram[static_cast<std::size_t>(i)], cleared ? ACT::Packed{} : one) << i;
        }
    }
}

// One rotation moves y to c, z to y, t to z and c to t, so four of them form a full circle. Only c
// is held as single digits, so its value is packed on the way into t and unpacked on the way back.
TEST(Stack, RotateDownFourTimesRestoresEverything) {
    Bench bench;
    bench.at(0, {control(2, 9), control(2, 9), control(2, 9), control(2, 9)});
    ACT act = bench.make();
    act.c[0] = 1;
    act.y = {2, 0, 0, 0, 0, 0, 0};
    act.z = {3, 0, 0, 0, 0, 0, 0};
    act.t = {4, 0, 0, 0, 0, 0, 0};
    run(act, 1);
    EXPECT_EQ(act.c[0], 2);
    EXPECT_EQ(act.t[0], 1);
    run(act, 3);
    EXPECT_EQ(act.c[0], 1);
    EXPECT_EQ(act.y[0], 2);
    EXPECT_EQ(act.z[0], 3);
    EXPECT_EQ(act.t[0], 4);
}

// The push loses the old t (4). The drop moves z and t down but leaves t as it was, so 3 then
// stands in both z and t. The last word only copies y to c and does not move the stack.
TEST(Stack, PushDropAndCopy) {
    Bench bench;
    bench.at(0, {control(2, 11), control(2, 8), control(2, 10)});
    ACT act = bench.make();
    act.c[0] = 5;
    act.y = {2, 0, 0, 0, 0, 0, 0};
    act.z = {3, 0, 0, 0, 0, 0, 0};
    act.t = {4, 0, 0, 0, 0, 0, 0};
    run(act, 1); // c to stack
    EXPECT_EQ(act.y[0], 5);
    EXPECT_EQ(act.z[0], 2);
    EXPECT_EQ(act.t[0], 3);
    run(act, 1); // stack to a
    EXPECT_EQ(act.a[0], 5);
    EXPECT_EQ(act.y[0], 2);
    EXPECT_EQ(act.z[0], 3);
    EXPECT_EQ(act.t[0], 3);
    act.c[0] = 0;
    run(act, 1); // c = y
    EXPECT_EQ(act.c[0], 2);
    EXPECT_EQ(act.y[0], 2);
}

// Packed registers hold fourteen digits, so c[14] has no counterpart in m or n. Its 9 must outlast
// all four words, the exchanges as well as the copies.
TEST(MemoryRegisters, ExchangeAndCopyKeepDigits14And15) {
    Bench bench;
    bench.at(0, {control(2, 4), control(2, 7), control(2, 6), control(2, 5)});
    ACT act = bench.make();
    act.c[0] = 1;
    act.c[14] = 9;
    act.m = {2, 0, 0, 0, 0, 0, 0};
    act.n = {3, 0, 0, 0, 0, 0, 0};
    run(act, 1); // exchange c and m
    EXPECT_EQ(act.c[0], 2);
    EXPECT_EQ(act.m[0], 1);
    run(act, 1); // c = n
    EXPECT_EQ(act.c[0], 3);
    EXPECT_EQ(act.n[0], 3);
    act.c[0] = 6;
    run(act, 1); // exchange c and n
    EXPECT_EQ(act.c[0], 3);
    EXPECT_EQ(act.n[0], 6);
    run(act, 1); // c = m
    EXPECT_EQ(act.c[0], 1);
    EXPECT_EQ(act.c[14], 9);
}

TEST(Misc, DisplayBaseAndFRegister) {
    Bench bench;
    bench.at(0, {control(2, 2), control(2, 2), control(2, 2), control(2, 3), control(4, 4), control(2, 12),
                 control(2, 15), control(2, 14)});
    ACT act = bench.make();
    run(act, 1);
    EXPECT_TRUE(act.displayOn);
    run(act, 1);
    EXPECT_FALSE(act.displayOn);
    // The third toggle switches the display on and the next word switches it off. Without that
    // word the display would still be on here.
    run(act, 2);
    EXPECT_FALSE(act.displayOn);
    run(act, 1);
    EXPECT_EQ(act.base, 16);
    run(act, 1);
    EXPECT_EQ(act.base, 10);
    act.a[0] = 3;
    act.f = 8;
    run(act, 1);
    EXPECT_EQ(act.a[0], 8);
    EXPECT_EQ(act.f, 3);
    run(act, 1);
    EXPECT_EQ(act.a[0], 3);
}

// Unlike the arithmetic left shift, which drops digit 13, this rotation brings it round to digit
// 0: every digit i moves to i + 1, and 13 moves to 0.
TEST(Misc, RotateALeftOverTheWholeWord) {
    Bench bench;
    bench.at(0, {control(4, 5)});
    ACT act = bench.make();
    for (int i = 0; i < 14; ++i) {
        act.a[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    }
    run(act, 1);
    EXPECT_EQ(act.a[0], 13);
    EXPECT_EQ(act.a[1], 0);
    EXPECT_EQ(act.a[13], 12);
}

// The key code replaces the low eight bits of pc, and the page in the top four bits stays: 0x200
// with key 0x53 gives 0x253. A pending page 7 takes the place of page 3, giving 0x753, and is used
// up by the jump.
TEST(Jumps, KeyCodeJumpWithAndWithoutPendingPage) {
    Bench bench;
    bench.at(0x200, {control(4, 0)});
    bench.at(0x300, {control(13, 7), control(4, 0)});
    ACT act = bench.make();
    act.keyBuf = 0x53;
    act.pc = 0x200;
    run(act, 1);
    EXPECT_EQ(act.pc, 0x253);
    act.pc = 0x300;
    run(act, 2);
    EXPECT_EQ(act.pc, 0x753);
    EXPECT_FALSE(act.delRomPending);
}

// The key code is split over a[2] (high digit) and a[1] (low digit), and the jump joins the same
// two digits again within the current page.
TEST(Jumps, KeyCodeToAAndJumpThroughA) {
    Bench bench;
    bench.at(0x100, {control(4, 1), control(4, 2)});
    ACT act = bench.make();
    act.keyBuf = 0xA3;
    act.pc = 0x100;
    run(act, 1);
    EXPECT_EQ(act.a[2], 0xA);
    EXPECT_EQ(act.a[1], 3);
    run(act, 1);
    EXPECT_EQ(act.pc, 0x1A3);
}

// The offset kept is that of the following word, since pc has already moved on: 0x010 becomes
// 0x011, then 0x511.
TEST(Jumps, PageSelectNowKeepsTheOffset) {
    Bench bench;
    bench.at(0x010, {control(8, 5)});
    ACT act = bench.make();
    act.pc = 0x010;
    run(act, 1);
    EXPECT_EQ(act.pc, 0x511);
}

// The pending page changes the target only. The return address pushed is 0x012, still in the
// caller's page.
TEST(Jumps, DelayedPageAppliesToACall) {
    Bench bench;
    bench.at(0x010, {control(13, 9), call(0x44)});
    ACT act = bench.make();
    act.pc = 0x010;
    run(act, 2);
    EXPECT_EQ(act.pc, 0x944);
    EXPECT_EQ(act.stack[0], 0x012);
}

} // namespace
