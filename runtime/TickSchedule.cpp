/*
 * Computes every due time from the start and a tick count, so rounding errors do not add up.
 */
#include "TickSchedule.h"

void TickSchedule::start(TimePoint now) {
    start_ = now;
    ticks_ = 0;
}

std::chrono::milliseconds TickSchedule::next(TimePoint now) {
    ++ticks_;
    auto due = start_ + std::chrono::duration_cast<TimePoint::duration>(ticks_ * period);
    if (due <= now) {
        start(now);
        // This call hands out tick 1; the next takes tick 2.
        ticks_ = 1;
        due = now + std::chrono::duration_cast<TimePoint::duration>(period);
    }
    return std::chrono::ceil<std::chrono::milliseconds>(due - now);
}
