#pragma once
// InstructionSet: every 10-bit instruction word of the ACT, as one table of forms.
//
// The assembler encodes from it, the disassembler and the tracer decode with it, and the
// processor tests walk it to run every encoding once. A form is a family of words that differ
// only in one operand:
//
//     word = base + operand * step        operand in lo..hi
//
//     bits  9 8 7 6 5 4 3 2 1 0
//     class 0  [  n    ][ group ] 0 0     control: step 64 (n), one form per group or word
//     class 1  [   offset       ] 0 1     call:    step 4, offset in the target page
//     class 2  [  op     ][fld ] 1 0      arithmetic: step 4 (field code), one form per op
//     class 3  [   offset       ] 1 1     conditional jump: step 4
//
// `text` is the canonical source spelling with placeholders: {f} word-select field name,
// {n} the operand in decimal, {p} the pointer value of the operand (pSetMap / pTestMap),
// {L} a jump target. A form without text is an unassigned word: it does nothing, and the
// assembler writes it only as `.word`. Tests (flow == test) are followed by a branch
// address word that holds the low 10 bits of the target.
//
//     const auto d = isa::decode(0x2FA);          // the c[w] = 0 test
//     isa::forms[d.form].text;                     // "if c[{f}] = 0 goto {L}"
//     isa::encode(d.form, d.operand) == 0x2FA;    // operand 6 is the field w

#include <array>
#include <cstdint>
#include <string_view>

