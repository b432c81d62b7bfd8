#pragma once
// Tracer: one line of text per processor cycle, for `orvane-cli run --trace`, so that a person
// can follow the microcode: where the word came from, what it is, and what it changed.
//
//     orvasm::SymbolTable symbols = *orvasm::SymbolTable::read("Resources/HP34C.sym");
//     Tracer tracer(&symbols);              // or Tracer tracer; without names
//     for (long long i = 0; i < cycles; ++i) {
//         tracer.before(act);              // after the runner has set status bits
//         act.executeCycle();
//         std::puts(tracer.after(act).c_str());
//     }
//
// A line:
//
//     0-012 2FA keywait+2     if c[w] = 0 goto show [taken]      p=4 c=00000000000034 carry=0
//     |     |   |             |                                   changed state, new values
//     |     |   |             the word as source (targets named from the symbol table)
//     |     |   nearest label at or before the address, in the same bank
//     |     the word (hex; a test shows its branch address word after a '/')
//     bank and address (hex) of the word
//
// Changed state lists, in this order, each field whose value differs after the cycle: a, b, c
// (14 digits, digit 13 first), y, z, t, m, n (packed, byte 6 first), s, p, f, carry, base,
// display, keyBuf, ramAddr, bank, delayed page, return stack, and every RAM register written
// (rNN=...). The program counter is the next line's address and is not listed. A cycle of the
// checksum run reads "checksum step crc=XXX".

#include "ACT.h"
#include "SymbolFile.h"

#include <string>

class Tracer {
public:
    explicit Tracer(const orvasm::SymbolTable* symbols = nullptr) : symbols_(symbols) {}

    // Remembers the state the next cycle starts from.
    void before(const ACT& act);
    // The line for the cycle since before(); the state after it is `act`.
    std::string after(const ACT& act) const;

private:
    struct Snapshot {
        ACT::Digits a{}, b{}, c{};
        ACT::Packed y{}, z{}, t{}, m{}, n{};
        std::uint16_t s = 0;
        int p = 0;
        std::uint8_t f = 0;
        bool carry = false;
        std::uint8_t base = 10;
        bool displayOn = false;
        std::uint8_t keyBuf = 0;
        std::uint8_t ramAddr = 0;
        bool bank = false;
        bool delRomPending = false;
        std::uint8_t delRom = 0;
        int sp = 0;
        std::array<std::uint16_t, 2> stack{};
        std::uint16_t pc = 0;
        bool selftest = false;
        std::vector<ACT::Packed> ram;
    };

    static void take(const ACT& act, Snapshot& into);
    std::string label(int index, int address) const;

    const orvasm::SymbolTable* symbols_;
    Snapshot before_;
};
