/*
 * Runs one microinstruction per executeCycle call: it fetches the word at pc, advances pc and
 * calls that word's entry in a 1024-entry handler table. The entries are instances of
 * ACTWords::run, which decodes its word at compile time into a jump, a control operation or a
 * field operation on registers a, b and c. Field operations treat a register's digit bytes as one
 * wide integer, cut to the field by masks from a constant table. A carry lasts for one word: each
 * cycle moves it to prevCarry before the next handler runs, and the conditional jump reads it
 * there.
 */
#include "ACT.h"

#include "DigitWord.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

// Every helper below belongs inside the handler of each word that uses it.
#if defined(__GNUC__)
#define ACT_INLINE [[gnu::always_inline]] inline
#else
#define ACT_INLINE inline
#endif

namespace {

constexpr unsigned instructionBits = 0x3FF;

// Word-select fields of the arithmetic class: first and last digit, p for the pointer fields.
constexpr int pointer = -1;
// Indexed by the three field bits of an arithmetic word. First <= last holds in each entry for p
// from 0 to 14; with p = 14, wp also covers digit 14, which the fixed fields leave out.
constexpr std::array<std::pair<int, int>, 8> fields = {{
    {pointer, pointer}, // p
    {0, pointer},       // wp
    {2, 2},             // xs
    {0, 2},             // x
    {13, 13},           // s
    {3, 12},            // m
    {0, 13},            // w
    {3, 13},            // ms
}};

// The digits first..last of a register.
struct Range {
    int first, last;
};

// Precomputed so that a field whose bounds depend on p costs a lookup instead of a loop. Masks
// with first > last stay zero.
struct FieldTables {
    std::array<DigitWord, 256> masks{}; // [first * 16 + last]: bytes first..last 0xFF
    std::array<DigitWord, 16> units{};  // [i]: the number 1 in byte i
};
constexpr FieldTables buildFieldTables() {
    FieldTables t;
    for (int i = 0; i < 16; ++i) {
        // Bytes 0..7 live in lo and 8..15 in hi, and i & 7 is the place within the half: byte 9 is
        // bits 8..15 of hi.
        DigitWord& unit = t.units[static_cast<std::size_t>(i)];
        (i < 8 ? unit.lo : unit.hi) = std::uint64_t{1} << (8 * (i & 7));
    }
    for (int first = 0; first < 16; ++first) {
        for (int last = first; last < 16; ++last) {
            DigitWord& mask = t.masks[static_cast<std::size_t>(first * 16 + last)];
            for (int i = first; i <= last; ++i) {
                (i < 8 ? mask.lo : mask.hi) |= std::uint64_t{0xFF} << (8 * (i & 7));
            }
        }
    }
    return t;
}
constexpr FieldTables fieldTables = buildFieldTables();

ACT_INLINE DigitWord maskOf(Range r) {
    return fieldTables.masks[static_cast<std::size_t>(r.first * 16 + r.last)];
}

ACT_INLINE DigitWord unitAt(int digit, unsigned count) {
    // The count is a carry or borrow of 0 or 1, so the result is zero or a one in that digit.
    const DigitWord unit = fieldTables.units[static_cast<std::size_t>(digit)];
    return {unit.lo * count, unit.hi * count};
}

// Bytes inside the field from `inside`, the others from `outside`.
ACT_INLINE DigitWord merge(DigitWord outside, DigitWord inside, DigitWord field) {
    return (outside & ~field) | (inside & field);
}

// 1 in every byte whose top bit is set.
ACT_INLINE DigitWord topBits(DigitWord x) {
    return {(x.lo >> 7) & DigitWord::everyByte, (x.hi >> 7) & DigitWord::everyByte};
}

// The digit of a byte whose top bit tells whether the base must be added back: low nibble,
// plus the base where the top bit is set, modulo 16.
ACT_INLINE DigitWord digitsOf(DigitWord biased, std::uint8_t base) {
    // The base is at most 16, so multiplying the 0/1 bytes by it stays within each byte. In base
    // 10, 0xFD has its top bit set: 13 + 10 = 23, which modulo 16 is 7. In base 16 the added 16
    // vanishes under the nibble mask.
    const DigitWord addBack = topBits(biased);
    const DigitWord nibbles = DigitWord::bytes(0x0F);
    return ((biased & nibbles) + DigitWord{addBack.lo * base, addBack.hi * base}) & nibbles;
}

// dest[r] = dest + addend + carryIn digit by digit in the base; the carry out. Each digit sum
// (0..31) is biased by 256 - base, so that its byte overflows into the next one exactly when
// the digit carries; a byte that did not carry is left with its top bit set.
ACT_INLINE bool addField(ACT::Digits& dest, DigitWord addend, unsigned carryIn, Range r, std::uint8_t base) {
    const DigitWord field = maskOf(r);
    const DigitWord d = DigitWord::load(dest);
    const DigitWord sums = (d + addend) & field; // bytes 0..30: nothing crosses a byte yet
    // In base 10 the bias is 246: 7 + 5 gives 258, leaving 2 in the byte and carrying one into the
    // next digit, while 3 + 4 gives 253, which stays put with its top bit set.
    const DigitWord bias =
        (DigitWord::bytes(static_cast<std::uint8_t>(256 - base)) & field) + unitAt(r.first, carryIn);
    // A byte totals at most 30 + 246 + 1 = 277, so it carries at most one, and what remains after
    // a carry (up to 21) has a clear top bit.
    const DigitWord biased = sums + bias;
    // A carry out of the last digit spills into the byte above the field; the merge drops it by
    // taking that byte from the old register.
    merge(d, digitsOf(biased, base), field).store(dest);
    return !biased.topBit(r.last);
}

// The borrow out of x[r] - y[r] - borrowIn; with a destination, dest[r] = the difference. A
// digit that borrows wraps its byte to 240..255 (top bit set) and takes one from the next byte.
ACT_INLINE bool subtractField(ACT::Digits* dest, DigitWord x, DigitWord y, unsigned borrowIn, Range r,
                              std::uint8_t base) {
    const DigitWord field = maskOf(r);
    // Masking both operands keeps digits below the field from borrowing into it. In base 10, 3 - 5
    // wraps to 254, whose nibble 14 plus 10 is 24, modulo 16 the digit 8; the next byte has
    // already lost one.
    const DigitWord difference = (x & field) - ((y & field) + unitAt(r.first, borrowIn));
    // Without a destination this is a comparison: the borrow alone tells that x < y over the
    // field.
    if (dest != nullptr) {
        merge(DigitWord::load(*dest), digitsOf(difference, base), field).store(*dest);
    }
    return difference.topBit(r.last);
}

ACT_INLINE bool anyNonzero(const ACT::Digits& reg, Range r) {
    return (DigitWord::load(reg) & maskOf(r)).any();
}

ACT_INLINE DigitWord word(const ACT::Digits& reg) {
    return DigitWord::load(reg);
}

ACT_INLINE void zeroField(ACT::Digits& reg, Range r) {
    (word(reg) & ~maskOf(r)).store(reg);
}

ACT_INLINE void copyField(const ACT::Digits& from, ACT::Digits& to, Range r) {
    merge(word(to), word(from), maskOf(r)).store(to);
}

ACT_INLINE void exchangeField(ACT::Digits& x, ACT::Digits& y, Range r) {
    const DigitWord field = maskOf(r);
    // Both registers are read before either is written, because the second merge needs the old x.
    const DigitWord oldX = word(x);
    const DigitWord oldY = word(y);
    merge(oldX, oldY, field).store(x);
    merge(oldY, oldX, field).store(y);
}

// Digits first+1..last take the digit below, digit first becomes 0.
ACT_INLINE void shiftUpField(ACT::Digits& reg, Range r) {
    const DigitWord field = maskOf(r);
    const DigitWord old = word(reg);
    // Masking with the moved field stops digit first - 1 from entering, which leaves zero in digit
    // first, and the merge drops the digit pushed past last. Read from the top, 7 8 9 becomes 8 9
    // 0.
    merge(old, old.up() & field.up(), field).store(reg);
}

// Digits first..last-1 take the digit above, digit last becomes 0.
ACT_INLINE void shiftDownField(ACT::Digits& reg, Range r) {
    const DigitWord field = maskOf(r);
    const DigitWord old = word(reg);
    // Here the moved mask stops digit last + 1 from entering, and the old digit first is lost: 7 8
    // 9 becomes 0 7 8.
    merge(old, old.down() & field.down(), field).store(reg);
}

// Packed registers: digit 2i in the low nibble of byte i, digit 2i + 1 in the high one. Eight
// digit bytes pack into the low four bytes of a 64-bit value, and back.
ACT_INLINE std::uint64_t packHalf(std::uint64_t digits) {
    std::uint64_t x = digits & 0x0F0F0F0F0F0F0F0Full;
    // Each step closes the gaps between neighbours. Digit 0 = 1 and digit 1 = 2 are 0x0201; the OR
    // makes 0x0221 and the mask leaves 0x21. The next steps do the same with bytes and 16-bit
    // groups.
    x = (x | (x >> 4)) & 0x00FF00FF00FF00FFull;
    x = (x | (x >> 8)) & 0x0000FFFF0000FFFFull;
    return (x | (x >> 16)) & 0x00000000FFFFFFFFull;
}

ACT_INLINE std::uint64_t unpackHalf(std::uint64_t packed) {
    std::uint64_t x = packed & 0xFFFFFFFFull;
    x = (x | (x << 16)) & 0x0000FFFF0000FFFFull;
    x = (x | (x << 8)) & 0x00FF00FF00FF00FFull;
    // The reverse of packHalf's first step: 0x21 becomes 0x231, and the mask leaves 0x0201.
    return (x | (x << 4)) & 0x0F0F0F0F0F0F0F0Full;
}

// A packed register as the seven low bytes of a 64-bit value, byte i = register byte i.
ACT_INLINE void storePacked(std::uint64_t bytes, ACT::Packed& packed) {
    if constexpr (std::endian::native == std::endian::little) {
        // Two overlapping four-byte stores: bytes 0..3 and 3..6.
        const auto low = static_cast<std::uint32_t>(bytes);
        // Byte 3 is written by both stores with the same value. A single eight-byte store would
        // run past the seven-byte array.
        const auto high = static_cast<std::uint32_t>(bytes >> 24);
        std::memcpy(packed.data(), &low, 4);
        std::memcpy(packed.data() + 3, &high, 4);
    } else {
        for (std::size_t i = 0; i < packed.size(); ++i) {
            packed[i] = static_cast<std::uint8_t>(bytes >> (8 * i));
        }
    }
}

ACT_INLINE std::uint64_t loadPacked(const ACT::Packed& packed) {
    std::uint64_t bytes = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::uint32_t low = 0;
        std::uint32_t high = 0;
        std::memcpy(&low, packed.data(), 4);
        std::memcpy(&high, packed.data() + 3, 4);
        // Byte 3 arrives in both words, and the OR of two equal copies changes nothing. Without
        // widening before the shift, bytes 4..6 would be lost.
        bytes = low | static_cast<std::uint64_t>(high) << 24;
    } else {
        for (std::size_t i = 0; i < packed.size(); ++i) {
            bytes |= static_cast<std::uint64_t>(packed[i]) << (8 * i);
        }
    }
    return bytes;
}

