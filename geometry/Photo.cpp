/*
 * Looks up key rectangles and the display layout in the geometry tables of the photograph. Row and
 * column are checked through columnCount() before a table is indexed.
 */
#include "Photo.h"

namespace Photo {

int columnCount(int row) {
    if (row == 0 || row == 1) {
        return int(narrowColumns.size());
    }
    if (row >= 2 && row < int(rowTops.size())) {
        return 4;
    }
    return 0;
}

QRectF keyRect(int row, int column) {
    if (column < 0 || column >= columnCount(row)) {
        return QRectF();
    }
    Column edges;
    if (row <= 1) {
        edges = narrowColumns[size_t(column)];
    } else if (row == 2) {
        // ENTER takes the place of narrow columns 0 and 1, so column 1 of this row is narrow
        // column 2, with its left edge at 126.5.
        edges = column == 0 ? enterColumn : narrowColumns[size_t(column) + 1];
    } else {
        edges = wideColumns[size_t(column)];
    }
    return QRectF(edges.left, rowTops[size_t(row)], edges.width(), keyHeight);
}

QRectF keyRect(int position) {
    if (position < 0) {
        return QRectF();
    }
    // Position 21 is row 2, column 1. Position 15 would be column 5 of row 1 and gives an empty
    // rectangle.
    return keyRect(position / 10, position % 10);
}

LEDLayout led(DisplayStyle style) {
    switch (style) {
    case DisplayStyle::large:
        return LEDLayout{QPointF(28.5, 95.0), QSizeF(18, 24), 15.3, 19.5, 0.06, 0.72, 0.62, 0.15};
    case DisplayStyle::original:
        break;
    }
    return LEDLayout{QPointF(30.7, 98.7), QSizeF(12, 19), 15.3, 19.5, 0.08, 0.64, 0.62, 0.16};
}

} // namespace Photo
