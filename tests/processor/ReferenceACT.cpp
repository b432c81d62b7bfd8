/*
 * Interprets processor instruction words one per call of executeCycle, which fetches a word,
 * advances pc and dispatches on the two lowest bits to control, subroutine call, arithmetic or
 * conditional jump. Arithmetic and tests report through carry; a test also raises branch, which
 * makes executeCycle consume the next word as a jump target within the same cycle. The digit
 * helpers work on digits first to last, so executeArithmetic has to set that range before calling
 * them. Registers a, b and c hold one digit per byte while y, z, t, m, n and RAM are packed, so
 * transfers between the two groups pass through compress or decompress.
 */
#include "ReferenceACT.h"

#include <algorithm>
#include <utility>

namespace {

constexpr unsigned instructionBits = 0x3FF;

// Word-select fields of the arithmetic class: first and last digit, p for the pointer fields.
constexpr int pointer = -1;
// Indexed by bits 2 to 4 of an arithmetic word. The pointer marker is replaced by p only when the
// instruction runs, so with p = 5 entry 1 covers digits 0 to 5.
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

} // namespace

// The ROM starts as romSize zeros, so a short image is padded and a long one is cut to fit.
ReferenceACT::ReferenceACT(std::span<const std::uint16_t> image, int ramSize_, bool continuousMemory_)
    : ramSize(ramSize_), continuousMemory(continuousMemory_), rom(romSize, 0) {
    // A negative size would turn into a huge unsigned count, so it is clamped to an empty RAM.
    ram.assign(static_cast<std::size_t>(std::max(ramSize, 0)), Packed{});
    std::copy_n(image.begin(), std::min<std::size_t>(image.size(), romSize), rom.begin());
    reset();
}

// RAM, ramAddr, m and n are left as they are; clearMemory is the separate step that empties RAM.
void ReferenceACT::reset() {
    base = 10;
    carry = prevCarry = branch = delRomPending = displayOn = pCarry = bank = selftest = false;
    delRom = 0;
    sp = 0;
    keyBuf = 0;
    pc = 0;
    p = 0;
    s = 0;
    f = 0;
    // executeCycle derives pCarry from the preceding opcode, so an old one must not carry over
    // into the first cycle.
    opcode = 0;
    opClearReg();
    stack = {0, 0};
}

void ReferenceACT::clearMemory() {
    ram.assign(static_cast<std::size_t>(std::max(ramSize, 0)), Packed{});
}

void ReferenceACT::pressKey(std::uint8_t code) {
    keyBuf = code;
    s |= 0x8000;
}

// The even digit goes into the low nibble: digits 1 and 2 give 0x21. Digits 14 and 15 have no
// place in the seven bytes and are dropped.
ReferenceACT::Packed ReferenceACT::compress(const Digits& digits) {
    Packed packed{};
    for (int i = 0; i < 7; ++i) {
        packed[i] = static_cast<std::uint8_t>((digits[2 * i] & 0x0F) | (digits[2 * i + 1] << 4));
    }
    return packed;
}

void ReferenceACT::decompress(const Packed& packed, Digits& digits) {
    for (int i = 0; i < 7; ++i) {
        digits[2 * i] = packed[i] & 0x0F;
        digits[2 * i + 1] = packed[i] >> 4;
    }
}

// Reading has a side effect: with bank on, an address above 0x3FF comes from the upper 4K (0x400
// reads rom[0x1400]), but an address up to 0x3FF switches bank off. The target word of a branch is
// read through here too.
std::uint16_t ReferenceACT::fetch(std::uint16_t address) {
    if (bank) {
        if (address > 0x3FF) {
            return rom[address + 0x1000];
        }
        bank = false;
    }
    return rom[address];
}

void ReferenceACT::executeCycle() {
    // 0x1D0 is the pointer increment handled in executeGroup4. This must run before opcode is
    // overwritten, because it asks about the previous instruction.
    pCarry = (opcode & instructionBits) == 0x1D0;
    opcode = fetch(pc);
    op6 = opcode >> 6;
    // Advancing before execution makes push store the return address, and makes in-page jumps use
    // the page of the following word.
    pc = (pc + 1) & 0xFFF;
    // A conditional jump thus sees the carry of the instruction directly before it, and an
    // instruction that sets no carry leaves it clear.
    prevCarry = carry;
    carry = false;

    // During the self-test, words are data for the checksum and are not executed.
    if (selftest) {
        checksumStep();
        return;
    }

    const unsigned word = opcode & instructionBits;
    switch (word & 3) {
    case 0:
        executeControl(word);
        break;
    case 1:
        push(pc);
        jumpInPage(word >> 2);
        break;
    case 2:
        executeArithmetic(word);
        break;
    case 3:
        if (!prevCarry) {
            jumpInPage(word >> 2);
        }
        break;
    }

    // Carry set means the jump is not taken: the target word is skipped and carry cleared, so a
    // following conditional jump is unaffected. Otherwise the ten-bit target replaces the low bits
    // of pc: with pc 0x4FF and target word 0x123, execution goes on at 0x523.
    if (branch) {
        branch = false;
        if (carry) {
            carry = false;
            pc = (pc + 1) & 0xFFF;
        } else {
            const std::uint16_t target = fetch(pc) & instructionBits;
            pc = (pc & 0xC00) | target;
        }
    }
}