// Always copied by the same two overlapping words as they are read and written elsewhere, so
// that a read soon after a write is forwarded from the store.
ACT_INLINE void copyPacked(const ACT::Packed& from, ACT::Packed& to) {
    storePacked(loadPacked(from), to);
}

// Digits 0..13 of a register as the seven bytes of a packed register.
ACT_INLINE std::uint64_t packDigits(const ACT::Digits& digits) {
    const DigitWord d = word(digits);
    // The mask drops digits 14 and 15, which have no place in seven bytes; digits 8..13 fill bytes
    // 4..6.
    return packHalf(d.lo) | packHalf(d.hi & 0x0000FFFFFFFFFFFFull) << 32;
}

ACT_INLINE void compressInto(const ACT::Digits& digits, ACT::Packed& packed) {
    storePacked(packDigits(digits), packed);
}

// Writes digits 0..13 only.
ACT_INLINE void unpackInto(std::uint64_t bytes, ACT::Digits& digits) {
    const DigitWord unpacked{unpackHalf(bytes), unpackHalf(bytes >> 32)};
    merge(word(digits), unpacked, maskOf(Range{0, ACT::wsize - 1})).store(digits);
}

} // namespace

// ---- the instruction handlers ----

struct ACTWords {
    using Handler = void (*)(ACT&);

