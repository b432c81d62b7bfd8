#pragma once

// The glyph of the `large` display style: a seven-segment digit of slanted quadrilaterals with
// a square point and a comma tail, sized by the display layout.
//
//     y0  +-aaaaaaa-+                 gh = glyphHeight x canvas height, t = stroke x gh
//         f         b                 x0 = 0.1 x canvas width, x1 = x0 + aspect x gh
//     yM  +-ggggggg-+                 every point (x, y) leans right by (yB - y) x slant
//         e         c
//     yB  +-ddddddd-+ [.]             point: t x t, one t right of the digit, on yB
//         x0        x1  \_            comma tail: 1.5 t below yB
//
//     SevenSegmentDigit digit{cell, layout, false};
//     paintGlyphShapes(painter, digit.shapes(QSizeF(18 * s, 24 * s)));
//
// All seven segments are drawn, lit ones in the LED colour and the others in the off colour;
// the sign cell draws only its middle segment and never a point.
#include "GlyphShape.h"
#include "LEDLayout.h"
#include "OrvaneDisplay.h"

#include <QSizeF>

struct SevenSegmentDigit {
    static constexpr double gap = 0.05;   // gap between segments, as a fraction of the thickness
    static constexpr double slant = 0.08; // horizontal lean per unit of height

    DisplayCell cell;
    LEDLayout layout;
    bool isSign = false;

    // The shapes on a canvas of the given size, in drawing order: a, g, d, f, e, b, c, then
    // the point and the comma tail.
    GlyphShapes shapes(QSizeF canvas) const;
};