// The two entries form a ring, so a third nested call overwrites the oldest return address.
void ReferenceACT::push(std::uint16_t address) {
    stack[sp] = address;
    sp = (sp + 1) & 1;
}

void ReferenceACT::opReturn() {
    // With two entries, one step forward equals one step back.
    sp = (sp + 1) & 1;
    pc = stack[sp];
}

// A pending delRom replaces the page once: delRom 5 with offset 0x12 gives 0x512. A conditional
// jump that is not taken does not get here, so the page stays pending for a later jump.
void ReferenceACT::jumpInPage(unsigned offset) {
    if (delRomPending) {
        pc = static_cast<std::uint16_t>((delRom << 8) | offset);
        delRomPending = false;
    } else {
        pc = static_cast<std::uint16_t>((pc & 0xF00) | offset);
    }
}

void ReferenceACT::checksumStep() {
    const unsigned word = opcode;
    // Feeds the ten low bits into the checksum, lowest bit first.
    for (int i = 0; i < 10; ++i) {
        if (((crc ^ (word >> i)) & 1) != 0) {
            crc = (crc >> 1) ^ 0x331;
        } else {
            crc >>= 1;
        }
    }
    // 0x230 is the bank switch of executeGroup12. It takes effect even though nothing else is
    // executed, because the next fetches depend on bank.
    if (opcode == 0x230) {
        bank = !bank;
    }
    // pc is already advanced, so a multiple of 0x400 means the last word of the block has been
    // added. A wrong checksum sets status bit 5, and pc then comes from the return stack.
    if ((pc & 0x3FF) == 0) {
        if (crc != 0x078) {
            s |= 0x20;
        }
        selftest = false;
        opReturn();
    }
}

// ---- register operations over digits first..last ----

void ReferenceACT::regZero(Digits& r) {
    for (int i = first; i <= last; ++i) {
        r[i] = 0;
    }
}

void ReferenceACT::regCopy(const Digits& from, Digits& to) {
    for (int i = first; i <= last; ++i) {
        to[i] = from[i];
    }
}

void ReferenceACT::regExch(Digits& x, Digits& y) {
    for (int i = first; i <= last; ++i) {
        std::swap(x[i], y[i]);
    }
}

// Carry is both input and output: the caller sets it to 0 or 1 first. Decimal 12 + 0 exceeds 9, so
// (12 + 6) & 15 leaves 2 with carry. A null src counts as zero, and src may be dest because each
// digit is read before it is written.
void ReferenceACT::regAdd(Digits& dest, const Digits* src) {
    const bool decimal = base == 10;
    for (int i = first; i <= last; ++i) {
        const int sum = dest[i] + (src ? (*src)[i] : 0) + (carry ? 1 : 0);
        if (decimal) {
            carry = sum > 9;
            dest[i] = static_cast<std::uint8_t>(carry ? (sum + 6) & 0x0F : sum);
        } else {
            carry = sum > 15;
            dest[i] = static_cast<std::uint8_t>(sum & 0x0F);
        }
    }
}

// Adds the complement, with carry acting as borrow. For 0 - 1, t is 0 + 14 + 1 = 15, below 16, so
// it borrows; decimal gives (15 + 10) & 15 = 9. A null operand is zero, and a null dest only
// compares.
void ReferenceACT::regSub(Digits* dest, const Digits* minuend, const Digits* subtrahend) {
    const bool decimal = base == 10;
    for (int i = first; i <= last; ++i) {
        const int x = minuend ? (*minuend)[i] : 0;
        const int y = subtrahend ? (*subtrahend)[i] : 0;
        const int t = x + (15 - y) + (carry ? 0 : 1);
        carry = t < 16;
        const int digit = (decimal && carry) ? (t + 10) & 0x0F : t & 0x0F;
        if (dest) {
            (*dest)[i] = static_cast<std::uint8_t>(digit);
        }
    }
}