    // The address must fit in 12 bits. Reading the common block clears bank, so a later jump above
    // 0x3FF stays in bank 0 until the bank is toggled again.
    ACT_INLINE static std::uint16_t fetch(ACT& act, std::uint16_t address) {
        if (act.bank) {
            if (address > 0x3FF) {
                // The highest index is 0xFFF + 0x1000 = 0x1FFF, the last word of the ROM.
                return act.rom[address + 0x1000];
            }
            act.bank = false;
        }
        return act.rom[address];
    }

    // The end of a test: `skip` (the test's carry) passes over the branch address word,
    // otherwise the word gives the target in this quarter of the address space. A real branch
    // on `skip`: where the host predicts it, the next word's dispatch need not wait for the
    // test's digits.
    ACT_INLINE static void branch(ACT& act, bool skip) {
        if (skip) {
            act.pc = (act.pc + 1) & 0xFFF;
        } else {
            // pc already points at the address word, since executeCycle advanced it before the
            // handler ran. Using fetch makes the address word come from the selected bank.
            const std::uint16_t target = fetch(act, act.pc) & instructionBits;
            // The quarter is that of the address word, not of the test: for a test at 0x7FF the
            // address word is at 0x800, so a target of 0x012 leads to 0x812.
            act.pc = static_cast<std::uint16_t>((act.pc & 0xC00) | target);
        }
        act.carry = false;
    }

