/*
 * Builds the glow picture in three steps. The shapes are painted onto a transparent image, and its
 * alpha alone is copied into a float array. A Gaussian blur softens that array in place, first
 * along rows and then along columns, which together amount to one two-dimensional blur. The
 * softened cover is tinted with the lit colour at three quarters strength, and the sharp glyphs go
 * on top. Both images and the cover array share one size in device pixels.
 */
#include "ReferenceGlow.h"

#include "Palette.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// One-dimensional Gaussian blur of a cover channel, along rows or columns; samples beyond the
// image count as zero.
void blurPass(std::vector<float>& data, int width, int height, double sigma, bool horizontal) {
    // Three standard deviations each way hold nearly the whole bell: sigma 1.482 gives radius 5
    // and 11 weights.
    const int radius = std::max(1, static_cast<int>(std::ceil(3 * sigma)));
    std::vector<float> kernel(2 * radius + 1);
    float sum = 0;
    for (int i = -radius; i <= radius; ++i) {
        kernel[i + radius] = static_cast<float>(std::exp(-(i * i) / (2 * sigma * sigma)));
        sum += kernel[i + radius];
    }
    for (float& k : kernel) {
        k /= sum;
    }
    const int length = horizontal ? width : height;
    const int lines = horizontal ? height : width;
    // Results wait here until the whole line is done, since neighbours still need the unblurred
    // samples.
    std::vector<float> line(length);
    for (int l = 0; l < lines; ++l) {
        auto index = [&](int i) { return horizontal ? l * width + i : i * width + l; };
        for (int i = 0; i < length; ++i) {
            float v = 0;
            for (int k = -radius; k <= radius; ++k) {
                const int j = i + k;
                if (j >= 0 && j < length) {
                    v += kernel[k + radius] * data[index(j)];
                }
            }
            line[i] = v;
        }
        for (int i = 0; i < length; ++i) {
            data[index(i)] = line[i];
        }
    }
}

} // namespace

QImage referencePicture(const LEDDisplay& led, qreal dpr) {
    const QSize pixels = (QSizeF(led.size()) * dpr).toSize().expandedTo(QSize(1, 1));
    QImage glyphs(pixels, QImage::Format_ARGB32_Premultiplied);
    glyphs.setDevicePixelRatio(dpr);
    glyphs.fill(Qt::transparent);
    {
        QPainter painter(&glyphs);
        paintGlyphShapes(painter, led.shapes());
    }
    const int w = pixels.width();
    const int h = pixels.height();
    std::vector<float> alpha(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(glyphs.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            alpha[static_cast<size_t>(y) * w + x] = qAlpha(row[x]) / 255.0f;
        }
    }
    const double sigma = LEDDisplay::glowRadius(led.ledLayout(), led.scale()) * dpr;
    // A sigma of zero would divide by zero in the kernel, so the cover then stays sharp.
    if (sigma > 0) {
        blurPass(alpha, w, h, sigma, true);
        blurPass(alpha, w, h, sigma, false);
    }
    const QColor on = Palette::ledOn();
    QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // Full cover gives 0.75, so alpha 191; the colours take the same factor because the
            // format is premultiplied.
            const float a = std::clamp(alpha[static_cast<size_t>(y) * w + x] * 0.75f, 0.0f, 1.0f);
            row[x] =
                qRgba(qRound(on.red() * a), qRound(on.green() * a), qRound(on.blue() * a), qRound(255 * a));
        }
    }
    picture.setDevicePixelRatio(dpr);
    {
        QPainter painter(&picture);
        painter.drawImage(0, 0, glyphs);
    }
    return picture;
}
