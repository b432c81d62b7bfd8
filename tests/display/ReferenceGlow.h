#pragma once
// The LED display's picture drawn the plain way: every shape of every cell into one image,
// that whole image blurred for the glow, the glyphs drawn over it. The display itself keeps
// each cell's blur and adds them up; the tests compare the two pictures and the display
// benchmark times both.
#include "LEDDisplay.h"

#include <QImage>

QImage referencePicture(const LEDDisplay& led, qreal dpr);