    ACT_INLINE static void push(ACT& act, std::uint16_t address) {
        act.stack[static_cast<std::size_t>(act.sp)] = address;
        act.sp = (act.sp + 1) & 1;
    }

    ACT_INLINE static void pop(ACT& act) {
        // With two entries, a step forward is also a step back, so this reaches the latest pushed
        // address. Further returns read the ring's entries again, which are 0 after reset.
        act.sp = (act.sp + 1) & 1;
        act.pc = act.stack[static_cast<std::size_t>(act.sp)];
    }

    // A pending page serves one jump: delRom 5 with offset 0x3A goes to 0x53A. Otherwise the page
    // comes from the advanced pc, so a jump in a page's last word lands in the next page.
    ACT_INLINE static void jumpInPage(ACT& act, unsigned offset) {
        if (act.delRomPending) {
            act.pc = static_cast<std::uint16_t>((act.delRom << 8) | offset);
            act.delRomPending = false;
        } else {
            act.pc = static_cast<std::uint16_t>((act.pc & 0xF00) | offset);
        }
    }

    ACT_INLINE static void cToData(ACT& act) {
        // A store beyond the last register is ignored, which keeps the index inside ram.
        if (act.ramAddr < act.ramSize) {
            compressInto(act.c, act.ram[act.ramAddr]);
        }
    }

    // Digits 14 and 15 of a, b and c keep their values, and m and n are not touched.
    static void clearRegisters(ACT& act) {
        for (ACT::Digits* r : {&act.a, &act.b, &act.c}) {
            zeroField(*r, Range{0, ACT::wsize - 1});
        }
        act.y = act.z = act.t = ACT::Packed{};
    }

    // Takes the place of execution while selftest is set: each cycle feeds one word's ten bits
    // into crc, lowest bit first, and the word's handler does not run.
    static void checksumStep(ACT& act) {
        const unsigned word = act.opcode;
        for (int i = 0; i < 10; ++i) {
            if (((act.crc ^ (word >> i)) & 1) != 0) {
                act.crc = (act.crc >> 1) ^ 0x331;
            } else {
                act.crc >>= 1;
            }
        }
        // 0x230 is the bank toggle (control group 12, operand 8). It must still act here, because
        // it decides which bank the following words are read from.
        if (act.opcode == 0x230) {
            act.bank = !act.bank;
        }
        // pc was advanced after the fetch, so a multiple of 0x400 means that the block's last word
        // has just been added. A mismatch sets status bit 5; either way execution resumes at the
        // latest pushed address.
        if ((act.pc & 0x3FF) == 0) {
            if (act.crc != 0x078) {
                act.s |= 0x20;
            }
            act.selftest = false;
            pop(act);
        }
    }

