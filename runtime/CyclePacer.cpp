/*
 * Turns elapsed time into whole cycles, with the fraction carried between calls in owed.
 */
#include "CyclePacer.h"

#include <algorithm>
#include <cmath>

long long CyclePacer::owe(Seconds elapsed) {
    owed += elapsed.count() * rate_;
    // Drops the whole debt before the cast below, which is undefined for values outside long long.
    if (!std::isfinite(owed) || owed > 1e15) {
        owed = 0.0;
        return 0;
    }
    const double whole = std::trunc(owed);
    owed -= whole;
    return whole < 1.0 ? 0 : static_cast<long long>(whole);
}

int CyclePacer::advance(Seconds elapsed) {
    const long long whole = owe(elapsed);
    return static_cast<int>(std::min(whole, static_cast<long long>(rate_)));
}

void CyclePacer::setRate(double cyclesPerSecond) {
    rate_ = cyclesPerSecond > 0 ? cyclesPerSecond : instructionsPerSecond;
    owed = 0.0;
}
