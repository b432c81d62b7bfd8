// ACT against the plain reference processor: the same ROM image, the same starting state (every
// member random within its range: every digit value 0..15, every p, both bases, every flag),
// then the whole state compared after every cycle.
//
// ORVANE_DIFFERENTIAL_CYCLES=N runs the random-image run for N cycles instead of the default
// (for example 100000000 for the long run).

#include "ACT.h"
#include "ReferenceACT.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>

namespace {

using Random = std::mt19937_64;

// Both bounds are inclusive. The draw is made as int because the standard distribution is not
// defined for 8-bit types; callers cast the result to the width of the member.
int uniform(Random& random, int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random);
}

// The draw is 0 to 99, so 0 percent is never true and 100 percent is true each time; 3 percent is
// true for 0, 1 and 2.
bool chance(Random& random, int percent) {
    return uniform(random, 0, 99) < percent;
}

// The values go up to 15 whatever the base, so decimal arithmetic is also compared on digits above
// 9.
template <typename Digits> void randomDigits(Random& random, Digits& digits) {
    for (auto& d : digits) {
        d = static_cast<std::uint8_t>(uniform(random, 0, 15));
    }
}

// A byte holds two digits, and the full range 0 to 255 gives each of them all values from 0 to 15.
template <typename Packed> void randomPacked(Random& random, Packed& packed) {
    for (auto& byte : packed) {
        byte = static_cast<std::uint8_t>(uniform(random, 0, 255));
    }
}

// A state the processor can be in between two cycles (`branch` is false there), drawn at
// random; applied identically to both processors.
template <typename Processor> void applyState(std::uint64_t seed, Processor& act) {
    // The generator is made anew from the seed, so two calls with one seed draw the same numbers.
    // That gives equal states only while both processors have members of the same length, RAM
    // included: one extra draw would shift everything after it. A new member of the state needs a
    // line here and one in differences().
    Random random(seed);
    randomDigits(random, act.a);
    randomDigits(random, act.b);
    randomDigits(random, act.c);
    // The list of pointers compiles only while these five registers share one type.
    for (auto* r : {&act.y, &act.z, &act.t, &act.m, &act.n}) {
        randomPacked(random, *r);
    }
    for (auto& r : act.ram) {
        randomPacked(random, r);
    }
    act.s = static_cast<std::uint16_t>(uniform(random, 0, 0xFFFF));
    act.p = uniform(random, 0, 14);
    act.f = static_cast<std::uint8_t>(uniform(random, 0, 15));
    act.keyBuf = static_cast<std::uint8_t>(uniform(random, 0, 255));
    act.ramAddr = static_cast<std::uint8_t>(uniform(random, 0, 255));
    act.pc = static_cast<std::uint16_t>(uniform(random, 0, 0xFFF));
    act.delRom = static_cast<std::uint8_t>(uniform(random, 0, 15));
    act.sp = uniform(random, 0, 1);
    // Elements in a braced list are evaluated from left to right, so the two draws reach the same
    // slots in both processors.
    act.stack = {static_cast<std::uint16_t>(uniform(random, 0, 0xFFF)),
                 static_cast<std::uint16_t>(uniform(random, 0, 0xFFF))};
    act.carry = chance(random, 50);
    act.prevCarry = chance(random, 50);
    act.branch = false;
    act.delRomPending = chance(random, 50);
    act.displayOn = chance(random, 50);
    act.pCarry = chance(random, 50);
    act.bank = chance(random, 50);
    // During a checksum run words are taken as data and not executed. The chance is kept low
    // because each such state tests the checksum instead of the word at pc.
    act.selftest = chance(random, 3);
    act.opcode = static_cast<std::uint16_t>(uniform(random, 0, 0xFFFF));
    act.op6 = uniform(random, 0, 1023);
    act.base = chance(random, 50) ? 10 : 16;
    act.first = uniform(random, 0, 14);
    act.last = uniform(random, 0, 14);
    act.crc = static_cast<std::uint16_t>(uniform(random, 0, 0xFFFF));
}

// The members that differ, by name; empty when the states are the same.
std::string differences(const ACT& fast, const ReferenceACT& plain) {
    // Each mismatch adds a name and a space, so differing a and pc give "a pc ". A joint name such
    // as "delRom" covers several members, and all of them must be looked at when it appears.
    std::string out;
    auto check = [&out](bool same, const char* name) {
        if (!same) {
            out += name;
            out += ' ';
        }
    };
    // The digits are compared one by one, so the two processors may keep them in different
    // container types. The length is taken from the first, and the second must be at least as
    // long.
    check(std::equal(fast.a.begin(), fast.a.end(), plain.a.begin()), "a");
    check(std::equal(fast.b.begin(), fast.b.end(), plain.b.begin()), "b");
    check(std::equal(fast.c.begin(), fast.c.end(), plain.c.begin()), "c");
    check(fast.y == plain.y && fast.z == plain.z && fast.t == plain.t, "y/z/t");
    check(fast.m == plain.m && fast.n == plain.n, "m/n");
    check(fast.ram == plain.ram, "ram");
    check(fast.s == plain.s, "s");
    check(fast.p == plain.p, "p");
    check(fast.f == plain.f, "f");
    check(fast.keyBuf == plain.keyBuf, "keyBuf");
    check(fast.ramAddr == plain.ramAddr, "ramAddr");
    check(fast.pc == plain.pc, "pc");
    check(fast.delRom == plain.delRom && fast.delRomPending == plain.delRomPending, "delRom");
    check(fast.sp == plain.sp && fast.stack == plain.stack, "stack");
    check(fast.carry == plain.carry, "carry");
    check(fast.prevCarry == plain.prevCarry, "prevCarry");
    check(fast.branch == plain.branch, "branch");
    check(fast.displayOn == plain.displayOn, "displayOn");
    check(fast.pCarry == plain.pCarry, "pCarry");
    check(fast.bank == plain.bank, "bank");
    check(fast.selftest == plain.selftest, "selftest");
    check(fast.opcode == plain.opcode && fast.op6 == plain.op6, "opcode");
    check(fast.base == plain.base, "base");
    check(fast.first == plain.first && fast.last == plain.last, "first/last");
    check(fast.crc == plain.crc, "crc");
    return out;
}