    // Bits 1..0 give the class. In a control word, bits 5..2 are the group and 9..6 the operand;
    // in an arithmetic word, bits 9..5 are the operation and 4..2 the field. For example, 0x1D0 is
    // class 0, group 4, operand 7: the pointer increment.
    template <unsigned W> static void run(ACT& act) {
        if constexpr ((W & 3) == 0) {
            control<(W >> 2) & 15, (W >> 6)>(act);
        } else if constexpr ((W & 3) == 1) {
            // pc is already past this word, so it is the return address; it has to be saved before
            // jumpInPage changes it.
            push(act, act.pc);
            jumpInPage(act, W >> 2);
        } else if constexpr ((W & 3) == 2) {
            arithmetic<(W >> 5), (W >> 2) & 7>(act);
        } else {
            // Jumps when the word just before left no carry. When the jump is not taken, a pending
            // page stays pending.
            if (!act.prevCarry) {
                jumpInPage(act, W >> 2);
            }
        }
    }

    template <unsigned Code> ACT_INLINE static Range range(const ACT& act) {
        constexpr auto field = fields[Code];
        return {field.first == pointer ? act.p : field.first, field.second == pointer ? act.p : field.second};
    }

    // Operations 9 to 13, 15 to 21 and 28 leave a carry or borrow for the next word. Operations 22
    // to 27 are tests, which also consume the address word after them. The rest leave carry false,
    // as executeCycle set it.
    template <unsigned Op, unsigned Code> ACT_INLINE static void arithmetic(ACT& act) {
        const Range r = range<Code>(act);
        act.first = r.first;
        act.last = r.last;
        if constexpr (Op == 0) {
            zeroField(act.a, r);
        } else if constexpr (Op == 1) {
            zeroField(act.b, r);
        } else if constexpr (Op == 2) {
            exchangeField(act.a, act.b, r);
        } else if constexpr (Op == 3) {
            copyField(act.a, act.b, r);
        } else if constexpr (Op == 4) {
            exchangeField(act.a, act.c, r);
        } else if constexpr (Op == 5) {
            copyField(act.c, act.a, r);
        } else if constexpr (Op == 6) {
            copyField(act.b, act.c, r);
        } else if constexpr (Op == 7) {
            exchangeField(act.b, act.c, r);
        } else if constexpr (Op == 8) {
            zeroField(act.c, r);
        } else if constexpr (Op == 9) {
            act.carry = addField(act.a, word(act.b), 0, r, act.base);
        } else if constexpr (Op == 10) {
            act.carry = addField(act.a, word(act.c), 0, r, act.base);
        } else if constexpr (Op == 11) {
            // Doubles c; the addend is a copy loaded before addField writes the register.
            act.carry = addField(act.c, word(act.c), 0, r, act.base);
        } else if constexpr (Op == 12) {
            act.carry = addField(act.c, word(act.a), 0, r, act.base);
        } else if constexpr (Op == 13) {
            // An increment is an addition of zero with a carry in: in base 10 a three-digit field
            // of 999 becomes 000 with the carry set.
            act.carry = addField(act.a, DigitWord{}, 1, r, act.base);
        } else if constexpr (Op == 14) {
            shiftUpField(act.a, r);
        } else if constexpr (Op == 15) {
            act.carry = addField(act.c, DigitWord{}, 1, r, act.base);
        } else if constexpr (Op == 16) {
            act.carry = subtractField(&act.a, word(act.a), word(act.b), 0, r, act.base);
        } else if constexpr (Op == 17) {
            act.carry = subtractField(&act.c, word(act.a), word(act.c), 0, r, act.base);
        } else if constexpr (Op == 18) {
            // The borrow, and with it the carry, is set when the field was zero before the
            // decrement.
            act.carry = subtractField(&act.a, word(act.a), DigitWord{}, 1, r, act.base);
        } else if constexpr (Op == 19) {
            act.carry = subtractField(&act.c, word(act.c), DigitWord{}, 1, r, act.base);
        } else if constexpr (Op == 20) {
            // Base complement: in base 10, 003 over field x becomes 997. The carry is set unless
            // the field was zero.
            act.carry = subtractField(&act.c, DigitWord{}, word(act.c), 0, r, act.base);
        } else if constexpr (Op == 21) {
            // The extra borrow gives the digit-by-digit complement, 003 to 996 in base 10, and the
            // carry is set whatever c holds.
            act.carry = subtractField(&act.c, DigitWord{}, word(act.c), 1, r, act.base);
        } else if constexpr (Op == 22) {
            // The argument is the skip condition, so the jump is taken when the whole field is
            // zero.
            branch(act, anyNonzero(act.b, r));
        } else if constexpr (Op == 23) {
            branch(act, anyNonzero(act.c, r));
        } else if constexpr (Op == 24) {
            // A borrow means a < c, so the jump is taken when a >= c; neither register changes.
            branch(act, subtractField(nullptr, word(act.a), word(act.c), 0, r, act.base));
        } else if constexpr (Op == 25) {
            branch(act, subtractField(nullptr, word(act.a), word(act.b), 0, r, act.base));
        } else if constexpr (Op == 26) {
            // The opposite sense to operation 22: the jump is taken when some digit of the field
            // is nonzero.
            branch(act, !anyNonzero(act.a, r));
        } else if constexpr (Op == 27) {
            branch(act, !anyNonzero(act.c, r));
        } else if constexpr (Op == 28) {
            act.carry = subtractField(&act.a, word(act.a), word(act.c), 0, r, act.base);
        } else if constexpr (Op == 29) {
            shiftDownField(act.a, r);
        } else if constexpr (Op == 30) {
            shiftDownField(act.b, r);
        } else {
            shiftDownField(act.c, r);
        }
    }

