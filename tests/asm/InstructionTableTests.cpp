// Every encoding of every instruction class and group: written as source, assembled, checked
// against the table's encoding, run for one cycle on the processor, and its effect compared with
// the effect worked out here by plain integer arithmetic on the field.

#include "Assembler.h"
#include "Disassembler.h"
#include "InstructionSet.h"

#include "ACT.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace {

// With the code at 0x100, page-relative targets come out as 0x100 plus an 8-bit offset, so a
// result that lost its page bits would differ. A test that fails continues at 0x102, well apart
// from the branch address 0x1A0.
constexpr int origin = 0x100;     // every instruction under test sits here
constexpr int testTarget = 0x1A0; // branch address of the tests
constexpr int ramSize = 64;

using Digits = ACT::Digits;
using Packed = ACT::Packed;

// Digit 2i goes into the low nibble of byte i and digit 2i + 1 into the high nibble, so digits 1
// and 0 holding 8 and 1 become the byte 0x81. Only digits 0 to 13 take part; entries 14 and 15 of
// the source are dropped.
Packed pack(const Digits& d) {
    Packed p{};
    for (int i = 0; i < 7; ++i) {
        p[i] = static_cast<std::uint8_t>(d[2 * i] | (d[2 * i + 1] << 4));
    }
    return p;
}

// Writes into an existing register instead of returning a new one because entries 14 and 15 must
// keep their old contents. diff compares them too, so clearing them here would change the expected
// state.
void unpackInto(const Packed& p, Digits& d) {
    for (int i = 0; i < 7; ++i) {
        d[2 * i] = p[i] & 15;
        d[2 * i + 1] = p[i] >> 4;
    }
}

// The list reads like the printed number, most significant digit first, while index 0 is the least
// significant. At most 14 values fit; a shorter list leaves the low digits zero.
Digits digitsOf(std::initializer_list<int> high13to0) {
    Digits d{};
    int i = 13;
    for (int v : high13to0) {
        d[i--] = static_cast<std::uint8_t>(v);
    }
    return d;
}

