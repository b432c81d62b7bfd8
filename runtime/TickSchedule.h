#pragma once
// When the runner's tick timer fires next: 60 times a second, although a QTimer counts whole
// milliseconds.
//
// Tick k is due at start + k/60 s. Each wait runs from now to the next due time, rounded up to
// the millisecond, so the waits go 17, 17, 16, 17, 17, 16 ms and a late tick shortens the next
// wait instead of shifting every later one:
//
//     TickSchedule schedule;
//     schedule.start(t0);
//     schedule.next(t0);           // 17 ms  (due at t0 + 16.67 ms)
//     schedule.next(t0 + 17ms);    // 17 ms  (due at t0 + 33.33 ms)
//     schedule.next(t0 + 34ms);    // 16 ms  (due at t0 + 50 ms)
//
// When the next due time has already passed (a blocked main thread), the schedule starts afresh
// from now: there is no burst of ticks to catch up. The cycles a tick runs come from the clock
// (CyclePacer), not from this schedule.

#include <chrono>
#include <ratio>

class TickSchedule {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    using Period = std::chrono::duration<long long, std::ratio<1, 60>>;

    static constexpr Period period{1};

    // Tick 0 is now.
    void start(TimePoint now);

    // The wait from now to the next tick that is still ahead, 1..17 ms.
    std::chrono::milliseconds next(TimePoint now);

private:
    TimePoint start_{};
    long long ticks_ = 0;
};