    template <unsigned Group, unsigned N> ACT_INLINE static void control(ACT& act) {
        if constexpr (Group == 1) {
            act.s = static_cast<std::uint16_t>(act.s | (1u << N));
        } else if constexpr (Group == 2) {
            group2<N>(act);
        } else if constexpr (Group == 3) {
            act.s = static_cast<std::uint16_t>(act.s & ~(1u << N));
        } else if constexpr (Group == 4) {
            group4<N>(act);
        } else if constexpr (Group == 5) {
            // The jump is taken when status bit N is set; group 7 jumps when it is clear.
            branch(act, ((act.s >> N) & 1) == 0);
        } else if constexpr (Group == 6) {
            // N is stored as it is, even above 9. Stepping p down lets a run of these words write
            // a number from its leading digit: starting at p = 12, operands 3, 1 and 4 fill digits
            // 12, 11 and 10.
            act.c[static_cast<std::size_t>(act.p)] = static_cast<std::uint8_t>(N);
            act.p = act.p == 0 ? 13 : act.p - 1;
        } else if constexpr (Group == 7) {
            branch(act, ((act.s >> N) & 1) == 1);
        } else if constexpr (Group == 8) {
            // Changes the page for the very next fetch and keeps the offset: at 0x123 pc is
            // already 0x124, so N = 5 continues at 0x524.
            act.pc = static_cast<std::uint16_t>((act.pc & 0x0FF) | (N << 8));
        } else if constexpr (Group == 9) {
            // The jump is taken when p equals the mapped value; group 11 jumps when it differs.
            branch(act, act.p != ACT::pTestMap[N]);
        } else if constexpr (Group == 10) {
            // The high nibble, the block of 16 registers, stays as it was; N picks the register
            // within it.
            act.ramAddr = static_cast<std::uint8_t>((act.ramAddr & 0xF0) + N);
            cToData(act);
        } else if constexpr (Group == 11) {
            branch(act, act.p == ACT::pTestMap[N]);
        } else if constexpr (Group == 12) {
            group12<N>(act);
        } else if constexpr (Group == 13) {
            // The page is just remembered here; the next jump or call performed through
            // jumpInPage, or the next computed jump in group4, uses it up.
            act.delRom = static_cast<std::uint8_t>(N);
            act.delRomPending = true;
        } else if constexpr (Group == 14) {
            // Operand 0 recalls from ramAddr as it stands, not from register 0 of the block. An
            // address beyond the RAM leaves c unchanged.
            if constexpr (N != 0) {
                act.ramAddr = static_cast<std::uint8_t>((act.ramAddr & 0xF0) | N);
            }
            if (act.ramAddr < act.ramSize) {
                unpackInto(loadPacked(act.ram[act.ramAddr]), act.c);
            }
        } else if constexpr (Group == 15) {
            act.p = ACT::pSetMap[N];
        }
    }