// Carry is set when the whole field is zero. As a branch is taken without carry, the instruction
// jumps when some digit is nonzero; regTestNonequal gives the reverse.
void ReferenceACT::regTestEqual(const Digits& r) {
    carry = true;
    for (int i = first; i <= last; ++i) {
        if (r[i] != 0) {
            carry = false;
            break;
        }
    }
}

void ReferenceACT::regTestNonequal(const Digits& r) {
    carry = false;
    for (int i = first; i <= last; ++i) {
        if (r[i] != 0) {
            carry = true;
            break;
        }
    }
}

void ReferenceACT::opClearReg() {
    for (int i = 0; i < wsize; ++i) {
        a[i] = b[i] = c[i] = 0;
    }
    y = z = t = Packed{};
}

void ReferenceACT::opCToData() {
    // A store beyond RAM is ignored; ramAddr can point there, since it is loaded freely from c.
    if (ramAddr < ramSize) {
        ram[ramAddr] = compress(c);
    }
}

// ---- class 2: arithmetic ----

void ReferenceACT::executeArithmetic(unsigned word) {
    const auto [f0, l0] = fields[(word >> 2) & 7];
    first = f0 == pointer ? p : f0;
    last = l0 == pointer ? p : l0;
    carry = false;

    switch (word >> 5) {
    case 0:
        regZero(a);
        break;
    case 1:
        regZero(b);
        break;
    case 2:
        regExch(a, b);
        break;
    case 3:
        regCopy(a, b);
        break;
    case 4:
        regExch(a, c);
        break;
    case 5:
        regCopy(c, a);
        break;
    case 6:
        regCopy(b, c);
        break;
    case 7:
        regExch(b, c);
        break;
    case 8:
        regZero(c);
        break;
    case 9:
        regAdd(a, &b);
        break;
    case 10:
        regAdd(a, &c);
        break;
    case 11:
        regAdd(c, &c);
        break;
    case 12:
        regAdd(c, &a);
        break;
    case 13:
        // With a null src, the preset carry is the one being added, entering at digit first.
        carry = true;
        regAdd(a, nullptr);
        break;
    case 14:
        // Runs from the top down so that each digit is copied before it is overwritten.
        for (int i = last; i > first; --i) {
            a[i] = a[i - 1];
        }
        a[first] = 0;
        break;
    case 15:
        carry = true;
        regAdd(c, nullptr);
        break;
    case 16:
        regSub(&a, &a, &b);
        break;
    case 17:
        regSub(&c, &a, &c);
        break;
    case 18:
        carry = true;
        regSub(&a, &a, nullptr);
        break;
    case 19:
        carry = true;
        regSub(&c, &c, nullptr);
        break;
    case 20:
        regSub(&c, nullptr, &c);
        break;
    case 21:
        carry = true;
        regSub(&c, nullptr, &c);
        break;
    case 22:
        regTestNonequal(b);
        branch = true;
        break;
    case 23:
        regTestNonequal(c);
        branch = true;
        break;
    case 24:
        // Without a dest only the borrow remains, so the jump is taken when a is at least c in
        // this field.
        regSub(nullptr, &a, &c);
        branch = true;
        break;
    case 25:
        regSub(nullptr, &a, &b);
        branch = true;
        break;
    case 26:
        regTestEqual(a);
        branch = true;
        break;
    case 27:
        regTestEqual(c);
        branch = true;
        break;
    case 28:
        regSub(&a, &a, &c);
        break;
    case 29:
    case 30:
    case 31: {
        Digits& r = (word >> 5) == 29 ? a : ((word >> 5) == 30 ? b : c);
        for (int i = first; i < last; ++i) {
            r[i] = r[i + 1];
        }
        r[last] = 0;
        break;
    }
    }
}

// ---- class 0: control ----

void ReferenceACT::executeControl(unsigned word) {
    const unsigned n = word >> 6;
    switch ((word >> 2) & 15) {
    case 0:
        break;
    case 1:
        s = static_cast<std::uint16_t>(s | (1u << n));
        break;
    case 2:
        executeGroup2(n);
        break;
    case 3:
        s = static_cast<std::uint16_t>(s & ~(1u << n));
        break;
    case 4:
        executeGroup4(n);
        break;
    case 5:
        // Carry holds the negated condition: a clear bit sets it, so the branch is taken when the
        // status bit is set. The tests in cases 7, 9 and 11 work the same way.
        carry = ((s >> n) & 1) == 0;
        branch = true;
        break;
    case 6:
        c[p] = static_cast<std::uint8_t>(n);
        // Stepping p down after each digit lets successive loads fill c from the high end; 0 wraps
        // to 13.
        p = p == 0 ? 13 : p - 1;
        break;
    case 7:
        carry = ((s >> n) & 1) == 1;
        branch = true;
        break;
    case 8:
        pc = static_cast<std::uint16_t>((pc & 0x0FF) | (n << 8));
        break;
    case 9:
        carry = p != pTestMap[n];
        branch = true;
        break;
    case 10:
        ramAddr = static_cast<std::uint8_t>((ramAddr & 0xF0) + n);
        opCToData();
        break;
    case 11:
        carry = p == pTestMap[n];
        branch = true;
        break;
    case 12:
        executeGroup12(n);
        break;
    case 13:
        delRom = static_cast<std::uint8_t>(n);
        delRomPending = true;
        break;
    case 14:
        // Zero reads at the full current address: with ramAddr 0x25, n = 0 reads 0x25 and n = 7
        // reads 0x27.
        if (n != 0) {
            ramAddr = static_cast<std::uint8_t>((ramAddr & 0xF0) | n);
        }
        if (ramAddr < ramSize) {
            decompress(ram[ramAddr], c);
        }
        break;
    case 15:
        p = pSetMap[n];
        break;
    }
}

