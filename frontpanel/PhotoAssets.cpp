/*
 * Finds, decodes and caches pictures by name, then resamples them to the device pixels a drawing
 * needs. scaled() takes its source from image(), which calls load() only for a name it has not
 * seen, so a zoom change costs a resampling but no decoding. Two separate caches hold the full
 * pictures and the latest scaled pixmap of each name and shade.
 */
#include "PhotoAssets.h"

#include "ResourcePlaces.h"

#include <QHash>
#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace PhotoAssets {

namespace {

QImage placeholder() {
    QImage empty(1, 1, QImage::Format_ARGB32_Premultiplied);
    empty.fill(Qt::transparent);
    return empty;
}

QImage darkened(QImage image) {
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        // scanLine() detaches pixel data shared with another QImage, so darkening never reaches
        // the cached original.
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Each colour component loses 0.1 of full scale, in proportion to the pixel's cover.
            const int a = qAlpha(row[x]);
            // 26 is about a tenth of 255. An opaque pixel loses 26 and one with alpha 128 loses
            // 13; a fully transparent one loses nothing, and components stay within their alpha as
            // premultiplied pixels require.
            const int drop = (a * 26 + 127) / 255;
            row[x] = qRgba(std::max(0, qRed(row[x]) - drop), std::max(0, qGreen(row[x]) - drop),
                           std::max(0, qBlue(row[x]) - drop), a);
        }
    }
    return image;
}

struct ScaledEntry {
    QSize pixels;
    qreal devicePixelRatio = 1;
    QPixmap pixmap;
};

} // namespace

QImage image(const QString& name) {
    static QHash<QString, QImage> cache;
    auto found = cache.constFind(name);
    if (found != cache.constEnd()) {
        return *found;
    }
    return *cache.insert(name, load(name));
}

QImage load(const QString& name) {
    for (const char* extension : {"webp", "png"}) {
        for (const QString& path : ResourcePlaces::candidates(name + "." + extension)) {
            QImageReader reader(path);
            QImage decoded = reader.read();
            // A file that exists but cannot be decoded counts as absent, and the search goes on.
            if (!decoded.isNull()) {
                // Painting and smooth scaling work on premultiplied pixels; converted here once
                // (in place), a scaled copy costs a fraction of what it costs from straight alpha.
                decoded.convertTo(QImage::Format_ARGB32_Premultiplied);
                return decoded;
            }
        }
    }
    return placeholder();
}

QPixmap scaled(const QString& name, QSizeF points, qreal devicePixelRatio, Shade shade) {
    static QHash<QString, ScaledEntry> cache;
    // Rounds up to whole pixels, so 150.3 gives 151. The small subtraction keeps a rounding error
    // such as 260.0000000001 from becoming 261, and the minimum of 1 avoids an empty image.
    const QSize pixels(std::max(1, static_cast<int>(std::ceil(points.width() * devicePixelRatio - 1e-6))),
                       std::max(1, static_cast<int>(std::ceil(points.height() * devicePixelRatio - 1e-6))));
    const QString key = name + (shade == Shade::darker ? QStringLiteral("/darker") : QString());
    // A new key gets an entry with a null pixmap, which forces the build below. The reference
    // stays valid because image() inserts into its own cache, not this one.
    ScaledEntry& entry = cache[key];
    if (entry.pixmap.isNull() || entry.pixels != pixels || entry.devicePixelRatio != devicePixelRatio) {
        QImage source = image(name);
        QImage resampled = source.size() == pixels
                               ? source
                               : source.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (shade == Shade::darker) {
            resampled = darkened(resampled);
        }
        entry.pixels = pixels;
        entry.devicePixelRatio = devicePixelRatio;
        entry.pixmap = QPixmap::fromImage(resampled);
        // Without the ratio, a pixmap 300 pixels wide made for 150 points at ratio 2 would be
        // drawn 300 points wide.
        entry.pixmap.setDevicePixelRatio(devicePixelRatio);
    }
    return entry.pixmap;
}

} // namespace PhotoAssets
