/*
 * Builds one text line per processor step by comparing the state before the step with the state
 * after it. before has to be called ahead of the step and after once it has run, on the same ACT,
 * because after takes the address, bank and pending page from the stored snapshot and the executed
 * word from the ACT. The line holds the address, word, nearest label and instruction, followed by
 * the registers and RAM words that changed.
 */
#include "Trace.h"

#include "Disassembler.h"
#include "InstructionSet.h"

#include <cstdio>

namespace {

// Element 0 is the least significant digit, so the loop runs downwards to print the highest one
// first.
std::string digits(const ACT::Digits& r) {
    std::string text;
    for (int i = ACT::wsize - 1; i >= 0; --i) {
        text += "0123456789ABCDEF"[r[static_cast<std::size_t>(i)] & 0x0F];
    }
    return text;
}

// Byte 6 is printed first. Each snprintf writes two digits and a terminator that the next pass
// overwrites; the last terminator lands in text[14], which is why the buffer has 15 characters.
std::string packed(const ACT::Packed& r) {
    char text[15];
    for (int i = 0; i < 7; ++i) {
        std::snprintf(text + 2 * i, 3, "%02X", r[static_cast<std::size_t>(6 - i)]);
    }
    return text;
}

// `width` is a minimum: a shorter value is padded with zeros, a longer one is printed in full.
std::string hex(unsigned value, int width) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", width, value);
    return text;
}

// Block 0 is shared, so addresses up to 0x3FF keep their index in both banks, while 0x401 in the
// upper bank becomes 0x1401.
int romIndex(int address, bool upper) {
    return upper && address > 0x3FF ? address + 0x1000 : address;
}

} // namespace

// A field that after compares must be copied here too, or its change would be measured against an
// old value.
void Tracer::take(const ACT& act, Snapshot& into) {
    into.a = act.a;
    into.b = act.b;
    into.c = act.c;
    into.y = act.y;
    into.z = act.z;
    into.t = act.t;
    into.m = act.m;
    into.n = act.n;
    into.s = act.s;
    into.p = act.p;
    into.f = act.f;
    into.carry = act.carry;
    into.base = act.base;
    into.displayOn = act.displayOn;
    into.keyBuf = act.keyBuf;
    into.ramAddr = act.ramAddr;
    into.bank = act.bank;
    into.delRomPending = act.delRomPending;
    into.delRom = act.delRom;
    into.sp = act.sp;
    into.stack = act.stack;
    into.pc = act.pc;
    into.selftest = act.selftest;
    into.ram = act.ram;
}

void Tracer::before(const ACT& act) {
    take(act, before_);
}

std::string Tracer::label(int index, int address) const {
    if (!symbols_) {
        return {};
    }
    // Nearest label at or before the word, within the same bank (block 0 counts as bank 0).
    const bool upper = index >= 0x1000;
    const orvasm::Symbol* best = nullptr;
    for (const auto& s : symbols_->symbols()) {
        const bool sameBank =
            upper ? (s.bank == 1 && s.address >= 0x400) : (s.address < 0x400 || s.bank == 0);
        // The strict comparison keeps the first of several labels at one address, which in the
        // table's order is the first by name within a bank.
        if (sameBank && s.address <= address && (!best || s.address > best->address)) {
            best = &s;
        }
    }
    if (!best) {
        return {};
    }
    // The offset is decimal: address 0x512 after a label "sin" at 0x500 gives "sin+18".
    return address == best->address ? best->name : best->name + "+" + std::to_string(address - best->address);
}

