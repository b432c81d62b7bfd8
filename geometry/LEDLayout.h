#pragma once

// Geometry of the LED display in photo units (multiply by Photo::scale on screen): one sign cell
// at `origin`, then the digit cells, each `cell` in size.
//
//     origin
//     +----+       +----+  +----+  +----+
//     |sign|       | d0 |  | d1 |  | d2 |  ...  ten digit cells
//     +----+       +----+  +----+  +----+
//     |<-signPitch->|<-pitch->|
//
// The glyph inside a cell starts `glyphTop` x cell height below the cell's top and is
// `glyphHeight` x cell height tall; its width is `aspect` x its height, and the large style's
// segments are `stroke` x glyph height thick.
#include <QPointF>
#include <QSizeF>

struct LEDLayout {
    QPointF origin;
    QSizeF cell;
    double signPitch = 15.3;
    double pitch = 19.5;
    double glyphTop = 0;
    double glyphHeight = 0;
    double aspect = 0.62;
    double stroke = 0.16;

    // Top-left corner of digit cell i (0 = first digit after the sign), in photo units.
    QPointF digitOrigin(int i) const { return origin + QPointF(signPitch + pitch * i, 0); }

    bool operator==(const LEDLayout&) const = default;
};