namespace isa {

enum class Operand : std::uint8_t {
    none,        // the form is a single word
    field,       // word-select field code 0..7
    statusBit,   // status bit 0..15
    pointerSet,  // n of "set pointer": p = pSetMap[n]
    pointerTest, // n of a pointer test: compares with pTestMap[n]
    digit,       // constant digit 0..15
    page,        // page 0..15
    ramRegister, // register 0..15 within the current data block
    offset,      // target offset 0..255 in a page (calls and conditional jumps)
    unassigned,  // operand of an unassigned word
};

// How a word passes control on, for the call-graph walk and the tracer.
enum class Flow : std::uint8_t {
    next,        // continues with the next word
    call,        // pushes a return address, goes to the target
    jump,        // conditional jump (class 3)
    test,        // branch address word follows; branches or skips it
    ret,         // pops a return address
    jumpKey,     // computed jump to offset = key code
    jumpA,       // computed jump to offset = a[2..1]
    pageNow,     // continues at the next offset in page n
    delayedPage, // sets the page for the next call / taken jump / computed jump
    bankToggle,  // the next word comes from the other bank
    checksum,    // runs the block checksum, then returns to the caller
};

struct Form {
    std::uint16_t base;
    std::uint16_t step;
    std::uint8_t lo, hi;
    Operand operand;
    Flow flow;
    bool carries; // add / subtract: may leave carry set for the next word
    const char* text;
    const char* effect;
};

// Word-select fields of the arithmetic class. `first`/`last` of -1 mean the pointer p.
struct Field {
    const char* name;
    int first, last;
    const char* meaning;
};
inline constexpr int pointerDigit = -1;
inline constexpr std::array<Field, 8> fields = {{
    {"p", pointerDigit, pointerDigit, "pointer digit"},
    {"wp", 0, pointerDigit, "word up to the pointer"},
    {"xs", 2, 2, "exponent sign digit"},
    {"x", 0, 2, "exponent"},
    {"s", 13, 13, "sign digit"},
    {"m", 3, 12, "mantissa"},
    {"w", 0, 13, "whole word"},
    {"ms", 3, 13, "mantissa with sign"},
}};

inline constexpr std::array<int, 16> pSetMap = {14, 4, 7, 8, 11, 2, 10, 12, 1, 3, 13, 6, 0, 9, 5, 14};
inline constexpr std::array<int, 16> pTestMap = {4, 8, 12, 2, 9, 1, 6, 3, 1, 13, 5, 0, 11, 10, 7, 4};

namespace detail {
constexpr Form arith(int op, Flow flow, bool carries, const char* text, const char* effect) {
    return {static_cast<std::uint16_t>((op << 5) | 2), 4, 0, 7, Operand::field, flow, carries, text, effect};
}
constexpr Form control(int group, int n, Flow flow, const char* text, const char* effect) {
    return {static_cast<std::uint16_t>((n << 6) | (group << 2)),
            0,
            0,
            0,
            Operand::none,
            flow,
            false,
            text,
            effect};
}
constexpr Form group(int group, Operand operand, int lo, int hi, Flow flow, const char* text,
                     const char* effect) {
    return {static_cast<std::uint16_t>(group << 2),
            64,
            static_cast<std::uint8_t>(lo),
            static_cast<std::uint8_t>(hi),
            operand,
            flow,
            false,
            text,
            effect};
}
} // namespace detail

// clang-format off
inline constexpr std::array forms = {
    // ---- class 2: arithmetic on the digits of a field ----
    detail::arith(0,  Flow::next, false, "a = 0 [{f}]", "0 -> a[f]"),
    detail::arith(1,  Flow::next, false, "b = 0 [{f}]", "0 -> b[f]"),
    detail::arith(2,  Flow::next, false, "a <-> b [{f}]", "exchange a[f] and b[f]"),
    detail::arith(3,  Flow::next, false, "b = a [{f}]", "a[f] -> b[f]"),
    detail::arith(4,  Flow::next, false, "a <-> c [{f}]", "exchange a[f] and c[f]"),
    detail::arith(5,  Flow::next, false, "a = c [{f}]", "c[f] -> a[f]"),
    detail::arith(6,  Flow::next, false, "c = b [{f}]", "b[f] -> c[f]"),
    detail::arith(7,  Flow::next, false, "b <-> c [{f}]", "exchange b[f] and c[f]"),
    detail::arith(8,  Flow::next, false, "c = 0 [{f}]", "0 -> c[f]"),
    detail::arith(9,  Flow::next, true,  "a = a + b [{f}]", "a + b -> a, carry out"),
    detail::arith(10, Flow::next, true,  "a = a + c [{f}]", "a + c -> a, carry out"),
    detail::arith(11, Flow::next, true,  "c = c + c [{f}]", "c + c -> c, carry out"),
    detail::arith(12, Flow::next, true,  "c = a + c [{f}]", "a + c -> c, carry out"),
    detail::arith(13, Flow::next, true,  "a = a + 1 [{f}]", "a + 1 -> a, carry out"),
    detail::arith(14, Flow::next, false, "shift left a [{f}]", "a[f] one digit up, 0 into the lowest digit"),
    detail::arith(15, Flow::next, true,  "c = c + 1 [{f}]", "c + 1 -> c, carry out"),
    detail::arith(16, Flow::next, true,  "a = a - b [{f}]", "a - b -> a, borrow out"),
    detail::arith(17, Flow::next, true,  "c = a - c [{f}]", "a - c -> c, borrow out"),
    detail::arith(18, Flow::next, true,  "a = a - 1 [{f}]", "a - 1 -> a, borrow out"),
    detail::arith(19, Flow::next, true,  "c = c - 1 [{f}]", "c - 1 -> c, borrow out"),
    detail::arith(20, Flow::next, true,  "c = 0 - c [{f}]", "0 - c -> c, borrow out"),
    detail::arith(21, Flow::next, true,  "c = 0 - c - 1 [{f}]", "0 - c - 1 -> c, borrow out"),
    detail::arith(22, Flow::test, false, "if b[{f}] = 0 goto {L}", "branch if every digit of b[f] is 0"),
    detail::arith(23, Flow::test, false, "if c[{f}] = 0 goto {L}", "branch if every digit of c[f] is 0"),
    detail::arith(24, Flow::test, false, "if a >= c[{f}] goto {L}", "branch if a[f] >= c[f]"),
    detail::arith(25, Flow::test, false, "if a >= b[{f}] goto {L}", "branch if a[f] >= b[f]"),
    detail::arith(26, Flow::test, false, "if a[{f}] != 0 goto {L}", "branch if some digit of a[f] is not 0"),
    detail::arith(27, Flow::test, false, "if c[{f}] != 0 goto {L}", "branch if some digit of c[f] is not 0"),
    detail::arith(28, Flow::next, true,  "a = a - c [{f}]", "a - c -> a, borrow out"),
    detail::arith(29, Flow::next, false, "shift right a [{f}]", "a[f] one digit down, 0 into the highest digit"),
    detail::arith(30, Flow::next, false, "shift right b [{f}]", "b[f] one digit down, 0 into the highest digit"),
    detail::arith(31, Flow::next, false, "shift right c [{f}]", "c[f] one digit down, 0 into the highest digit"),

    // ---- class 1 and class 3 ----
    Form{0x001, 4, 0, 255, Operand::offset, Flow::call, false, "call {L}",
         "push the return address, go to the target in the page of the next word (or the delayed page)"},
    Form{0x003, 4, 0, 255, Operand::offset, Flow::jump, false, "goto {L}",
         "if the previous word left no carry: go to the target in the page of the next word (or the delayed page)"},

    // ---- class 0: control ----
    detail::control(0, 0, Flow::next, "nop", "no operation"),
    detail::group(0, Operand::unassigned, 1, 15, Flow::next, nullptr, "no operation"),
    detail::group(1, Operand::statusBit, 0, 15, Flow::next, "s{n} = 1", "set status bit n"),
    detail::control(2, 0, Flow::next, "clear regs", "a, b, c digits 0..13 and y, z, t = 0"),
    detail::control(2, 1, Flow::next, "clear s", "s = s & 0x8026"),
    detail::control(2, 2, Flow::next, "display toggle", "display on <-> off"),
    detail::control(2, 3, Flow::next, "display off", "display off"),
    detail::control(2, 4, Flow::next, "c <-> m", "exchange c and m"),
    detail::control(2, 5, Flow::next, "c = m", "m -> c"),
    detail::control(2, 6, Flow::next, "c <-> n", "exchange c and n"),
    detail::control(2, 7, Flow::next, "c = n", "n -> c"),
    detail::control(2, 8, Flow::next, "stack -> a", "y -> a, z -> y, t -> z"),
    detail::control(2, 9, Flow::next, "rotate down", "y -> c, z -> y, t -> z, old c -> t"),
    detail::control(2, 10, Flow::next, "c = y", "y -> c"),
    detail::control(2, 11, Flow::next, "c -> stack", "z -> t, y -> z, c -> y"),
    detail::control(2, 12, Flow::next, "decimal", "base 10"),
    detail::control(2, 13, Flow::next, nullptr, "no operation"),
    detail::control(2, 14, Flow::next, "a0 = f", "f -> a[0]"),
    detail::control(2, 15, Flow::next, "a0 <-> f", "exchange a[0] and f"),
    detail::group(3, Operand::statusBit, 0, 15, Flow::next, "s{n} = 0", "clear status bit n"),
    detail::control(4, 0, Flow::jumpKey, "jump key", "go to offset = key code in this page (or the delayed page)"),
    detail::control(4, 1, Flow::next, "key -> a", "key code -> a[2], a[1]"),
    detail::control(4, 2, Flow::jumpA, "jump a", "go to offset = a[2] * 16 + a[1] in this page (or the delayed page)"),
    detail::control(4, 3, Flow::next, nullptr, "no operation"),
    detail::control(4, 4, Flow::next, "binary", "base 16"),
    detail::control(4, 5, Flow::next, "rotate left a", "a digits 12..0 -> 13..1, old digit 13 -> 0"),
    detail::control(4, 6, Flow::next, "p = p - 1", "p - 1 -> p, 0 becomes 13"),
    detail::control(4, 7, Flow::next, "p = p + 1", "p + 1 -> p, 13 and 14 become 0 (stays 0 after another increment)"),
    detail::control(4, 8, Flow::ret, "return", "pop the return address"),
    Form{0x250, 64, 0, 6, Operand::unassigned, Flow::next, false, nullptr, "no operation"},
    detail::group(5, Operand::statusBit, 0, 15, Flow::test, "if s{n} = 1 goto {L}", "branch if status bit n is 1"),
    detail::group(6, Operand::digit, 0, 15, Flow::next, "load c {n}", "n -> c[p], p - 1 -> p (0 becomes 13)"),
    detail::group(7, Operand::statusBit, 0, 15, Flow::test, "if s{n} = 0 goto {L}", "branch if status bit n is 0"),
    detail::group(8, Operand::page, 0, 15, Flow::pageNow, "jump page {n}", "continue in page n at the offset already reached"),
    detail::group(9, Operand::pointerTest, 0, 15, Flow::test, "if p = {p} goto {L}", "branch if p = value"),
    detail::group(10, Operand::ramRegister, 0, 15, Flow::next, "c -> ram[{n}]", "data address = block + n, c -> RAM"),
    detail::group(11, Operand::pointerTest, 0, 15, Flow::test, "if p != {p} goto {L}", "branch if p != value"),
    detail::group(12, Operand::unassigned, 0, 7, Flow::next, nullptr, "no operation"),
    detail::control(12, 8, Flow::bankToggle, "toggle bank", "switch to the other ROM bank"),
    detail::control(12, 9, Flow::next, "ramaddr = c", "data address = c[1] * 16 + c[0]"),
    detail::control(12, 10, Flow::next, "clear data", "zero the registers of the current data block (not with continuous memory)"),
    detail::control(12, 11, Flow::next, "c -> ram", "c -> RAM at the current data address"),
    detail::control(12, 12, Flow::checksum, "checksum", "checksum run over this block, then pop the return address"),
    Form{0x370, 64, 0, 2, Operand::unassigned, Flow::next, false, nullptr, "no operation"},
    detail::group(13, Operand::page, 0, 15, Flow::delayedPage, "delayed page {n}", "the next call, taken jump or computed jump goes to page n"),
    detail::control(14, 0, Flow::next, "ram -> c", "RAM at the current data address -> c"),
    detail::group(14, Operand::ramRegister, 1, 15, Flow::next, "ram[{n}] -> c", "data address = block + n, RAM -> c"),
    detail::group(15, Operand::pointerSet, 0, 15, Flow::next, "p = {p}", "p = value"),
};
// clang-format on

inline constexpr int formCount = static_cast<int>(forms.size());

constexpr std::uint16_t encode(int form, int operand) {
    return static_cast<std::uint16_t>(forms[form].base + operand * forms[form].step);
}

namespace detail {
struct DecodeEntry {
    std::int16_t form = -1;
    std::int16_t operand = 0;
};
constexpr std::array<DecodeEntry, 1024> buildDecodeTable() {
    std::array<DecodeEntry, 1024> table{};
    for (int f = 0; f < formCount; ++f) {
        for (int n = forms[f].lo; n <= forms[f].hi; ++n) {
            const int word = encode(f, n);
            table[word].form = static_cast<std::int16_t>(f);
            table[word].operand = static_cast<std::int16_t>(n);
        }
    }
    return table;
}
inline constexpr std::array<DecodeEntry, 1024> decodeTable = buildDecodeTable();

constexpr bool everyWordOnce() {
    std::array<int, 1024> seen{};
    for (int f = 0; f < formCount; ++f) {
        for (int n = forms[f].lo; n <= forms[f].hi; ++n) {
            const int word = encode(f, n);
            if (word < 0 || word > 1023) {
                return false;
            }
            ++seen[word];
        }
    }
    for (int count : seen) {
        if (count != 1) {
            return false;
        }
    }
    return true;
}
static_assert(everyWordOnce(), "every 10-bit word belongs to exactly one form");
} // namespace detail

struct Decoded {
    int form;
    int operand;
};

// Decodes the low 10 bits of a ROM word.
constexpr Decoded decode(std::uint16_t word) {
    const auto e = detail::decodeTable[word & 0x3FF];
    return {e.form, e.operand};
}

constexpr bool isAssigned(int form) {
    return forms[form].text != nullptr;
}

// The operand n that `p = value` (set) or a pointer test with `value` encodes; -1 when none.
// Where two operands give the same value, the lower one is the canonical encoding.
constexpr int pointerSetOperand(int value) {
    for (int n = 0; n < 16; ++n) {
        if (pSetMap[n] == value) {
            return n;
        }
    }
    return -1;
}
constexpr int pointerTestOperand(int value) {
    for (int n = 0; n < 16; ++n) {
        if (pTestMap[n] == value) {
            return n;
        }
    }
    return -1;
}

// A word has a canonical source spelling unless it is unassigned or a second encoding of a
// pointer value (the assembler writes those only as `.word`).
constexpr bool hasCanonicalSpelling(std::uint16_t word) {
    if (word > 0x3FF) {
        return false;
    }
    const auto d = decode(word);
    const Form& f = forms[d.form];
    if (f.text == nullptr) {
        return false;
    }
    if (f.operand == Operand::pointerSet) {
        return pointerSetOperand(pSetMap[d.operand]) == d.operand;
    }
    if (f.operand == Operand::pointerTest) {
        return pointerTestOperand(pTestMap[d.operand]) == d.operand;
    }
    return true;
}

// Index of the form whose text is exactly `text`, or -1.
constexpr int findForm(std::string_view text) {
    for (int f = 0; f < formCount; ++f) {
        if (forms[f].text != nullptr && text == forms[f].text) {
            return f;
        }
    }
    return -1;
}

// Other spellings the assembler accepts, each naming the canonical text it stands for.
struct Synonym {
    const char* text;
    const char* canonical;
};
// clang-format off
inline constexpr std::array synonyms = {
    Synonym{"b <-> a [{f}]", "a <-> b [{f}]"},
    Synonym{"c <-> a [{f}]", "a <-> c [{f}]"},
    Synonym{"c <-> b [{f}]", "b <-> c [{f}]"},
    Synonym{"c = c + a [{f}]", "c = a + c [{f}]"},
    Synonym{"c = -c [{f}]", "c = 0 - c [{f}]"},
    Synonym{"c = -c - 1 [{f}]", "c = 0 - c - 1 [{f}]"},
    Synonym{"jnc {L}", "goto {L}"},
    Synonym{"m <-> c", "c <-> m"},
    Synonym{"n <-> c", "c <-> n"},
    Synonym{"f <-> a0", "a0 <-> f"},
    Synonym{"ram[{n}] = c", "c -> ram[{n}]"},
    Synonym{"ram = c", "c -> ram"},
    Synonym{"c = ram[{n}]", "ram[{n}] -> c"},
    Synonym{"c = ram", "ram -> c"},
};
// clang-format on

} // namespace isa
