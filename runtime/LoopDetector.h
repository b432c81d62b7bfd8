#pragma once
// Tells when the processor has entered a loop it can never leave by itself.
//
// The ACT is deterministic: its next state depends only on its present state and on the status
// bits the runner forces (bit 3 for the mode switch, bit 15 for a held key). When its whole
// state, RAM included, equals a state it had a few cycles earlier while those inputs stayed the
// same, it repeats the same cycles forever until an input changes. A firmware waiting for a key
// is such a loop; a running program, a pause or a flashing display are not (a counter or the
// display changes), so this knows nothing of any firmware's addresses.
//
//     LoopDetector loop;
//     loop.start(act);
//     for (;;) {
//         act.executeCycle();
//         if (loop.step(act)) break;   // act repeats every loop.period() cycles from here on
//     }
//
// Loops of up to longestPeriod cycles are found (Brent's method: the state is remembered at
// cycles 1, 2, 4, ... 64 and then every 64 cycles, and each later state is compared with it),
// at most about twice the period plus longestPeriod cycles after the processor entered them. A
// loop during which the display registers change is not reported: its display is not steady.

#include "ACT.h"

#include <array>
#include <cstdint>
#include <vector>

class LoopDetector {
public:
    static constexpr int longestPeriod = 64;

    // Forgets everything seen so far and remembers the state now.
    void start(const ACT& act);
    // After each cycle: true when the state equals the remembered one and the display stayed
    // the same in between.
    bool step(const ACT& act);
    // Cycles in one turn of the loop last found.
    int period() const { return period_; }

private:
    // Every field of the ACT that decides what later cycles do (the ROM aside).
    struct State {
        ACT::Digits a{}, b{}, c{};
        ACT::Packed y{}, z{}, t{}, m{}, n{};
        std::uint16_t s = 0, pc = 0, opcode = 0, crc = 0;
        std::array<std::uint16_t, 2> stack{};
        int p = 0, sp = 0, op6 = 0, first = 0, last = 0;
        std::uint8_t f = 0, keyBuf = 0, ramAddr = 0, delRom = 0, base = 0;
        bool carry = false, prevCarry = false, branch = false, delRomPending = false, displayOn = false,
             pCarry = false, bank = false, selftest = false;
        std::vector<ACT::Packed> ram;

        void take(const ACT& act);
        bool matches(const ACT& act) const;
        bool sameDisplay(const ACT& act) const;
    };

    State remembered_;
    int power_ = 1;
    int steps_ = 0;
    int period_ = 0;
    bool steady_ = true;
};