    template <unsigned N> ACT_INLINE static void group2(ACT& act) {
        if constexpr (N == 0) {
            clearRegisters(act);
        } else if constexpr (N == 1) {
            // Status bits 15, 5, 2 and 1 survive. Bit 15 is the one pressKey sets, and bit 5 the
            // one a checksum mismatch sets.
            act.s &= 0x8026;
        } else if constexpr (N == 2) {
            act.displayOn = !act.displayOn;
        } else if constexpr (N == 3) {
            act.displayOn = false;
        } else if constexpr (N >= 4 && N <= 7) {
            // Bit 1 of the operand picks n over m; bit 0 picks a plain recall over an exchange
            // with c.
            ACT::Packed& r = (N & 2) ? act.n : act.m;
            if constexpr ((N & 1) != 0) {
                unpackInto(loadPacked(r), act.c);
            } else {
                const std::uint64_t old = loadPacked(r);
                compressInto(act.c, r);
                unpackInto(old, act.c);
            }
        } else if constexpr (N == 8) {
            // Pops the stack into a. t keeps its value, so afterwards z and t are equal.
            unpackInto(loadPacked(act.y), act.a);
            copyPacked(act.z, act.y);
            copyPacked(act.t, act.z);
        } else if constexpr (N == 9) {
            // Rotates the stack down. c has to be saved first, because y overwrites it, and it can
            // go into t once the old t has moved to z.
            const std::uint64_t old = packDigits(act.c);
            unpackInto(loadPacked(act.y), act.c);
            copyPacked(act.z, act.y);
            copyPacked(act.t, act.z);
            storePacked(old, act.t);
        } else if constexpr (N == 10) {
            unpackInto(loadPacked(act.y), act.c);
        } else if constexpr (N == 11) {
            // Works from t downwards so that each register is copied before it is overwritten; the
            // old t is lost.
            copyPacked(act.z, act.t);
            copyPacked(act.y, act.z);
            compressInto(act.c, act.y);
        } else if constexpr (N == 12) {
            act.base = 10;
        } else if constexpr (N == 14) {
            act.a[0] = act.f;
        } else if constexpr (N == 15) {
            std::swap(act.a[0], act.f);
        }
    }

    template <unsigned N> ACT_INLINE static void group4(ACT& act) {
        if constexpr (N == 0 || N == 2) {
            unsigned target;
            if (act.delRomPending) {
                target = static_cast<unsigned>(act.delRom) << 8;
                act.delRomPending = false;
            } else {
                target = act.pc & 0xF00u;
            }
            // The offset comes from data: in page 2, key code 0x73 leads to 0x273. Operand 2
            // builds it from digits 2 and 1 of a instead.
            target += N == 0 ? act.keyBuf : static_cast<unsigned>(act.a[1] + 16 * act.a[2]);
            act.pc = static_cast<std::uint16_t>(target & 0xFFF);
        } else if constexpr (N == 1) {
            // Splits the code so that operand 2 can rebuild it: 0x73 puts 7 in digit 2 and 3 in
            // digit 1.
            act.a[2] = act.keyBuf >> 4;
            act.a[1] = act.keyBuf & 0x0F;
        } else if constexpr (N == 4) {
            act.base = 16;
        } else if constexpr (N == 5) {
            const std::uint8_t top = act.a[13];
            // Runs from the top down so that each digit is read before it is overwritten. Digit 13
            // comes round to digit 0, and digit 14 takes no part.
            for (int i = 13; i > 0; --i) {
                act.a[static_cast<std::size_t>(i)] = act.a[static_cast<std::size_t>(i - 1)];
            }
            act.a[0] = top;
        } else if constexpr (N == 6) {
            act.p = act.p == 0 ? 13 : act.p - 1;
        } else if constexpr (N == 7) {
            // pCarry tells that the previous word was this increment too. A run of increments that
            // wraps from 13 to 0 therefore stays at 0, while a lone increment at 0 gives 1.
            if (!(act.pCarry && act.p == 0)) {
                act.p = act.p + 1 >= 14 ? 0 : act.p + 1;
            }
        } else if constexpr (N == 8) {
            pop(act);
        }
    }

