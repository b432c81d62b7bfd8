// A small ribbed slide knob of grey plastic, transparent round its rounded body.
#include "Artwork.h"
#include "Drawing.h"

#include "SwitchKnob.h"

#include <QLinearGradient>

#include <cmath>

namespace Artwork {

QImage knob(const SwitchKnob& knob, double pixelsPerUnit) {
    const QSize pixels(std::max(1, int(std::lround(knob.width * pixelsPerUnit))),
                       std::max(1, int(std::lround(knob.height * pixelsPerUnit))));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(pixels.width() / knob.width, pixels.height() / knob.height);

    const QRectF body(0.7, 0.6, knob.width - 1.4, knob.height - 1.5);
    // Shadow cast on the slot floor.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 110));
    painter.drawRoundedRect(body.translated(0.2, 0.5), 1.8, 1.8);

    Drawing::fillVertical(painter, body, 1.8, QColor::fromRgba(ArtPalette::knobLight),
                          QColor::fromRgba(ArtPalette::knobDark));

    // Vertical ribs across the grip, each a dark groove with a lit edge beside it.
    const double pitch = 1.5;
    const double gripWidth = body.width() - 4;
    const int ribs = std::max(1, int(gripWidth / pitch));
    const double start = body.center().x() - (ribs - 1) * pitch / 2;
    for (int i = 0; i < ribs; ++i) {
        const double x = start + i * pitch;
        painter.setPen(QPen(QColor(40, 40, 40, 170), 0.45));
        painter.drawLine(QPointF(x, body.top() + 1.6), QPointF(x, body.bottom() - 1.6));
        painter.setPen(QPen(QColor(255, 255, 255, 90), 0.35));
        painter.drawLine(QPointF(x + 0.45, body.top() + 1.6), QPointF(x + 0.45, body.bottom() - 1.6));
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(20, 20, 20, 200), 0.4));
    painter.drawRoundedRect(body, 1.8, 1.8);
    return image;
}

} // namespace Artwork
