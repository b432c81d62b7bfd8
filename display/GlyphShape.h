#pragma once

// One filled polygon of an LED glyph: a segment, the decimal point or the comma tail, in the
// coordinates of the glyph's canvas (origin top-left, y downwards, screen points). A glyph is
// drawn by filling its shapes in order, each closed, non-zero winding, antialiased.
#include "Segment.h"

#include <QColor>
#include <QPolygonF>

#include <vector>

struct GlyphShape {
    enum class Kind { segment, point, comma };

    Kind kind = Kind::segment;
    Segment segment = Segment::a; // meaningful for Kind::segment only
    QPolygonF polygon;
    bool lit = false;
    QColor color; // the fill: the LED colour when lit, else the glyph's off colour
};

using GlyphShapes = std::vector<GlyphShape>;

class QPainter;

// Fills every shape in order with its colour.
void paintGlyphShapes(QPainter& painter, const GlyphShapes& shapes);
