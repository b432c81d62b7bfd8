#include "Canvas.h"

#include <QFontMetricsF>
#include <QPainterPath>

#include <algorithm>

Canvas::Canvas(QImage& image, double pixelsPerUnit) : image_(image), painter_(&image), ppu_(pixelsPerUnit) {
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.setRenderHint(QPainter::TextAntialiasing);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform);
    painter_.scale(ppu_, ppu_);
}

QFont Canvas::font(const TextStyle& style, double sizeUnits) const {
    QFont font;
    // DejaVu Sans has full-size arrows, sub- and superscripts and combining accents; narrowed a
    // little it comes close to the calculators' condensed sans. Liberation Sans stands in
    // where DejaVu is missing.
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    font.setStretch(90);
    font.setStyleHint(QFont::SansSerif);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setWeight(style.bold ? QFont::Bold : QFont::Normal);
    const double pixels = sizeUnits * ppu_;
    font.setPointSizeF(pixels * 72.0 / image_.logicalDpiY());
    if (style.spacing != 0) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, style.spacing * ppu_);
    }
    return font;
}

double Canvas::textWidth(const QString& text, const TextStyle& style) const {
    QFontMetricsF metrics(font(style, style.size), &image_);
    return metrics.horizontalAdvance(text) / ppu_;
}

double Canvas::fittedSize(const QString& text, const TextStyle& style, double maxWidth) const {
    if (maxWidth <= 0) {
        return style.size;
    }
    const double width = textWidth(text, style);
    if (width <= maxWidth) {
        return style.size;
    }
    return std::max(style.size * 0.7, style.size * maxWidth / width);
}

double Canvas::text(const QString& text, QPointF anchor, const TextStyle& style, Align align,
                    double maxWidth) {
    const double size = fittedSize(text, style, maxWidth);
    const QFont face = font(style, size);
    QFontMetricsF metrics(face, &image_);
    const double width = metrics.horizontalAdvance(text);
    double x = anchor.x() * ppu_;
    if (align == Align::centre) {
        x -= width / 2;
    } else if (align == Align::right) {
        x -= width;
    }
    double baseline = anchor.y() * ppu_ + metrics.capHeight() / 2;
    if (style.centreInk) {
        const QRectF ink = metrics.tightBoundingRect(text);
        baseline = anchor.y() * ppu_ - ink.center().y();
    }
    // Filled as outlines: the glyph cache draws large glyphs differently the first time, and
    // a picture must come out the same at every drawing.
    QPainterPath outline;
    outline.addText(QPointF(x, baseline), face, text);
    painter_.save();
    painter_.resetTransform();
    painter_.fillPath(outline, QColor::fromRgba(style.colour));
    painter_.restore();
    return size;
}