// Three starting states: mixed digits, all zero, and a = b = c.
void prepare(ACT& act, int variant) {
    // These digits also serve the worked results below: a[2], a[1], a[0] are 9, 0, 3, and c[1],
    // c[0] are 8, 1.
    const Digits a = digitsOf({9, 1, 8, 2, 7, 3, 0, 4, 6, 5, 0, 9, 0, 3});
    const Digits b = digitsOf({0, 2, 7, 2, 9, 9, 0, 1, 1, 5, 0, 0, 0, 8});
    const Digits c = digitsOf({9, 9, 9, 0, 0, 0, 1, 4, 6, 4, 9, 9, 8, 1});
    switch (variant) {
    case 0:
        act.a = a, act.b = b, act.c = c;
        act.p = 5;
        break;
    case 1:
        // Zero registers make the "= 0" tests succeed, and make decrements borrow out of the whole
        // field.
        act.a = act.b = act.c = Digits{};
        act.p = 1;
        break;
    default:
        // Equal registers put the ">=" tests exactly on their boundary and make every field
        // difference zero.
        act.a = act.b = act.c = a;
        act.p = 12;
        break;
    }
    // The stack and memory registers hold different patterns from each other, so a move from the
    // wrong register shows up in diff.
    act.y = pack(digitsOf({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    act.z = pack(digitsOf({2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}));
    act.t = pack(digitsOf({3, 4, 3, 4, 3, 4, 3, 4, 3, 4, 3, 4, 3, 4}));
    act.m = pack(digitsOf({5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5}));
    act.n = pack(digitsOf({6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 6}));
    // All bits set shows which bits a clearing instruction takes away; 0x1234 gives the bit tests
    // a mix of set and clear bits.
    act.s = variant == 1 ? 0xFFFF : 0x1234;
    act.f = 7;
    // The two nibbles differ, so swapping them on the way to a[2] and a[1] would be noticed.
    act.keyBuf = 0xA3;
    // Block 2, register 1: the block runs from 0x20 to 0x2F, so replacing the low nibble by any n
    // from 0 to 15 still stays inside the 64 registers.
    act.ramAddr = 0x21;
    for (int i = 0; i < ramSize; ++i) {
        // The first byte is the register number itself, which makes the 64 registers distinct and
        // a recall from a wrong address visible.
        act.ram[static_cast<std::size_t>(i)] = Packed{static_cast<std::uint8_t>(i),
                                                      0x11,
                                                      0x22,
                                                      0x33,
                                                      0x44,
                                                      0x55,
                                                      static_cast<std::uint8_t>(0x60 + (i & 15))};
    }
    // With sp at 0 a call writes slot 0, while a return first steps to slot 1 and so lands on
    // 0x345.
    act.stack = {0x234, 0x345};
    act.sp = 0;
    act.pc = origin;
}

// Returns an empty string when the compared fields agree; otherwise it lists each differing field
// with both values, which becomes the failure message.
std::string diff(const ACT& want, const ACT& got) {
    std::ostringstream out;
    auto digits = [](const Digits& d) {
        std::string s;
        // Prints all 16 entries, including the two above the 14 digits that pack handles, so a
        // stray write there can be read from the message.
        for (int i = 15; i >= 0; --i) {
            s += "0123456789ABCDEF"[d[i] & 15];
        }
        return s;
    };
    auto packed = [](const Packed& p) {
        std::string s;
        for (int i = 6; i >= 0; --i) {
            s += "0123456789ABCDEF"[p[i] >> 4];
            s += "0123456789ABCDEF"[p[i] & 15];
        }
        return s;
    };
// The comparison uses the raw members and the formatter runs only on a mismatch. Stringizing the
// argument lets one macro serve plain members and elements such as stack[0].
#define ORVANE_CHECK_FIELD(name, show)                                                                       \
    if (want.name != got.name) {                                                                             \
        out << " " #name ": want " << show(want.name) << " got " << show(got.name);                          \
    }
    // std::to_string promotes small integers and bool to int, so a byte appears as a number where
    // streaming it directly would print a character.
    auto plain = [](auto v) { return std::to_string(v); };
    ORVANE_CHECK_FIELD(a, digits)
    ORVANE_CHECK_FIELD(b, digits)
    ORVANE_CHECK_FIELD(c, digits)
    ORVANE_CHECK_FIELD(y, packed)
    ORVANE_CHECK_FIELD(z, packed)
    ORVANE_CHECK_FIELD(t, packed)
    ORVANE_CHECK_FIELD(m, packed)
    ORVANE_CHECK_FIELD(n, packed)
    ORVANE_CHECK_FIELD(s, plain)
    ORVANE_CHECK_FIELD(p, plain)
    ORVANE_CHECK_FIELD(f, plain)
    ORVANE_CHECK_FIELD(keyBuf, plain)
    ORVANE_CHECK_FIELD(ramAddr, plain)
    ORVANE_CHECK_FIELD(pc, plain)
    ORVANE_CHECK_FIELD(delRom, plain)
    ORVANE_CHECK_FIELD(delRomPending, plain)
    ORVANE_CHECK_FIELD(sp, plain)
    ORVANE_CHECK_FIELD(stack[0], plain)
    ORVANE_CHECK_FIELD(stack[1], plain)
    ORVANE_CHECK_FIELD(carry, plain)
    ORVANE_CHECK_FIELD(displayOn, plain)
    ORVANE_CHECK_FIELD(bank, plain)
    ORVANE_CHECK_FIELD(selftest, plain)
    ORVANE_CHECK_FIELD(base, plain)
    ORVANE_CHECK_FIELD(crc, plain)
#undef ORVANE_CHECK_FIELD
    for (int i = 0; i < ramSize; ++i) {
        if (want.ram[static_cast<std::size_t>(i)] != got.ram[static_cast<std::size_t>(i)]) {
            out << " ram[" << i << "]: want " << packed(want.ram[static_cast<std::size_t>(i)]) << " got "
                << packed(got.ram[static_cast<std::size_t>(i)]);
        }
    }
    return out.str();
}

// ---- the source of one encoding ----

std::string hexText(int v) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%03X", v);
    return buffer;
}

// The source that should assemble to `word` at `origin`: the table's text with its operand
// filled in, or `.word` for words that have no spelling of their own.
std::string sourceFor(std::uint16_t word) {
    // A word without its own spelling would assemble to a different encoding if written as text,
    // so it has to be given as data.
    if (!isa::hasCanonicalSpelling(word)) {
        return ".word " + hexText(word);
    }
    const auto d = isa::decode(word);
    const isa::Form& f = isa::forms[d.form];
    std::string text = f.text;
    // Replaces the first occurrence of the key and does nothing if the key is absent. That is why
    // the calls below can run for forms that lack the placeholder.
    auto fill = [&](const std::string& key, const std::string& value) {
        const auto pos = text.find(key);
        if (pos != std::string::npos) {
            text.replace(pos, key.size(), value);
        }
    };
    fill("{f}", f.operand == isa::Operand::field ? isa::fields[d.operand].name : "");
    fill("{n}", std::to_string(d.operand));
    if (f.operand == isa::Operand::pointerSet) {
        // The encoded operand is an index; the source shows the pointer value it maps to. Setting
        // and testing the pointer use different maps, hence the two branches.
        fill("{p}", std::to_string(isa::pSetMap[d.operand]));
    } else if (f.operand == isa::Operand::pointerTest) {
        fill("{p}", std::to_string(isa::pTestMap[d.operand]));
    }
    if (f.flow == isa::Flow::test) {
        // A test keeps its address in the following word, so any target may be chosen. Its operand
        // is not part of the address.
        fill("{L}", hexText(testTarget));
    } else {
        // Calls and jumps carry only an 8-bit offset, so the page comes from the instruction's own
        // address: operand 0x34 is written as 0x134.
        fill("{L}", hexText((origin & 0xF00) | d.operand));
    }
    return text;
}

// ---- expected effects ----

struct Range {
    // Digit indexes, both inclusive; first is the least significant digit of the field.
    int first, last;
};

// Either end of a table field may be the pointerDigit marker, which is replaced by the current p.
// The caller must therefore pass p as it was before the instruction ran.
Range rangeOf(int field, int p) {
    const isa::Field& f = isa::fields[field];
    return {f.first == isa::pointerDigit ? p : f.first, f.last == isa::pointerDigit ? p : f.last};
}

// Reads the field as a decimal integer whose units digit is r.first. Digits 2 to 0 of the mixed a
// give 903; a full 14-digit field fits easily in long long.
long long fieldValue(const Digits& d, Range r) {
    long long v = 0;
    for (int i = r.last; i >= r.first; --i) {
        v = v * 10 + d[i];
    }
    return v;
}

// Ten to the power of the field width: digits 0 to 2 give 1000.
long long modulus(Range r) {
    long long m = 1;
    for (int i = r.first; i <= r.last; ++i) {
        m *= 10;
    }
    return m;
}

// Stores v modulo 10^width; returns the carry or borrow out of the field.
bool store(Digits& d, Range r, long long v) {
    const long long m = modulus(r);
    const bool out = v >= m || v < 0;
    // The remainder of a negative number is zero or negative in C++, so m is added and the
    // remainder taken again: -1 with m = 100 gives -1, then 99.
    v = ((v % m) + m) % m;
    for (int i = r.first; i <= r.last; ++i) {
        d[i] = static_cast<std::uint8_t>(v % 10);
        v /= 10;
    }
    return out;
}

// The expected state after one arithmetic word (operation code op) on field r.
void arithmetic(ACT& e, int op, Range r) {
    // All three operands are read before anything is stored, so a case may overwrite a register
    // that is also one of its sources.
    const long long A = fieldValue(e.a, r), B = fieldValue(e.b, r), C = fieldValue(e.c, r);
    auto swapField = [&](Digits& x, Digits& y) {
        for (int i = r.first; i <= r.last; ++i) {
            std::swap(x[i], y[i]);
        }
    };
    auto copyField = [&](const Digits& from, Digits& to) {
        for (int i = r.first; i <= r.last; ++i) {
            to[i] = from[i];
        }
    };
    // A test occupies two words. When the condition fails, execution must step over the address
    // word at origin + 1, hence origin + 2.
    auto branchIf = [&](bool condition) { e.pc = condition ? testTarget : origin + 2; };
    // Stays false for moves, shifts and tests; only the adding and subtracting cases replace it.
    bool carry = false;
    switch (op) {
    case 0:
        store(e.a, r, 0);
        break;
    case 1:
        store(e.b, r, 0);
        break;
    case 2:
        swapField(e.a, e.b);
        break;
    case 3:
        copyField(e.a, e.b);
        break;
    case 4:
        swapField(e.a, e.c);
        break;
    case 5:
        copyField(e.c, e.a);
        break;
    case 6:
        copyField(e.b, e.c);
        break;
    case 7:
        swapField(e.b, e.c);
        break;
    case 8:
        store(e.c, r, 0);
        break;
    case 9:
        carry = store(e.a, r, A + B);
        break;
    case 10:
        carry = store(e.a, r, A + C);
        break;
    case 11:
        carry = store(e.c, r, C + C);
        break;
    case 12:
        carry = store(e.c, r, A + C);
        break;
    case 13:
        carry = store(e.a, r, A + 1);
        break;
    case 14:
        // Shift left by one digit: the top digit of the field falls out and a zero enters at the
        // bottom, so 903 in three digits becomes 030. The carry is not affected.
        store(e.a, r, (A * 10) % modulus(r));
        break;
    case 15:
        carry = store(e.c, r, C + 1);
        break;
    case 16:
        carry = store(e.a, r, A - B);
        break;
    case 17:
        carry = store(e.c, r, A - C);
        break;
    case 18:
        carry = store(e.a, r, A - 1);
        break;
    case 19:
        carry = store(e.c, r, C - 1);
        break;
    case 20:
        // Ten's complement within the field. It borrows for every value except zero: in two digits
        // 81 becomes 19 with carry set, and 00 stays 00 with carry clear.
        carry = store(e.c, r, -C);
        break;
    case 21:
        // Nine's complement: 81 becomes 18 in two digits. The value is negative even for C = 0, so
        // the carry is set for every input.
        carry = store(e.c, r, -C - 1);
        break;
    case 22:
        branchIf(B == 0);
        break;
    case 23:
        branchIf(C == 0);
        break;
    case 24:
        branchIf(A >= C);
        break;
    case 25:
        branchIf(A >= B);
        break;
    case 26:
        branchIf(A != 0);
        break;
    case 27:
        branchIf(C != 0);
        break;
    case 28:
        carry = store(e.a, r, A - C);
        break;
    case 29:
        // Shift right by one digit: the lowest digit of the field is lost and a zero enters at the
        // top, so 903 becomes 090.
        store(e.a, r, A / 10);
        break;
    case 30:
        store(e.b, r, B / 10);
        break;
    case 31:
        store(e.c, r, C / 10);
        break;
    }
    e.carry = carry;
}

// Words whose bits 2 to 5 are 2, chosen by n. Values of n that are not listed change nothing
// beyond the pc and carry already set by expectEffect.
void group2(ACT& e, int n) {
    switch (n) {
    case 0:
        // Clears the 14 digits of a, b and c and the stack; m, n, s and p keep their values.
        for (int i = 0; i < 14; ++i) {
            e.a[i] = e.b[i] = e.c[i] = 0;
        }
        e.y = e.z = e.t = Packed{};
        break;
    case 1:
        // Bits 15, 5, 2 and 1 survive and the others are cleared: 0x1234 becomes 0x0024.
        e.s &= 0x8026;
        break;
    case 2:
        e.displayOn = !e.displayOn;
        break;
    case 3:
        e.displayOn = false;
        break;
    case 4:
    case 6: {
        Packed& r = n == 4 ? e.m : e.n;
        // The old contents must be saved before c is packed over them, or the exchange would give
        // c its own value back.
        const Packed old = r;
        r = pack(e.c);
        unpackInto(old, e.c);
        break;
    }
    case 5:
        unpackInto(e.m, e.c);
        break;
    case 7:
        unpackInto(e.n, e.c);
        break;
    case 8:
        // Pop into a: y must be read before z moves down over it. t keeps its value, so it ends up
        // in both z and t.
        unpackInto(e.y, e.a);
        e.y = e.z;
        e.z = e.t;
        break;
    case 9: {
        // c is overwritten by y in the next step, so its old value is kept aside to enter at t and
        // complete the rotation.
        const Packed old = pack(e.c);
        unpackInto(e.y, e.c);
        e.y = e.z;
        e.z = e.t;
        e.t = old;
        break;
    }
    case 10:
        unpackInto(e.y, e.c);
        break;
    case 11:
        // Push: working from t downwards moves each value before its place is overwritten; the old
        // t is lost.
        e.t = e.z;
        e.z = e.y;
        e.y = pack(e.c);
        break;
    case 12:
        e.base = 10;
        break;
    case 14:
        e.a[0] = e.f;
        break;
    case 15:
        std::swap(e.a[0], e.f);
        break;
    default:
        break;
    }
}

void group4(ACT& e, int n) {
    switch (n) {
    case 0:
        // The page is taken from the address after the instruction, and the key code is the
        // offset: 0x100 + 0xA3 = 0x1A3.
        e.pc = static_cast<std::uint16_t>(((origin + 1) & 0xF00) + e.keyBuf);
        break;
    case 1:
        e.a[2] = e.keyBuf >> 4;
        e.a[1] = e.keyBuf & 15;
        break;
    case 2:
        // The offset comes from two digits of a, a[2] being the high nibble: 9 and 0 give 0x190.
        e.pc = static_cast<std::uint16_t>(((origin + 1) & 0xF00) + e.a[1] + 16 * e.a[2]);
        break;
    case 4:
        e.base = 16;
        break;
    case 5: {
        // Rotates the 14 digits left by one. The loop runs downwards so each digit is read before
        // it is replaced, and the saved top digit returns at index 0.
        const auto top = e.a[13];
        for (int i = 13; i > 0; --i) {
            e.a[i] = e.a[i - 1];
        }
        e.a[0] = top;
        break;
    }
    case 6:
        // The pointer cycles through 0 to 13: stepping down from 0 gives 13, and stepping up from
        // 13 gives 0.
        e.p = e.p == 0 ? 13 : e.p - 1;
        break;
    case 7:
        e.p = e.p + 1 >= 14 ? 0 : e.p + 1;
        break;
    case 8:
        // The two-entry stack is a ring, so stepping forward by one is the same as stepping back.
        // A call writes and then steps, so a return steps and then reads.
        e.sp = (e.sp + 1) & 1;
        e.pc = e.stack[static_cast<std::size_t>(e.sp)];
        break;
    default:
        break;
    }
}

void group12(ACT& e, int n) {
    switch (n) {
    case 8:
        e.bank = !e.bank;
        break;
    case 9:
        // c[1] is the block and c[0] the register: digits 8 and 1 give 0x81. Only the address
        // changes; no memory is touched.
        e.ramAddr = static_cast<std::uint8_t>(e.c[0] + 16 * e.c[1]);
        break;
    case 10:
        // Clears the whole block of 16 around the address, 0x20 to 0x2F for 0x21, whatever the low
        // nibble is. The upper bound keeps the loop inside ram.
        for (int i = e.ramAddr & 0xF0; i < std::min(ramSize, (e.ramAddr & 0xF0) + 16); ++i) {
            e.ram[static_cast<std::size_t>(i)] = Packed{};
        }
        break;
    case 11:
        e.ram[e.ramAddr] = pack(e.c);
        break;
    case 12:
        e.selftest = true;
        e.pc = (origin + 1) & 0xC00;
        e.crc = 0x3FF;
        break;
    default:
        break;
    }
}

// The expected state after `word` ran at `origin` from state `e` (prevCarry = carryBefore).
void expectEffect(ACT& e, std::uint16_t word, bool carryBefore) {
    // Defaults for a one-word instruction: go on to the next word with the carry cleared. The
    // cases below override them where needed.
    e.pc = origin + 1;
    e.carry = false;
    const int n = word >> 6;
    switch (word & 3) {
    case 2:
        // Arithmetic words split differently from the others: the upper five bits are the
        // operation and bits 2 to 4 the field.
        arithmetic(e, word >> 5, rangeOf((word >> 2) & 7, e.p));
        return;
    case 1:
        // The return address goes into the current slot before sp moves on; the target is the
        // 8-bit offset within the page of the call.
        e.stack[static_cast<std::size_t>(e.sp)] = origin + 1;
        e.sp = (e.sp + 1) & 1;
        e.pc = static_cast<std::uint16_t>((origin & 0xF00) | (word >> 2));
        return;
    case 3:
        // The jump is taken when the previous word left no carry. e.carry has already been cleared
        // above, so the earlier value has to come in as a parameter.
        if (!carryBefore) {
            e.pc = static_cast<std::uint16_t>((origin & 0xF00) | (word >> 2));
        }
        return;
    default:
        break;
    }
    auto branchIf = [&](bool condition) { e.pc = condition ? testTarget : origin + 2; };
    switch ((word >> 2) & 15) {
    case 0:
        break;
    case 1:
        e.s |= static_cast<std::uint16_t>(1u << n);
        break;
    case 2:
        group2(e, n);
        break;
    case 3:
        e.s &= static_cast<std::uint16_t>(~(1u << n));
        break;
    case 4:
        group4(e, n);
        break;
    case 5:
        branchIf((e.s >> n) & 1);
        break;
    case 6:
        // The digit is stored first and the pointer then steps down, so consecutive loads fill c
        // from left to right. n is stored as it is, even above 9.
        e.c[e.p] = static_cast<std::uint8_t>(n);
        e.p = e.p == 0 ? 13 : e.p - 1;
        break;
    case 7:
        branchIf(!((e.s >> n) & 1));
        break;
    case 8:
        // Only the page changes: the offset remains that of the next word, so n = 5 continues at
        // 0x501.
        e.pc = static_cast<std::uint16_t>(((origin + 1) & 0xFF) | (n << 8));
        break;
    case 9:
        branchIf(e.p == isa::pTestMap[n]);
        break;
    case 10:
        // n replaces the low nibble of the address and the block is kept. The new address stays in
        // ramAddr after the store.
        e.ramAddr = static_cast<std::uint8_t>((e.ramAddr & 0xF0) + n);
        e.ram[e.ramAddr] = pack(e.c);
        break;
    case 11:
        branchIf(e.p != isa::pTestMap[n]);
        break;
    case 12:
        group12(e, n);
        break;
    case 13:
        // The page is only noted as pending here; pc still moves to the next word.
        e.delRom = static_cast<std::uint8_t>(n);
        e.delRomPending = true;
        break;
    case 14:
        // With n = 0 the recall uses the full current address, so 0x21 is read unchanged. Any
        // other n selects a register in the current block and updates ramAddr.
        if (n != 0) {
            e.ramAddr = static_cast<std::uint8_t>((e.ramAddr & 0xF0) | n);
        }
        unpackInto(e.ram[e.ramAddr], e.c);
        break;
    case 15:
        e.p = isa::pSetMap[n];
        break;
    }
}

// The ROM words together with the source line they came from, which the checks use in their
// failure messages.
struct Assembled {
    std::vector<std::uint16_t> rom;
    std::string source;
};

Assembled assembleAt(std::uint16_t word) {
    Assembled run;
    run.source = sourceFor(word);
    orvasm::AssemblerOptions options;
    options.stackCheck = false;
    const auto result =
        orvasm::assembleText(".org " + hexText(origin) + "\n    " + run.source + "\n", options);
    std::string messages;
    // Gathers the assembler's diagnostics so that a failed assembly shows its reasons beside the
    // source.
    for (const auto& d : result.diagnostics.all()) {
        messages += d.str() + "\n";
    }
    EXPECT_TRUE(result.ok()) << run.source << "\n" << messages;
    run.rom = result.rom();
    return run;
}

class EveryEncoding : public ::testing::TestWithParam<int> {};

// One parameter per instruction class; each runs all 256 words of its class.
TEST_P(EveryEncoding, AssemblesAndRunsAsTheTableSays) {
    const int cls = GetParam();
    for (int high = 0; high < 256; ++high) {
        // The class sits in the low two bits, so the 256 values of high and the four classes
        // together cover all 1024 words.
        const auto word = static_cast<std::uint16_t>((high << 2) | cls);
        const Assembled run = assembleAt(word);
        ASSERT_EQ(run.rom[origin], word) << run.source;
        const bool isTest = isa::forms[isa::decode(word).form].flow == isa::Flow::test;
        if (isTest && isa::hasCanonicalSpelling(word)) {
            // The assembler must also emit the second word of a test, holding the low 10 bits of
            // the target.
            ASSERT_EQ(run.rom[origin + 1], testTarget & 0x3FF) << run.source;
        }
        if (isa::hasCanonicalSpelling(word)) {
            orvasm::InstructionContext context;
            // The word alone does not determine its text: calls and jumps need their address for
            // the page, and tests need the following word for the target.
            context.address = origin;
            context.branchWord = static_cast<std::uint16_t>(testTarget & 0x3FF);
            EXPECT_EQ(orvasm::formatInstruction(word, context), run.source);
        }
        std::vector<std::uint16_t> rom = run.rom;
        if (isTest && !isa::hasCanonicalSpelling(word)) {
            // `.word` emits a single word, so the address has to be supplied before the processor
            // reads it. The patch goes into a copy, leaving the assembled ROM as it was.
            rom[origin + 1] = testTarget & 0x3FF; // the branch address word of a `.word` test
        }
        for (int variant = 0; variant < 3; ++variant) {
            for (bool carryBefore : {false, true}) {
                if (carryBefore && cls != 3) {
                    continue; // only the conditional jump reads the carry of the previous word
                }
                ACT act(rom, ramSize, false);
                prepare(act, variant);
                // This word is group2 with n = 12. expectEffect sets base to 10 for it, which
                // would show no change if the base were already 10.
                if (word == 0x308) {
                    act.base = 16; // so that "decimal" has something to do
                }
                act.carry = carryBefore;
                // The expectation starts as a copy of the prepared processor, so whatever
                // expectEffect leaves alone is required to stay unchanged.
                ACT expected = act;
                expectEffect(expected, word, carryBefore);
                act.executeCycle();
                const std::string d = diff(expected, act);
                EXPECT_TRUE(d.empty()) << hexText(word) << " '" << run.source << "' variant " << variant
                                       << " carry " << carryBefore << ":" << d;
            }
        }
    }
}

std::string className(const ::testing::TestParamInfo<int>& info) {
    // Indexed by the low two bits of the word, so the order must match the cases in expectEffect
    // and the parameter values 0 to 3.
    static const char* const names[] = {"Control", "Call", "Arithmetic", "ConditionalJump"};
    return names[info.param];
}
INSTANTIATE_TEST_SUITE_P(Classes, EveryEncoding, ::testing::Values(0, 1, 2, 3), className);

TEST(InstructionTable, EveryWordHasOneFormAndRoundTripsThroughEncode) {
    for (int word = 0; word < 1024; ++word) {
        const auto d = isa::decode(static_cast<std::uint16_t>(word));
        ASSERT_GE(d.form, 0);
        // Encoding the decoded pair must give back the same word, which also proves that no two
        // words share a form and operand.
        EXPECT_EQ(isa::encode(d.form, d.operand), word);
    }
}

TEST(InstructionTable, SecondEncodingsOfPointerValuesAreNotCanonical) {
    // p = 14 has two encodings (n = 0 and 15); the tests compare with 1 and with 4 twice.
    EXPECT_TRUE(isa::hasCanonicalSpelling(0x03C));
    // Pointer set with n = 15. sourceFor writes such words as `.word`, since their text would
    // assemble to the other encoding.
    EXPECT_FALSE(isa::hasCanonicalSpelling(0x3FC));
    EXPECT_FALSE(isa::hasCanonicalSpelling(0x224)); // if p = 1, n = 8
    EXPECT_FALSE(isa::hasCanonicalSpelling(0x3E4)); // if p = 4, n = 15
    // No test compares with 14, so the lookup from pointer value to operand reports -1.
    EXPECT_EQ(isa::pointerTestOperand(14), -1);
}

} // namespace
