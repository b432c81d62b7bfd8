/*
 * Builds each colour from fractions of full intensity, 0 to 1; where the fourth argument is left
 * out the colour is opaque, so only ledOff() lets the background through.
 */
#include "Palette.h"

namespace Palette {

QColor ledOn() {
    return QColor::fromRgbF(1.0f, 0.16f, 0.12f);
}

QColor ledOff() {
    return QColor::fromRgbF(0.45f, 0.03f, 0.03f, 0.1f);
}

QColor blueLabel() {
    return QColor::fromRgbF(0.33f, 0.68f, 1.0f);
}

QColor blueLabelOnLight() {
    return QColor::fromRgbF(0.05f, 0.33f, 0.85f);
}

QColor lightLabelBackground() {
    return QColor::fromRgbF(0.95f, 0.93f, 0.87f);
}

QColor darkLabel() {
    return QColor::fromRgbF(0.25f, 0.25f, 0.25f);
}

} // namespace Palette
