/*
 * Detects that the processor is repeating itself, using Brent's cycle search: one remembered state
 * is compared with the current one at each step and replaced at growing intervals. start() must
 * come first, then step() once per cycle. A repeat counts only if the display stayed unchanged
 * since the state was remembered.
 */
#include "LoopDetector.h"

// A field copied here must also be compared in matches(); left out there, two different states
// could pass for a loop.
void LoopDetector::State::take(const ACT& act) {
    a = act.a;
    b = act.b;
    c = act.c;
    y = act.y;
    z = act.z;
    t = act.t;
    m = act.m;
    n = act.n;
    s = act.s;
    pc = act.pc;
    opcode = act.opcode;
    crc = act.crc;
    stack = act.stack;
    p = act.p;
    sp = act.sp;
    op6 = act.op6;
    first = act.first;
    last = act.last;
    f = act.f;
    keyBuf = act.keyBuf;
    ramAddr = act.ramAddr;
    delRom = act.delRom;
    base = act.base;
    carry = act.carry;
    prevCarry = act.prevCarry;
    branch = act.branch;
    delRomPending = act.delRomPending;
    displayOn = act.displayOn;
    pCarry = act.pCarry;
    bank = act.bank;
    selftest = act.selftest;
    ram = act.ram;
}

// The fields that differ most often come first, so that most cycles cost a comparison or two.
bool LoopDetector::State::matches(const ACT& act) const {
    return pc == act.pc && s == act.s && p == act.p && opcode == act.opcode && a == act.a && b == act.b &&
           c == act.c && carry == act.carry && prevCarry == act.prevCarry && branch == act.branch &&
           delRomPending == act.delRomPending && displayOn == act.displayOn && pCarry == act.pCarry &&
           bank == act.bank && selftest == act.selftest && f == act.f && keyBuf == act.keyBuf &&
           ramAddr == act.ramAddr && delRom == act.delRom && base == act.base && sp == act.sp &&
           stack == act.stack && op6 == act.op6 && first == act.first && last == act.last && crc == act.crc &&
           y == act.y && z == act.z && t == act.t && m == act.m && n == act.n && ram == act.ram;
}

bool LoopDetector::State::sameDisplay(const ACT& act) const {
    return displayOn == act.displayOn && a == act.a && b == act.b;
}

void LoopDetector::start(const ACT& act) {
    remembered_.take(act);
    power_ = 1;
    steps_ = 0;
    steady_ = true;
}

// Snapshots fall after cycles 1, 3, 7 and so on while the interval may still double. A loop of 3
// cycles running from the start outlasts the interval of 2, is remembered at cycle 3 and matches
// at cycle 6 with steps_ = 3, the period.
bool LoopDetector::step(const ACT& act) {
    ++steps_;
    if (remembered_.matches(act)) {
        if (steady_) {
            period_ = steps_;
            return true;
        }
    } else if (steady_ && !remembered_.sameDisplay(act)) {
        steady_ = false;
    }
    if (steps_ == power_) {
        if (power_ < longestPeriod) {
            power_ *= 2;
        }
        remembered_.take(act);
        steps_ = 0;
        steady_ = true;
    }
    return false;
}
