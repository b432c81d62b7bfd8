// The application icon: a small calculator with a lit red display, drawn at each size so that
// the small ones stay crisp (fewer, bolder details).
#include "Artwork.h"
#include "Drawing.h"

#include <QLinearGradient>

namespace Artwork {

namespace {

// The lit segments of "3", "4" and "C" on a cell of w x h.
void drawLedDigits(QPainter& painter, const QRectF& window, int count) {
    const double cellWidth = window.width() / (count + 0.6);
    const double h = window.height() * 0.62;
    const double w = cellWidth * 0.58;
    const double t = std::max(1.0, h * 0.13);
    // Segment masks a b c d e f g for 3, 4, C.
    const int masks[3] = {0b1001111, 0b1100110, 0b0111001};
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 48, 36));
    for (int i = 0; i < count; ++i) {
        const int m = masks[i % 3];
        const double x = window.left() + cellWidth * (0.5 + i);
        const double y = window.top() + (window.height() - h) / 2;
        const QRectF seg[7] = {
            {x, y, w, t},                     // a
            {x + w - t, y, t, h / 2},         // b
            {x + w - t, y + h / 2, t, h / 2}, // c
            {x, y + h - t, w, t},             // d
            {x, y + h / 2, t, h / 2},         // e
            {x, y, t, h / 2},                 // f
            {x, y + (h - t) / 2, w, t},       // g
        };
        for (int s = 0; s < 7; ++s) {
            if (m & (1 << s)) {
                painter.drawRect(seg[s]);
            }
        }
    }
}

} // namespace

QImage icon(int pixels) {
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = pixels;
    const bool small = pixels < 32;

    const QRectF body(s * 0.17, s * 0.03, s * 0.66, s * 0.94);
    const double radius = s * 0.09;
    Drawing::fillVertical(painter, body, radius, QColor(46, 46, 48), QColor(12, 12, 13));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(110, 110, 112), std::max(1.0, s / 128)));
    painter.drawRoundedRect(body.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);

    const QRectF band(body.left() + s * 0.05, body.top() + s * 0.06, body.width() - s * 0.1, s * 0.24);
    Drawing::fillVertical(painter, band, s * 0.02, QColor::fromRgba(ArtPalette::metalLight),
                          QColor::fromRgba(ArtPalette::metalDark));
    const QRectF window = band.adjusted(s * 0.035, s * 0.045, -s * 0.035, -s * 0.045);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(ArtPalette::displayGlass));
    painter.drawRoundedRect(window, s * 0.012, s * 0.012);
    if (small) {
        painter.setBrush(QColor(255, 48, 36));
        painter.drawRect(QRectF(window.left() + 1, window.center().y() - 0.75, window.width() - 2, 1.5));
    } else {
        drawLedDigits(painter, window, 3);
    }

    // Keys: three columns, four rows; the top-left one is the gold shift key.
    const int columns = 3;
    const int rows = small ? 3 : 4;
    const QRectF keys(band.left(), band.bottom() + s * 0.07, band.width(),
                      body.bottom() - band.bottom() - s * 0.12);
    const double pitchX = keys.width() / columns;
    const double pitchY = keys.height() / rows;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const QRectF key(keys.left() + column * pitchX + pitchX * 0.1,
                             keys.top() + row * pitchY + pitchY * 0.12, pitchX * 0.8, pitchY * 0.72);
            QRgb top = row >= 1 ? ArtPalette::lightKey.top : ArtPalette::darkKey.top;
            if (row == 0 && column == 0) {
                top = ArtPalette::goldKey.top;
            }
            if (row == 0 && column == 1) {
                top = ArtPalette::blueKey.top;
            }
            Drawing::fillVertical(painter, key, s * 0.015, Drawing::shade(top, 12), Drawing::shade(top, -22));
        }
    }
    return image;
}

} // namespace Artwork
