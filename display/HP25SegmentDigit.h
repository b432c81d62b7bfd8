#pragma once

// The glyph of the `original` display style: the narrow slanted digit of the calculator's own
// LEDs, with hexagonal horizontal segments, verticals with pointed inner ends, and a square
// point. Every coordinate is in canvas points; the canvas is the frame the display gives it.
//
//            +-<aaaaaaa>-+           dw = canvas width / 1.15 (the rest is room for the point)
//         yT |f         b|           t = thicknessRatio x dw, h = t / 2
//            |f         b|           centre lines: verticals at xL = 0.7 t and xR = 0.7 dw,
//         yM  <ggggggggg>            horizontals at yT = 0.7 t, yM = yBase / 2,
//            e         c             yD = yBase - 0.7 t, with yBase = height - 1.8 t
//         yD |e         c|  [ ]      every point (x, y) leans right by (yBase - y) x 0.12
//            +-<ddddddd>-+  [_]      point: side 1.7 t, bottom on the lower edge of d,
//                          /         left edge 0.9 t right of b; comma tail 1.5 t below it
//
// Horizontal segments end one point short of the vertical centre lines (one canvas unit at
// every zoom). With square corners the outer ends of the verticals are flat and reach the outer
// edges of a and d; their inner ends are pointed, with a gap of 0.2 t to the middle segment.
//
//     HP25SegmentDigit digit{.cell = cell, .thicknessRatio = 0.12, .squareCorners = true,
//                            .squarePoint = true};
//     paintGlyphShapes(painter, digit.shapes(QSizeF(11.78 * s, 14.86 * s)));
#include "GlyphShape.h"
#include "OrvaneDisplay.h"
#include "Palette.h"

#include <QSizeF>

#include <optional>

struct HP25SegmentDigit {
    DisplayCell cell;
    double thicknessRatio = 0.15;           // segment thickness as a fraction of the digit width
    bool squareCorners = false;             // flat outer ends of the verticals (else pointed)
    bool centeredPoint = false;             // point centred in the room right of the digit
    bool triangularPoint = false;           // point drawn as a triangle
    bool squarePoint = false;               // point drawn as a slanted square (wins over the two above)
    std::optional<SegmentSet> onlySegments; // when set: only these segments, and no point
    QColor offColor = Palette::ledOff();

    // The shapes in drawing order: a, g, d, f, e, b, c (those drawn), then the comma tail
    // when the comma is set, then the point.
    GlyphShapes shapes(QSizeF canvas) const;
};
