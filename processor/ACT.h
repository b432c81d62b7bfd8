#pragma once
// ACT: the microcode processor of the HP Spice calculators.
//
// A plain state object with a few verbs. The owner (the calculator runner) constructs it
// with a ROM image, sets status bits before each cycle, latches keys and calls
// executeCycle() 2500 times per second of real time; the display decoder reads a, b and
// displayOn. There is no error path: every word and every register content has an effect.
//
//     ACT act(romWords, 64, true);   // 64 data registers, continuous memory
//     act.clearMemory();
//     act.pressKey(0x73);            // latch a key code, sets status bit 15
//     for (int i = 0; i < 300; ++i) { act.s |= 0x8000; act.executeCycle(); }
//
// Working registers a, b, c: one digit (0..15) per byte, index = digit number.
//
//     index  15 14 | 13 | 12 11 10  9  8  7  6  5  4  3 |  2  1  0
//            (p=14)| sign|            mantissa           | exponent
//
// Only digits 0..13 form the word; index 14 is reachable through p = 14 only.
//
// Packed registers (y, z, t, m, n, every RAM register, stored continuous memory):
//
//     byte     6       5       4       3       2       1       0
//     digits 13|12   11|10    9|8     7|6     5|4     3|2     1|0     (high|low nibble)
//
// ROM: 8192 words, index = bank * 4096 + address. Addresses have 12 bits: page = bits 11..8,
// block = bits 11..10. Block 0 is common to both banks; fetching from it ends bank 1 selection.
// Only the low 10 bits of a word are instruction bits; wider words are decoded by those bits.
//
// Return stack: two entries used as a ring; a third nested call overwrites the oldest.
//
// Each 10-bit word has a handler of its own, specialised at compile time for its operation and
// field and found by indexing a table with the word. Field operations work on the 16 digit
// bytes of a register as one 128-bit number, without a loop or a branch per digit: the host's
// adder ripples the digit carries and borrows (see DigitWord.h), exact for every digit value
// 0..15 in both bases. Between cycles `branch` is false; first and last hold the field of the
// latest arithmetic word.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

class ACT {
public:
    using Digits = std::array<std::uint8_t, 16>;
    using Packed = std::array<std::uint8_t, 7>;

    enum class Reg { a, b, c };

    static constexpr int wsize = 14;
    static constexpr int expsize = 3;
    static constexpr int romSize = 8192;

    // Pointer values of "set pointer" and of the pointer tests, indexed by the operand n.
    static constexpr std::array<int, 16> pSetMap = {14, 4, 7, 8, 11, 2, 10, 12, 1, 3, 13, 6, 0, 9, 5, 14};
    static constexpr std::array<int, 16> pTestMap = {4, 8, 12, 2, 9, 1, 6, 3, 1, 13, 5, 0, 11, 10, 7, 4};

    // Takes the first min(size, 8192) words of the image and pads with zero words; then reset().
    explicit ACT(std::span<const std::uint16_t> rom, int ramSize = 16, bool continuousMemory = false);

    // Power-on state. Keeps m, n, the RAM, ramAddr, first, last, crc and op6.
    void reset();
    // ramSize registers of seven zero bytes; nothing else changes.
    void clearMemory();
    // keyBuf = code, then status bit 15 set.
    void pressKey(std::uint8_t code);
    // Exactly one microinstruction, including the branch address word of a test.
    void executeCycle();

    static Packed compress(const Digits& digits);
    // Writes digits 0..13 of the target only.
    static void decompress(const Packed& packed, Digits& digits);

    Digits a{}, b{}, c{};
    Packed y{}, z{}, t{};
    Packed m{}, n{};
    std::uint16_t s = 0;
    int p = 0;
    std::uint8_t f = 0;
    std::uint8_t keyBuf = 0;
    std::vector<Packed> ram;
    int ramSize = 0;
    bool continuousMemory = false;
    std::uint8_t ramAddr = 0;
    std::uint16_t pc = 0;
    std::uint8_t delRom = 0;
    int sp = 0;
    std::array<std::uint16_t, 2> stack{};
    bool carry = false;
    bool prevCarry = false;
    bool branch = false;
    bool delRomPending = false;
    bool displayOn = false;
    bool pCarry = false;
    bool bank = false;
    bool selftest = false;
    std::uint16_t opcode = 0;
    int op6 = 0;
    std::uint8_t base = 10;
    int first = 0, last = 0;
    std::uint16_t crc = 0;
    std::vector<std::uint16_t> rom;

private:
    // The instruction handlers (one per 10-bit word, in ACT.cpp) work on the members directly.
    friend struct ACTWords;
};
