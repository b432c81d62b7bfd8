#pragma once

// The face of a key held down: its own part of the photograph, sunk by `travel` units and a
// little darker, with a dark gap and a soft shadow along its top edge. A key at rest draws
// nothing (the photograph beneath already shows it).
//
//     +------------------+  <- key top: near-black gap, shadow fading over 6.5 units
//     |   ~~~~~~~~~~~~   |
//     |   key's photo,   |     the photo drawn 2.5 units lower, brightness - 0.1
//     |   2.5 units down |
//     +------------------+
//
// Drawn in the calculator view's coordinates (points), clipped to the key's rectangle.
#include <QRectF>
#include <QString>

class QPainter;

struct PhotoKeyFace {
    static constexpr double travel = 2.5; // how far a pressed key sinks, in photo units
    static constexpr double shadowHeight = 6.5;

    QRectF rect;   // photo units
    QString image; // the model's photograph
    bool pressed = false;

    void paint(QPainter& painter, double scale) const;
};
