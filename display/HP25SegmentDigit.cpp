/*
 * Builds the polygons of one slanted seven-segment digit for a canvas of any size. A Frame derives
 * the thickness and centre lines from the canvas, and its helpers place corners in upright
 * coordinates, which at() then leans to the right. shapes() tags each polygon with its lit state
 * and colour and, unless the segments are restricted, adds the comma tail and the point.
 */
#include "HP25SegmentDigit.h"

namespace {

constexpr double slantFactor = 0.12;

struct Frame {
    double dw, t, h, yBase, xL, xR, yT, yD, yM;

    // Order matters, since each value builds on earlier ones. A canvas of 11.5 x 12 at ratio 0.12
    // gives dw 10, t 1.2, yBase 9.84, xR 7, yD 9 and yM 4.92.
    explicit Frame(QSizeF canvas, double thicknessRatio) {
        dw = canvas.width() / 1.15;
        t = dw * thicknessRatio;
        h = t / 2;
        yBase = canvas.height() - 1.8 * t;
        xL = 0.7 * t;
        xR = 0.7 * dw;
        yT = 0.7 * t;
        yD = yBase - 0.7 * t;
        yM = yBase / 2;
    }

    QPointF at(double x, double y) const { return {x + (yBase - y) * slantFactor, y}; }

    QPolygonF horizontal(double c) const {
        return QPolygonF({at(xL + 1, c), at(xL + 1 + h, c - h), at(xR - 1 - h, c - h), at(xR - 1, c),
                          at(xR - 1 - h, c + h), at(xL + 1 + h, c + h)});
    }

    // The corners run clockwise from the top. A pointed end stops g short of its centre line: with
    // t 1.2 and bottom 4.92 the tip lies at 4.68.
    QPolygonF vertical(double x, double top, double bottom, bool flatTop, bool flatBottom) const {
        const double g = 0.2 * t;
        QPolygonF p;
        if (flatTop) {
            p << at(x - h, top - h) << at(x + h, top - h);
        } else {
            p << at(x, top + g) << at(x + h, top + g + h);
        }
        if (flatBottom) {
            p << at(x + h, bottom + h) << at(x - h, bottom + h);
        } else {
            p << at(x + h, bottom - g - h) << at(x, bottom - g) << at(x - h, bottom - g - h);
        }
        // The left shoulder of a pointed top comes last; added beside the tip, it would make the
        // outline cross itself.
        if (!flatTop) {
            p << at(x - h, top + g + h);
        }
        return p;
    }
};

} // namespace

GlyphShapes HP25SegmentDigit::shapes(QSizeF canvas) const {
    const Frame f(canvas, thicknessRatio);
    const SegmentSet lit = Segments::lit(cell.character);
    GlyphShapes result;
    // Unlit segments are added too, in the off colour, so a dark digit still has shapes.
    auto add = [&](Segment s, QPolygonF polygon) {
        if (onlySegments && !onlySegments->contains(s)) {
            return;
        }
        const bool on = lit.contains(s);
        result.push_back(
            {GlyphShape::Kind::segment, s, std::move(polygon), on, on ? Palette::ledOn() : offColor});
    };
    const bool flat = squareCorners;
    add(Segment::a, f.horizontal(f.yT));
    add(Segment::g, f.horizontal(f.yM));
    add(Segment::d, f.horizontal(f.yD));
    add(Segment::f, f.vertical(f.xL, f.yT, f.yM, flat, false));
    add(Segment::e, f.vertical(f.xL, f.yM, f.yD, false, flat));
    add(Segment::b, f.vertical(f.xR, f.yT, f.yM, flat, false));
    add(Segment::c, f.vertical(f.xR, f.yM, f.yD, false, flat));
    if (onlySegments) {
        return result;
    }

    const double p = 1.7 * f.t;
    const double py = f.yD + f.h;
    // In the 11.5 x 12 example px is 7 + 0.6 + 1.08 = 8.68, and the slanted square ends near
    // 10.99, inside the canvas.
    double px = f.xR + f.h + 0.9 * f.t;
    QPolygonF point;
    if (squarePoint) {
        point = QPolygonF({f.at(px, py - p), f.at(px + p, py - p), f.at(px + p, py), f.at(px, py)});
    } else {
        // The shapes the display does not use are smaller, so they fit at every thickness.
        const double side = 1.2 * f.t;
        if (centeredPoint) {
            px = (f.xR + f.h + canvas.width() - side) / 2;
        }
        if (triangularPoint) {
            point = QPolygonF({f.at(px, py), f.at(px + side, py), f.at(px + side / 2, py - side)});
        } else {
            point = QPolygonF(
                {f.at(px, py - side), f.at(px + side, py - side), f.at(px + side, py), f.at(px, py)});
        }
    }
    if (cell.comma) {
        QPolygonF tail({f.at(px, py), f.at(px + 0.6 * p, py), f.at(px + 0.1 * p, py + 1.5 * f.t),
                        f.at(px - 0.4 * p, py + 1.5 * f.t)});
        result.push_back({GlyphShape::Kind::comma, Segment::a, std::move(tail), true, Palette::ledOn()});
    }
    result.push_back({GlyphShape::Kind::point, Segment::a, std::move(point), cell.point,
                      cell.point ? Palette::ledOn() : offColor});
    return result;
}
