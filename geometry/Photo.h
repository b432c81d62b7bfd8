#pragma once

// Geometry of the calculator photograph. Every size and position is in photo units of a
// photograph 288 units wide and 556 high; on screen each unit is `scale(zoom)` points.
//
//   y 140 +--------------------------------------+   power switch area x 60..125,
//         |   [OFF  ON]          [PRGM RUN]       |   mode switch area  x 165..230
//   181.5 | [ 0 ] [ 1 ] [ 2 ] [ 3 ] [ 4 ]         |   rows 0-1: five narrow columns
//   231   | [10 ] [11 ] [12 ] [13 ] [14 ]         |
//   280.5 | [   20   ] [21 ] [22 ] [23 ]          |   row 2: ENTER spans two columns
//   331   |  [ 30 ] [ 31 ] [ 32 ] [ 33 ]          |   rows 3-6: four wide columns
//     ... |                                       |
//   479   |  [ 60 ] [ 61 ] [ 62 ] [ 63 ]          |   every key 30 units high
//
//     const double s = Photo::scale(zoom);           // points per unit
//     QRectF onScreen = Photo::place(Photo::keyRect(2, 0), s);
#include "DisplayStyle.h"
#include "LEDLayout.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <array>

namespace Photo {

// Left and right edge of a key column, in photo units.
struct Column {
    double left;
    double right;
    double width() const { return right - left; }
};

// Screen points per photo unit at zoom 100.
inline constexpr double fullScale = 1.3;

// Screen points per photo unit at a zoom in percent.
constexpr double scale(double zoom) {
    return zoom * fullScale / 100.0;
}

// The photograph in units.
inline constexpr QSizeF size{288.0, 556.0};

// The window's content size at a scale: the photograph, scaled.
constexpr QSizeF windowSize(double scale) {
    return size * scale;
}

// Added to every placed rectangle's origin before scaling.
inline constexpr QPointF inset{0.0, 0.0};

// Centre of the first window button, in points from the window's top-left corner.
constexpr QPointF windowButtonCenter(double scale) {
    return QPointF(30.0 * scale, 21.5 * scale);
}

// Click areas of the two slide switches.
inline constexpr QRectF powerSwitchArea{60.0, 140.0, 65.0, 32.0};
inline constexpr QRectF modeSwitchArea{165.0, 140.0, 65.0, 32.0};

// Top edge of key rows 0 to 6, and the height of every key.
inline constexpr std::array<double, 7> rowTops{181.5, 231.0, 280.5, 331.0, 380.5, 430.0, 479.0};
inline constexpr double keyHeight = 30.0;

// Columns of rows 0-2, of rows 3-6, and of the double-width ENTER key (row 2, column 0).
inline constexpr std::array<Column, 5> narrowColumns{
    {{38.0, 73.0}, {82.0, 117.0}, {126.5, 161.0}, {170.5, 205.5}, {214.5, 249.5}}};
inline constexpr std::array<Column, 4> wideColumns{
    {{41.0, 74.0}, {95.0, 132.0}, {153.5, 190.5}, {212.5, 249.5}}};
inline constexpr Column enterColumn{37.0, 118.0};

// Number of keys in each row (5, 5, 4, 4, 4, 4, 4).
int columnCount(int row);

// The rectangle of the key in this row and column. Rows 0-1 have columns 0-4, rows 2-6 columns
// 0-3; any other row or column gives an empty rectangle.
QRectF keyRect(int row, int column);

// The rectangle of the key at a key position (row * 10 + column).
QRectF keyRect(int position);

// The LED display layout of a display style.
LEDLayout led(DisplayStyle style);

// Where a layer at photo rectangle `r` goes on screen, in points from the view's top-left.
constexpr QRectF place(const QRectF& r, double scale) {
    return QRectF((r.x() + inset.x()) * scale, (r.y() + inset.y()) * scale, r.width() * scale,
                  r.height() * scale);
}

// Where a photo point goes on screen, in points from the view's top-left.
constexpr QPointF place(const QPointF& p, double scale) {
    return (p + inset) * scale;
}

} // namespace Photo
