#pragma once

// The calculator's LED display drawn over the photograph: one sign cell, then one cell per
// display position, with a soft red glow around everything drawn.
//
//     anchor (sign cell's top-left)
//     +--+       +--+   +--+   +--+           cell i starts (signPitch + pitch x i) x scale
//     | -|       | 1|.  | 2|   | 3|  ...      points right of the anchor; all cells share
//     +--+       +--+   +--+   +--+           the anchor's top
//
// The `original` style draws HP25SegmentDigit glyphs in a frame narrower than the cell and
// shifted into it; the `large` style draws SevenSegmentDigit glyphs filling the cell. In
// European mode the decimal point (decoded as point only) shows as a comma and the digit-group
// comma (decoded as point and comma) as a point: the drawn comma is comma XOR point.
//
//     LEDDisplay* led = new LEDDisplay(view);
//     led->setScale(Photo::scale(zoom));
//     led->setLEDLayout(Photo::led(style));
//     led->setDisplayStyle(style);
//     led->setAnchor(Photo::place(layout.origin, scale));   // in the parent's points
//     led->setDisplay(calculator.display());                // repaints only when it differs
//
// The widget covers the cells plus a margin for the glow, lets every mouse event through to
// the widget beneath and holds nothing but what it was given and a picture of it.
#include "DisplayStyle.h"
#include "GlyphShape.h"
#include "LEDLayout.h"
#include "OrvaneDisplay.h"

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <unordered_map>
#include <vector>

class LEDDisplay : public QWidget {
    Q_OBJECT

public:
    // One drawn cell: its glyph frame (points, relative to the anchor unless stated) and what
    // it shows after the European swap.
    struct Cell {
        QRectF frame;
        DisplayCell cell;
        bool isSign = false;
    };

    explicit LEDDisplay(QWidget* parent = nullptr);

    void setDisplay(const OrvaneDisplay& display);
    void setLEDLayout(const LEDLayout& layout);
    void setDisplayStyle(DisplayStyle style);
    void setEuropean(bool european);
    // Screen points per photo unit.
    void setScale(double scale);
    // Puts the sign cell's top-left corner at this point of the parent widget, in points.
    void setAnchor(QPointF anchor);

    const OrvaneDisplay& display() const { return display_; }
    const LEDLayout& ledLayout() const { return layout_; }
    DisplayStyle displayStyle() const { return style_; }
    bool european() const { return european_; }
    double scale() const { return scale_; }
    QPointF anchor() const { return anchor_; }

    // The sign cell and the ten digit cells, frames relative to the anchor.
    static std::vector<Cell> layoutCells(const OrvaneDisplay& display, const LEDLayout& layout,
                                         DisplayStyle style, bool european, double scale);
    // The shapes of one cell in its own frame's coordinates.
    static GlyphShapes cellShapes(const Cell& cell, const LEDLayout& layout, DisplayStyle style);
    // Blur radius of the glow, in points.
    static double glowRadius(const LEDLayout& layout, double scale);

    // The cells with frames in this widget's coordinates.
    std::vector<Cell> cells() const;
    // Every shape in this widget's coordinates, in drawing order.
    GlyphShapes shapes() const;
    // The anchor in this widget's coordinates.
    QPointF anchorInWidget() const { return anchor_ - QPointF(geometry().topLeft()); }

    // The picture paintEvent draws, for a screen of this device pixel ratio: the glow, then the
    // glyphs over it. Each cell's glyphs and glow are drawn and blurred once per content, position
    // and size and kept; a change of the display only adds up the kept glows of its cells.
    QImage rendered(qreal dpr) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // One cell's share of the picture, in device pixels of the widget.
    struct CellTile {
        QPoint glyphOrigin;
        QImage glyphs; // the cell's shapes, ARGB32 premultiplied
        QRect glowArea;
        std::vector<float> glow; // the blurred cover of the glyphs over glowArea, row by row
    };

    void relayout();
    void contentChanged();
    const CellTile& tileFor(int index, const Cell& cell, qreal dpr) const;

    OrvaneDisplay display_;
    LEDLayout layout_;
    DisplayStyle style_ = DisplayStyle::original;
    bool european_ = false;
    double scale_ = 1.0;
    QPointF anchor_;
    mutable QImage picture_; // what paintEvent draws; rebuilt after a change
    // By cell index and content; valid for tilesDpr_ and the present layout.
    mutable std::unordered_map<std::uint32_t, CellTile> tiles_;
    mutable qreal tilesDpr_ = 0;
};
