#pragma once

// A painter on an image that measures in photo units: shapes are drawn through a scale transform,
// text is laid out at the image's own pixel size so that glyphs stay sharp and their metrics exact.
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRgb>
#include <QString>

class Canvas {
public:
    enum class Align { left, centre, right };

    struct TextStyle {
        double size = 6; // font size in photo units
        bool bold = true;
        QRgb colour = 0xff000000;
        double spacing = 0;     // extra space between letters, in photo units
        bool centreInk = false; // centre the drawn glyphs themselves, not the capitals' line
    };

    Canvas(QImage& image, double pixelsPerUnit);

    QPainter& painter() { return painter_; }
    double pixelsPerUnit() const { return ppu_; }

    // Width of a text in photo units.
    double textWidth(const QString& text, const TextStyle& style) const;

    // Draws one line of text; `anchor.x` is its left edge, centre or right edge, `anchor.y` the
    // middle of its capital letters (or of its glyphs' ink, with `centreInk`). A text wider than `maxWidth`
    // (when given) is drawn smaller, down to 70 % of its size; the size it was drawn at is returned.
    double text(const QString& text, QPointF anchor, const TextStyle& style, Align align = Align::centre,
                double maxWidth = 0);

    // The size at which a text fits into `maxWidth`, at most `style.size`, at least 70 % of it.
    double fittedSize(const QString& text, const TextStyle& style, double maxWidth) const;

private:
    QFont font(const TextStyle& style, double sizeUnits) const;

    QImage& image_;
    QPainter painter_;
    double ppu_;
};
