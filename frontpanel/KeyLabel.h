#pragma once

// Key help: the text printed on a key's front face, shown as a small label along the bottom of
// the key while the Alt key is held or the pointer rests on the key.
//
//     +--------------------+   w = key width, h = 0.36 x key height
//     |                    |
//     | +---------------+  |   label: x = key left + 1 + w x shift, width (w - 2) x 0.9,
//     | |     LSTx      |  |   bottom 0.5 above the key's bottom; text bold, 0.8 h high,
//     +-+---------------+--+   shrunk down to half that size when it does not fit
//
// Blue text on a dark rounded plate for dark keys, darker blue on a cream plate for light keys,
// grey text on models with light keys. The label takes no mouse input.
#include <QRectF>
#include <QString>

class QPainter;

struct KeyLabel {
    QString text;
    QRectF keyRect;     // photo units
    double shift = 0.1; // fraction of the key width the label moves right
    bool light = false; // the key is light-coloured
    bool dark = false;  // use dark text

    // Where the label goes, in photo units.
    QRectF rect() const;
    // The font size in points at a scale, before any shrinking.
    double fontSize(double scale) const;

    // Draws in the calculator view's coordinates (points).
    void paint(QPainter& painter, double scale) const;
};