// The two processors of a pair must always be driven alike: a ROM word patched, a key pressed or a
// cycle run on one has to be repeated on the other before they are compared.
struct Pair {
    ACT fast;
    ReferenceACT plain;

    Pair(const std::vector<std::uint16_t>& rom, int ramSize, bool continuous)
        : fast(rom, ramSize, continuous), plain(rom, ramSize, continuous) {}

    // Both calls get the seed and not a shared generator, which would have moved on by the second
    // call.
    void randomState(std::uint64_t seed) {
        applyState(seed, fast);
        applyState(seed, plain);
    }
};

// Every word (and every wider word decoded by its low bits) from many random states: one
// cycle each, the branch address word after it random too.
TEST(Differential, EveryWordFromRandomStates) {
    // The fixed seed makes a failure repeatable with the same standard library.
    Random random(19);
    std::vector<std::uint16_t> rom(ACT::romSize, 0);
    for (auto& word : rom) {
        word = static_cast<std::uint16_t>(uniform(random, 0, 0x3FF));
    }
    // Size 0 puts every address out of range, and 20 cuts the second block short: it would cover
    // 16 to 31, but only 16 to 19 exist.
    const int ramSizes[] = {0, 16, 20, 64};
    for (int word = 0; word < 1024; ++word) {
        for (int trial = 0; trial < 96; ++trial) {
            Pair pair(rom, ramSizes[trial % 4], trial % 3 == 0);
            pair.randomState(random());
            const std::uint16_t pc = pair.fast.pc;
            // This repeats the bank rule of the fetch: with the bank on, pc 0x400 reads index
            // 0x1400, while 0x3FF and below stay in bank 0. If the two rules drifted apart, the
            // word under test would never be fetched and the test could still pass.
            const int index = pair.fast.bank && pc > 0x3FF ? pc + 0x1000 : pc;
            // Every eighth trial fills bits 10 to 15 at random and leaves the low ten bits, which
            // select the instruction, as they are.
            const auto wide = static_cast<std::uint16_t>(trial % 8 == 0 ? uniform(random, 0, 0x3F) << 10 : 0);
            pair.fast.rom[static_cast<std::size_t>(index)] = static_cast<std::uint16_t>(word | wide);
            pair.plain.rom[static_cast<std::size_t>(index)] = static_cast<std::uint16_t>(word | wide);
            pair.fast.executeCycle();
            pair.plain.executeCycle();
            const std::string diff = differences(pair.fast, pair.plain);
            ASSERT_EQ(diff, "") << "word " << std::hex << word << " trial " << std::dec << trial;
        }
    }
}

// A variable that is not set, has no leading number, or is zero or negative gives the default of
// 3,000,000 cycles, which makes 15 images of 200,000 cycles.
long long cyclesToRun() {
    const char* text = std::getenv("ORVANE_DIFFERENTIAL_CYCLES");
    const long long given = text != nullptr ? std::atoll(text) : 0;
    return given > 0 ? given : 3'000'000;
}

// Random images, each run from a series of random states, compared after every cycle.
TEST(Differential, RandomImagesCycleByCycle) {
    const long long total = cyclesToRun();
    constexpr long long perImage = 200'000;
    constexpr int perState = 2'000;
    long long done = 0;
    // The inner loop advances done, and both loops check it, so a total of 250,000 runs image 1 in
    // full and stops image 2 after 50,000 cycles.
    for (std::uint64_t image = 1; done < total; ++image) {
        // The seed depends on the image number alone, so the number in a failure message is enough
        // to rebuild that image without running the ones before it.
        Random random(image * 7919);
        std::vector<std::uint16_t> rom(ACT::romSize, 0);
        const bool wide = image % 4 == 0;
        for (auto& word : rom) {
            word = static_cast<std::uint16_t>(uniform(random, 0, wide ? 0xFFFF : 0x3FF));
        }
        const int ramSizes[] = {16, 32, 48, 64};
        Pair pair(rom, ramSizes[image % 4], image % 3 == 0);
        for (long long cycle = 0; cycle < perImage && done < total; ++cycle, ++done) {
            // Cycle 0 qualifies, so no image starts from the constructed state. Later states also
            // move pc, which frees a program caught in a short loop after at most 2,000 cycles.
            if (cycle % perState == 0) {
                pair.randomState(random());
            }
            // The key comes after the new state, which would otherwise overwrite keyBuf. As 97
            // does not divide 2,000, the presses fall at different distances from the start of
            // each state. The code is drawn once and given to both.
            if (cycle % 97 == 0) {
                const auto code = static_cast<std::uint8_t>(uniform(random, 0, 255));
                pair.fast.pressKey(code);
                pair.plain.pressKey(code);
            }
            pair.fast.executeCycle();
            pair.plain.executeCycle();
            const std::string diff = differences(pair.fast, pair.plain);
            ASSERT_EQ(diff, "") << "image " << image << " cycle " << cycle << " word " << std::hex
                                << pair.plain.opcode;
        }
    }
}

} // namespace
