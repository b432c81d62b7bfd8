/*
 * Turns speeds into their stored names and back; the reverse lookup compares against name(), so
 * the two directions cannot drift apart.
 */
#include "Speed.h"

namespace Speeds {

QString name(Speed speed) {
    switch (speed) {
    case Speed::real:
        return QStringLiteral("real");
    case Speed::fast:
        return QStringLiteral("fast");
    case Speed::fastest:
        return QStringLiteral("fastest");
    }
    // Reached only by a value outside the enumeration.
    return QStringLiteral("real");
}

std::optional<Speed> fromName(const QString& text) {
    for (const Speed speed : all) {
        if (text == name(speed)) {
            return speed;
        }
    }
    return std::nullopt;
}

} // namespace Speeds
