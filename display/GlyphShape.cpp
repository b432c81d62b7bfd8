/*
 * Fills a glyph's polygons in list order, without outlines, and hands the painter back in the
 * state it came.
 */
#include "GlyphShape.h"

#include <QPainter>

void paintGlyphShapes(QPainter& painter, const GlyphShapes& shapes) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    for (const GlyphShape& shape : shapes) {
        painter.setBrush(shape.color);
        painter.drawPolygon(shape.polygon, Qt::WindingFill);
    }
    painter.restore();
}