void ReferenceACT::executeGroup2(unsigned n) {
    switch (n) {
    case 0:
        opClearReg();
        break;
    case 1:
        // Keeps bits 15, 5, 2 and 1; pressKey sets bit 15 and a failed checksum bit 5.
        s &= 0x8026;
        break;
    case 2:
        displayOn = !displayOn;
        break;
    case 3:
        displayOn = false;
        break;
    case 4:
    case 5:
    case 6:
    case 7: {
        // Codes 4 and 5 use m, 6 and 7 use n; odd codes recall, even ones exchange. The parameter
        // hides the register, hence this->.
        Packed& r = (n & 2) ? this->n : m;
        if (n & 1) {
            decompress(r, c);
        } else {
            const Packed old = r;
            r = compress(c);
            decompress(old, c);
        }
        break;
    }
    case 8:
        decompress(y, a);
        // t is left in place, so its value is repeated as the stack drops.
        y = z;
        z = t;
        break;
    case 9: {
        const Packed old = compress(c);
        decompress(y, c);
        y = z;
        z = t;
        t = old;
        break;
    }
    case 10:
        decompress(y, c);
        break;
    case 11:
        t = z;
        z = y;
        y = compress(c);
        break;
    case 12:
        base = 10;
        break;
    case 13:
        break;
    case 14:
        a[0] = f;
        break;
    case 15:
        std::swap(a[0], f);
        break;
    }
}

void ReferenceACT::executeGroup4(unsigned n) {
    switch (n) {
    case 0:
    case 2: {
        unsigned target;
        if (delRomPending) {
            target = static_cast<unsigned>(delRom) << 8;
            delRomPending = false;
        } else {
            target = pc & 0xF00u;
        }
        // Digits a[2] = 5 and a[1] = 3 give offset 0x53, the same split that case 1 makes from
        // keyBuf.
        target += n == 0 ? keyBuf : static_cast<unsigned>(a[1] + 16 * a[2]);
        pc = static_cast<std::uint16_t>(target & 0xFFF);
        break;
    }
    case 1:
        a[2] = keyBuf >> 4;
        a[1] = keyBuf & 0x0F;
        break;
    case 3:
        break;
    case 4:
        base = 16;
        break;
    case 5: {
        const std::uint8_t top = a[13];
        for (int i = 13; i > 0; --i) {
            a[i] = a[i - 1];
        }
        a[0] = top;
        break;
    }
    case 6:
        p = p == 0 ? 13 : p - 1;
        break;
    case 7:
        // After one increment has wrapped p from 13 to 0, further increments directly behind it
        // leave p at 0.
        if (!(pCarry && p == 0)) {
            p = p + 1 >= 14 ? 0 : p + 1;
        }
        break;
    case 8:
        opReturn();
        break;
    default:
        break;
    }
}

void ReferenceACT::executeGroup12(unsigned n) {
    switch (n) {
    case 8:
        bank = !bank;
        break;
    case 9:
        ramAddr = static_cast<std::uint8_t>(c[0] + 16 * c[1]);
        break;
    case 10:
        if (!continuousMemory) {
            const int blockStart = ramAddr & 0xF0;
            // Clears the 16-register block around ramAddr; the upper limit keeps a partly present
            // or absent block within RAM.
            for (int i = blockStart; i < std::min(ramSize, blockStart + 16); ++i) {
                ram[i] = Packed{};
            }
        }
        break;
    case 11:
        opCToData();
        break;
    case 12:
        selftest = true;
        // The checksum covers a full 1024-word block, so pc goes back to its start, whatever the
        // position of this instruction.
        pc &= 0xC00;
        crc = 0x3FF;
        break;
    default:
        break;
    }
}