    template <unsigned N> ACT_INLINE static void group12(ACT& act) {
        if constexpr (N == 8) {
            act.bank = !act.bank;
        } else if constexpr (N == 9) {
            // Digits 2 and 5 in c[1] and c[0] give 0x25, register 37. The range check is left to
            // the stores and recalls.
            act.ramAddr = static_cast<std::uint8_t>(act.c[0] + 16 * act.c[1]);
        } else if constexpr (N == 10) {
            // Zeroes the block of 16 registers that holds ramAddr, cut short at ramSize; with
            // continuous memory the word changes nothing.
            if (!act.continuousMemory) {
                const int blockStart = act.ramAddr & 0xF0;
                for (int i = blockStart; i < std::min(act.ramSize, blockStart + 16); ++i) {
                    act.ram[static_cast<std::size_t>(i)] = ACT::Packed{};
                }
            }
        } else if constexpr (N == 11) {
            cToData(act);
        } else if constexpr (N == 12) {
            // Takes effect from the next cycle: pc returns to the start of its 1024-word block,
            // and checksumStep then reads to the block's end, one word per cycle.
            act.selftest = true;
            act.pc &= 0xC00;
            act.crc = 0x3FF;
        }
    }
};

namespace {

template <std::size_t... W>
constexpr std::array<ACTWords::Handler, 1024> buildHandlers(std::index_sequence<W...>) {
    // The pack runs from 0 to 1023 in order, so entry w is run<w> and the word itself is the
    // index.
    return {&ACTWords::run<static_cast<unsigned>(W)>...};
}
// The handler of every 10-bit word.
constexpr std::array<ACTWords::Handler, 1024> handlers = buildHandlers(std::make_index_sequence<1024>{});

} // namespace

void ACT::executeCycle() {
    // opcode still holds the previous word here, so this has to come before the fetch.
    pCarry = (opcode & instructionBits) == 0x1D0;
    prevCarry = carry;
    // Cleared each cycle, so a carry reaches just the word directly after the one that set it.
    carry = false;
    if (bank || selftest) [[unlikely]] {
        opcode = ACTWords::fetch(*this, pc);
        op6 = opcode >> 6;
        pc = (pc + 1) & 0xFFF;
        if (selftest) {
            ACTWords::checksumStep(*this);
            return;
        }
    } else {
        opcode = rom[pc];
        op6 = opcode >> 6;
        // Advanced before the handler runs, because calls, jumps and tests count on pc naming the
        // next word. It wraps from 0xFFF to 0.
        pc = (pc + 1) & 0xFFF;
    }
    // The mask is needed because ROM words may be wider than ten bits, while the table has 1024
    // entries.
    handlers[opcode & instructionBits](*this);
}

ACT::ACT(std::span<const std::uint16_t> image, int ramSize_, bool continuousMemory_)
    : ramSize(ramSize_), continuousMemory(continuousMemory_), rom(romSize, 0) {
    // A negative size gives an empty ram, and the checks against ramSize then reject each access.
    ram.assign(static_cast<std::size_t>(std::max(ramSize, 0)), Packed{});
    std::copy_n(image.begin(), std::min<std::size_t>(image.size(), romSize), rom.begin());
    reset();
}

void ACT::reset() {
    base = 10;
    carry = prevCarry = branch = delRomPending = displayOn = pCarry = bank = selftest = false;
    delRom = 0;
    sp = 0;
    keyBuf = 0;
    pc = 0;
    p = 0;
    s = 0;
    f = 0;
    opcode = 0;
    ACTWords::clearRegisters(*this);
    stack = {0, 0};
}

void ACT::clearMemory() {
    ram.assign(static_cast<std::size_t>(std::max(ramSize, 0)), Packed{});
}

void ACT::pressKey(std::uint8_t code) {
    // Reading the code does not use it up: it stays latched until the next key press or reset.
    keyBuf = code;
    s |= 0x8000;
}

ACT::Packed ACT::compress(const Digits& digits) {
    // Needs no initial value, since storePacked writes all seven bytes.
    Packed packed;
    compressInto(digits, packed);
    return packed;
}

void ACT::decompress(const Packed& packed, Digits& digits) {
    unpackInto(loadPacked(packed), digits);
}
