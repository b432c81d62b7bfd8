#include "CyclePacer.h"

#include <algorithm>
#include <cmath>

int CyclePacer::advance(Seconds elapsed) {
    owed += elapsed.count() * instructionsPerSecond;
    if (!std::isfinite(owed)) {
        owed = 0.0;
        return 0;
    }
    const double whole = std::trunc(owed);
    owed -= whole;
    if (whole < 1.0) {
        return 0;
    }
    return static_cast<int>(std::min(whole, static_cast<double>(maxCyclesPerTick)));
}
