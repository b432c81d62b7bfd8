#pragma once
// Real time in, whole processor cycles out.
//
// The ACT runs 2500 instructions per second of real time (or another rate, see Speed.h). The
// runner's timer ticks about 60 times a second; each tick hands the time since the previous tick
// to advance(), which turns it into cycles, keeps the fraction for the next tick and caps the
// result at one second's worth:
//
//     CyclePacer pacer;
//     pacer.advance(1.0s / 60);   // 41 (41.666... owed, 0.666... carried)
//     pacer.advance(1.0s / 60);   // 42 (0.666... + 41.666... = 42.333...)
//     pacer.advance(10s);         // 2500; the other 22500 cycles are dropped, not carried
//
// A step of the clock backwards gives no cycles; its negative whole part is dropped with it, so
// at most a fraction between -1 and 0 is carried.

#include <chrono>

class CyclePacer {
public:
    static constexpr double instructionsPerSecond = 2500.0;
    static constexpr int maxCyclesPerTick = 2500;

    using Seconds = std::chrono::duration<double>;

    // The whole cycles owed after `elapsed` more time, 0..cap (one second's worth).
    int advance(Seconds elapsed);
    // The same without the cap: what a calculator that slept through `elapsed` would have run.
    long long owe(Seconds elapsed);

    // Cycles per second of real time; the cap follows it. Forgets what is owed.
    void setRate(double cyclesPerSecond);
    double rate() const { return rate_; }

    // Forgets what is owed (a calculator that becomes active again does not catch up).
    void reset() { owed = 0.0; }

    // Cycles owed but not yet handed out: a fraction in (-1, 1).
    double pending() const { return owed; }

private:
    double rate_ = instructionsPerSecond;
    double owed = 0.0;
};