std::string Tracer::after(const ACT& act) const {
    const Snapshot& b = before_;
    const int address = b.pc & 0xFFF;
    const bool upper = b.bank && address > 0x3FF;
    const int index = romIndex(address, upper);
    const std::uint16_t word = act.opcode;

    std::string line = (upper ? "1-" : "0-") + hex(static_cast<unsigned>(address), 3) + " " + hex(word, 3);
    // In a self-test step the word is checksummed, not executed, so it is not decoded and no
    // changes are listed.
    if (b.selftest) {
        return line + " checksum step crc=" + hex(act.crc, 3);
    }

    const auto decoded = isa::decode(word);
    const isa::Form& form = isa::forms[decoded.form];
    orvasm::InstructionContext context;
    context.address = address;
    context.bank = upper ? 1 : 0;
    context.pendingPage = b.delRomPending ? b.delRom : -1;
    context.symbols = symbols_;
    std::string note;
    if (form.flow == isa::Flow::test) {
        const int branchAddress = (address + 1) & 0xFFF;
        const std::uint16_t branchWord = act.rom[static_cast<std::size_t>(romIndex(branchAddress, upper))];
        context.branchWord = branchWord;
        line += "/" + hex(branchWord, 3);
        // The branch keeps the 1024-word block of its own word and takes the low ten bits from it:
        // a test at 0x512 with branch word 0x034 has the target (0x513 & 0xC00) | 0x034 = 0x434.
        const int target = (branchAddress & 0xC00) | (branchWord & 0x3FF);
        note = act.pc == target ? " [taken]" : " [not taken]";
    } else if (form.flow == isa::Flow::jump) {
        // The carry from before the step decides, since act.carry already shows the state after
        // it.
        note = b.carry ? " [not taken]" : " [taken]";
    }
    std::string where = label(index, address);
    if (symbols_) {
        where.resize(std::max<std::size_t>(where.size() + 1, 14), ' ');
    }
    std::string text = orvasm::formatInstruction(word, context) + note;
    // Pads to a column of 36 but leaves at least one space, so a long instruction does not run
    // into the changes.
    text.resize(std::max<std::size_t>(text.size() + 1, 36), ' ');
    line += " " + where + text;

    std::string changes;
    auto add = [&](const std::string& item) { changes += (changes.empty() ? "" : " ") + item; };
    if (act.a != b.a) {
        add("a=" + digits(act.a));
    }
    if (act.b != b.b) {
        add("b=" + digits(act.b));
    }
    if (act.c != b.c) {
        add("c=" + digits(act.c));
    }
    const std::pair<const char*, std::pair<const ACT::Packed*, const ACT::Packed*>> stackRegs[] = {
        {"y", {&act.y, &b.y}},
        {"z", {&act.z, &b.z}},
        {"t", {&act.t, &b.t}},
        {"m", {&act.m, &b.m}},
        {"n", {&act.n, &b.n}}};
    for (const auto& [name, regs] : stackRegs) {
        if (*regs.first != *regs.second) {
            add(std::string(name) + "=" + packed(*regs.first));
        }
    }
    if (act.s != b.s) {
        add("s=" + hex(act.s, 4));
    }
    if (act.p != b.p) {
        add("p=" + std::to_string(act.p));
    }
    if (act.f != b.f) {
        add("f=" + hex(act.f, 1));
    }
    if (act.carry != b.carry) {
        add(std::string("carry=") + (act.carry ? "1" : "0"));
    }
    if (act.base != b.base) {
        add("base=" + std::to_string(act.base));
    }
    if (act.displayOn != b.displayOn) {
        add(std::string("display=") + (act.displayOn ? "on" : "off"));
    }
    if (act.keyBuf != b.keyBuf) {
        add("keyBuf=" + hex(act.keyBuf, 2));
    }
    if (act.ramAddr != b.ramAddr) {
        add("ramAddr=" + hex(act.ramAddr, 2));
    }
    if (act.bank != b.bank) {
        add(std::string("bank=") + (act.bank ? "1" : "0"));
    }
    // Reported when the pending flag changes, and also when a page is still pending but another
    // one has been selected.
    if (act.delRomPending != b.delRomPending || (act.delRomPending && act.delRom != b.delRom)) {
        add(act.delRomPending ? "delayed=" + std::to_string(act.delRom) : std::string("delayed=none"));
    }
    if (act.sp != b.sp || act.stack != b.stack) {
        add("stack=" + hex(act.stack[0], 3) + "," + hex(act.stack[1], 3) + " sp=" + std::to_string(act.sp));
    }
    for (std::size_t i = 0; i < act.ram.size() && i < b.ram.size(); ++i) {
        if (act.ram[i] != b.ram[i]) {
            add((i < 10 ? "r0" : "r") + std::to_string(i) + "=" + packed(act.ram[i]));
        }
    }
    line += changes;
    // Without changes the padding would end the line, so it is cut off.
    while (!line.empty() && line.back() == ' ') {
        line.pop_back();
    }
    return line;
}
