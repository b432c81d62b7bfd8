#pragma once
// How fast a calculator runs, a setting of the application ("speed" in the settings store).
//
//     real     2500 cycles a second, the real calculator's pace (the default)
//     fast     ten times that
//     fastest  as many cycles as fit in most of each 1/60 s tick on one core; the window stays
//              responsive and the display is still drawn 60 times a second
//
// Keys are held and queued in cycles, not in time (MicrocodeCalculator), so keys typed by hand
// behave alike at every speed; a calculator waiting for a key sleeps at every speed.

#include <QString>

#include <array>
#include <optional>

enum class Speed { real, fast, fastest };

namespace Speeds {

inline constexpr std::array<Speed, 3> all{Speed::real, Speed::fast, Speed::fastest};

// Cycles a second of real time; 0 for fastest, which has no fixed rate.
constexpr double cyclesPerSecond(Speed speed) {
    switch (speed) {
    case Speed::real:
        return 2500.0;
    case Speed::fast:
        return 25000.0;
    case Speed::fastest:
        break;
    }
    return 0.0;
}

// The stored name: "real", "fast", "fastest".
QString name(Speed speed);
// The speed of a stored name; none for any other text (letter case counts).
std::optional<Speed> fromName(const QString& name);

} // namespace Speeds
