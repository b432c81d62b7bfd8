/*
 * Draws a key's help text on a rounded plate along the bottom of the key. The geometry is worked
 * out in photo units and scaled to points just before painting; the text is then measured, shrunk
 * if too wide and finally cut with an ellipsis.
 */
#include "KeyLabel.h"

#include "Palette.h"
#include "Photo.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

QRectF KeyLabel::rect() const {
    const double w = keyRect.width();
    const double h = keyRect.height() * 0.36;
    return QRectF(keyRect.left() + 1 + w * shift, keyRect.bottom() - h - 0.5, (w - 2) * 0.9, h);
}

double KeyLabel::fontSize(double scale) const {
    return rect().height() * 0.8 * scale;
}

namespace {

// A bold font whose em is `pixels` screen points on the device.
QFont labelFont(double pixels, const QPaintDevice* device) {
    QFont font;
    font.setBold(true);
    // Converts pixels to points: at 96 dpi, 8 pixels become 6 points. The lower bounds keep the
    // divisor and the font size above zero, as Qt rejects a point size of zero or less.
    font.setPointSizeF(std::max(0.5, pixels * 72.0 / std::max(1, device->logicalDpiY())));
    return font;
}

} // namespace

void KeyLabel::paint(QPainter& painter, double scale) const {
    const QRectF box = Photo::place(rect(), scale);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QPainterPath plate;
    plate.addRoundedRect(box, 2 * scale, 2 * scale);
    painter.fillPath(plate, light ? Palette::lightLabelBackground() : QColor::fromRgbF(0, 0, 0, 0.82f));

    const double full = fontSize(scale);
    QFont font = labelFont(full, painter.device());
    const double width = QFontMetricsF(font).horizontalAdvance(text);
    if (width > box.width() && width > 0) {
        // With a box 30 wide and a full size of 8, text 40 wide shrinks to 6; text 100 wide would
        // need 2.4, so it stops at 4 and is elided below.
        font = labelFont(std::max(full / 2, full * box.width() / width), painter.device());
    }
    painter.setFont(font);
    painter.setPen(dark ? Palette::darkLabel() : light ? Palette::blueLabelOnLight() : Palette::blueLabel());
    const QString shown = QFontMetricsF(font).elidedText(text, Qt::ElideRight, box.width());
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, shown);
    painter.restore();
}
