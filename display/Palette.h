#pragma once

// The fixed colours drawn over the calculator photograph, all sRGB: the LED segments and the
// key-help labels. Unlit segments are a dark red at a tenth of full opacity, so on the black
// display window they are only just visible, as on the real calculator.
#include <QColor>

namespace Palette {

QColor ledOn();                // lit LED segment, point and comma
QColor ledOff();               // unlit LED segment or point
QColor blueLabel();            // key-help text on a dark key
QColor blueLabelOnLight();     // key-help text on a light key
QColor lightLabelBackground(); // key-help background on a light key
QColor darkLabel();            // key-help text on models with light keys

} // namespace Palette
