/*
 * Turns one display cell into coloured polygons for a canvas of a given size. The layout fractions
 * become lengths first, then each segment is built as an upright rectangle whose corners are
 * slanted one by one, and its colour follows from the character's segment set. Nothing is painted
 * or remembered here.
 */
#include "SevenSegmentDigit.h"

#include "Palette.h"

#include <array>

namespace {

// Leans a point around the baseline yB, which stays fixed. With yB = 100, a point at y = 0 moves
// right by 8, and one below the baseline, as in the comma tail, moves left.
struct Slanted {
    double yB;
    QPointF operator()(double x, double y) const { return {x + (yB - y) * SevenSegmentDigit::slant, y}; }
};

} // namespace

GlyphShapes SevenSegmentDigit::shapes(QSizeF canvas) const {
    const double W = canvas.width();
    const double H = canvas.height();
    const double gh = layout.glyphHeight * H;
    const double t = gh * layout.stroke;
    const double g = t * gap;
    const double x0 = 0.1 * W;
    const double y0 = layout.glyphTop * H;
    const double x1 = x0 + gh * layout.aspect;
    const double yB = y0 + gh;
    const double yM = (y0 + yB) / 2;
    const Slanted at{yB};
    auto quad = [&](double xa, double ya, double xb, double yb) {
        return QPolygonF({at(xa, ya), at(xb, ya), at(xb, yb), at(xa, yb)});
    };

    const SegmentSet lit = Segments::lit(cell.character);
    GlyphShapes result;
    auto addSegment = [&](Segment s, QPolygonF polygon) {
        // A sign cell gets no shape at all for the other six segments, not even an unlit one.
        if (isSign && s != Segment::g) {
            return;
        }
        const bool on = lit.contains(s);
        result.push_back({GlyphShape::Kind::segment, s, std::move(polygon), on,
                          on ? Palette::ledOn() : Palette::ledOff()});
    };
    // The upright segments fill the corners, so the horizontal ones start a stroke plus a gap
    // inside them. With t = 10 and g = 0.5, segment a runs from x0 + 10.5 to x1 - 10.5.
    addSegment(Segment::a, quad(x0 + t + g, y0, x1 - t - g, y0 + t));
    addSegment(Segment::g, quad(x0 + t + g, yM - t / 2, x1 - t - g, yM + t / 2));
    addSegment(Segment::d, quad(x0 + t + g, yB - t, x1 - t - g, yB));
    addSegment(Segment::f, quad(x0, y0, x0 + t, yM - g / 2));
    addSegment(Segment::e, quad(x0, yM + g / 2, x0 + t, yB));
    addSegment(Segment::b, quad(x1 - t, y0, x1, yM - g / 2));
    addSegment(Segment::c, quad(x1 - t, yM + g / 2, x1, yB));
    if (isSign) {
        return result;
    }

    // The point and the tail carry Segment::a merely to fill the field; their kind tells them from
    // the real segment a.
    result.push_back({GlyphShape::Kind::point, Segment::a, quad(x1 + t, yB - t, x1 + 2 * t, yB), cell.point,
                      cell.point ? Palette::ledOn() : Palette::ledOff()});
    if (cell.comma) {
        QPolygonF tail({at(x1 + t, yB), at(x1 + 2 * t, yB), at(x1 + 1.2 * t, yB + 1.5 * t),
                        at(x1 + 0.4 * t, yB + 1.5 * t)});
        result.push_back({GlyphShape::Kind::comma, Segment::a, std::move(tail), true, Palette::ledOn()});
    }
    return result;
}
